/*
 * Builds the settings page that lists zone type names and adds the new, edit and remove commands
 * to it. Each command checks the session's read-only state itself and gets its input from a
 * TFormNovyTypZonyEzs dialog or a question. It then hands the database change to runWork under its
 * own work name. Only when written reports success is the list reloaded at the written key or, on
 * removal, the row dropped from the loaded table.
 */
#include "alarm/zonetypepage.h"

#include "alarm/zonetypedialogs.h"
#include "alarm/zonetypes.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ursa {

namespace {

CodeListPage::Definition zoneTypeList()
{
    // Gives CodeListPage the page caption, group name, table name, list query, fields and grid
    // columns.
    return {QStringLiteral(" Typy zón EZS "),
            QStringLiteral("GroupTypyEZS"),
            QStringLiteral("tabTypyEZS"),
            QStringLiteral("select * from TYPYZONEZS order by NAZEV"),
            {{QStringLiteral("MAININDEX"), FieldType::Integer}, {QStringLiteral("NAZEV"), FieldType::Text, 256}},
            {{QStringLiteral("NAZEV"), QStringLiteral("Název")}}};
}

} // namespace

ZoneTypePage::ZoneTypePage(Session &session, QWidget *parent)
    : CodeListPage(session, zoneTypeList(), parent)
{
    grid()->setObjectName(QStringLiteral("RxDBGrid11"));
    m_editing = form::commandButtons<ZoneTypePage>(this, {
                                                             {"Nový", "Button20", &ZoneTypePage::newType},
                                                             {"Upravit", "Button59", &ZoneTypePage::editType},
                                                             {"Odstranit", "Button60", &ZoneTypePage::removeType},
                                                         });
    // The button row is appended under the grid in the base class's vertical layout.
    static_cast<QVBoxLayout *>(layout())->addLayout(form::buttonRow(m_editing));
}

bool ZoneTypePage::writable() const
{
    return !m_session.state().readOnly;
}

void ZoneTypePage::load()
{
    // Buttons are set again on every load, so a change of read-only state takes effect the next
    // time the page loads.
    for (QPushButton *button : std::as_const(m_editing))
        button->setEnabled(writable());
    CodeListPage::load();
}

void ZoneTypePage::reloadAt(int key)
{
    runReading(m_session, [&](db::Transaction &t) { table()->reload(t, definition().statement, key); });
}

void ZoneTypePage::newType()
{
    if (!writable())
        return;
    TFormNovyTypZonyEzs dialog(m_session.messages(), {}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int key = 0;
    // key is set inside the work lambda, so it holds the new row's key only when the work was
    // written.
    if (written(
            runWork(m_session, "ZONE_TYPE_NEW", [&](db::Transaction &t) { key = insertZoneType(t, dialog.name()); })))
        reloadAt(key);
}

void ZoneTypePage::editType()
{
    if (!writable() || table()->isEmpty())
        return;
    // The key is read before the dialog opens, so the renamed row is the one that was current
    // then.
    const int key = table()->current(QStringLiteral("MAININDEX")).toInt();
    TFormNovyTypZonyEzs dialog(m_session.messages(), table()->current(QStringLiteral("NAZEV")).toString(), this);
    dialog.setWindowTitle(QStringLiteral("Změna názvu typu zóny EZS"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (written(
            runWork(m_session, "ZONE_TYPE_EDIT", [&](db::Transaction &t) { renameZoneType(t, key, dialog.name()); })))
        reloadAt(key);
}

void ZoneTypePage::removeType()
{
    if (!writable() || table()->isEmpty())
        return;
    if (m_session.messages().question(QStringLiteral("Opravdu chcete odstranit tento typ EZS zóny?"))
        != Messages::Answer::Yes)
        return;
    const int key = table()->current(QStringLiteral("MAININDEX")).toInt();
    // The row is dropped from the loaded table instead of the list being read again.
    if (written(runWork(m_session, "ZONE_TYPE_REMOVE", [key](db::Transaction &t) { removeZoneType(t, key); })))
        table()->removeRecord(table()->currentRow());
}

} // namespace ursa
