/*
 * Three small dialogs for zone types: a name for a new or renamed type, a code paired with one
 * type from a list the caller supplies, and a chooser of catalogue systems read from the database.
 * The first two check their fields in accept, which shows a notice through Messages and keeps the
 * dialog open until the input passes. Callers read the values back after exec returns Accepted.
 * The chooser fills its list once, in its constructor, and reports the system key stored with the
 * selected item.
 */
#include "alarm/zonetypedialogs.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/storableinput.h"
#include "platform/db/statement.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace ursa {

namespace {

// Places the fields above the OK and Cancel buttons and returns the layout, so a caller can fix
// the dialog's size.
QVBoxLayout *dialogLayout(QDialog *dialog, QLayout *fields)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    layout->addWidget(form::okCancelButtons(dialog));
    return layout;
}

} // namespace

TFormNovyTypZonyEzs::TFormNovyTypZonyEzs(Messages &messages, const QString &name, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_name(form::lineEdit(QStringLiteral("Edit1"), 256, this))
{
    setObjectName(QStringLiteral("TFormNovyTypZonyEzs"));
    setWindowTitle(QStringLiteral("Nový typ zóny EZS"));
    m_name->setText(name);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Název:"), m_name);
    m_name->setMinimumWidth(240);
    dialogLayout(this, form)->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFormNovyTypZonyEzs::name() const
{
    return m_name->text();
}

void TFormNovyTypZonyEzs::accept()
{
    // The shared storable-input check runs first; returning here leaves the dialog open.
    if (!checkStorableInputs(this, m_messages))
        return;
    if (m_name->text().isEmpty()) {
        m_messages.notice(QStringLiteral("Musí být zadán název."));
        return;
    }
    QDialog::accept();
}

TFormPrirazeniSysTypZony::TFormPrirazeniSysTypZony(Messages &messages, const QString &code,
                                                   const QList<PickerItem> &types, int selectedType, QWidget *parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_code(form::lineEdit(QStringLiteral("Edit1"), 5, this))
    , m_types(form::comboBox(QStringLiteral("cb"), this))
{
    setObjectName(QStringLiteral("TFormPrirazeniSysTypZony"));
    setWindowTitle(QStringLiteral("Přiřazení kódu k typu zóny EZS"));
    m_code->setText(code);
    setPickerItems(m_types, types);
    // selectByKey fails when selectedType is not offered, and then the first item is chosen. With
    // no items, the index stays at -1, which accept refuses.
    if (!selectByKey(m_types, selectedType) && m_types->count() > 0)
        m_types->setCurrentIndex(0);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kód:"), m_code);
    form->addRow(QStringLiteral("Název:"), m_types);
    dialogLayout(this, form)->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFormPrirazeniSysTypZony::code() const
{
    return m_code->text();
}

int TFormPrirazeniSysTypZony::typeKey() const
{
    // The key stored with the current item, read through selectedKey.
    return selectedKey(m_types);
}

QString TFormPrirazeniSysTypZony::typeName() const
{
    return m_types->currentText();
}

void TFormPrirazeniSysTypZony::accept()
{
    if (!checkStorableInputs(this, m_messages))
        return;
    if (m_code->text().isEmpty()) {
        m_messages.notice(QStringLiteral("Není zadán kód."));
        return;
    }
    // Every type may already be assigned: a row without a type is never made.
    if (m_types->currentIndex() < 0) {
        m_messages.notice(QStringLiteral("Není vybrán typ zóny."));
        return;
    }
    QDialog::accept();
}

TFormEZSVybratSystem::TFormEZSVybratSystem(Session &session, int excludedSystem, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint)
    , m_systems(new QListWidget(this))
{
    setObjectName(QStringLiteral("TFormEZSVybratSystem"));
    setWindowTitle(QString());
    m_systems->setObjectName(QStringLiteral("lb"));
    auto *label = new QLabel(QStringLiteral("Zvolte systém:"), this);
    label->setBuddy(m_systems);
    auto *fields = new QVBoxLayout;
    fields->addWidget(label);
    fields->addWidget(m_systems);
    dialogLayout(this, fields);

    // The query lists only systems that have at least one SYSTYPYZON row, by name; the excluded
    // system is skipped here rather than in the SQL.
    runReading(session, [this, excludedSystem](db::Transaction &t) {
        db::Statement systems(t, QStringLiteral("select SYSTEMY.NAZEV, SYSTEMY.MAININDEX from SYSTEMY "
                                                "where SYSTEMY.MAININDEX in ( select distinct SYSTYPYZON.SYSTEM "
                                                "from SYSTYPYZON ) order by SYSTEMY.NAZEV"));
        for (systems.execute(); systems.hasRow(); systems.next()) {
            if (systems.integer(1) == excludedSystem)
                continue;
            auto *item = new QListWidgetItem(systems.text(0), m_systems);
            // The system key is kept in Qt::UserRole, which chosenSystem reads back.
            item->setData(Qt::UserRole, systems.integer(1));
        }
    });
}

std::optional<int> TFormEZSVybratSystem::chosenSystem() const
{
    const QList<QListWidgetItem *> selected = m_systems->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // When several items are selected, only the first counts.
    return selected.first()->data(Qt::UserRole).toInt();
}

} // namespace ursa
