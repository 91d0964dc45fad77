/*
 * Base of the settings pages that edit a code list. It builds the button row under the grid and
 * the fields, and wires the buttons to save, createNew, remove and cancel. The row-specific work
 * goes to the subclass's showCurrent, saveCurrent, runNewDialog and removeCurrent. Each handler
 * checks editingAllowed and a current key itself, so disabled buttons are not the only guard.
 * After a write, the page reloads or trims its grid and calls refreshDependants. That call reloads
 * filter pickers and refills register pickers through MainServices.
 */
#include "codelists/editablecodelistpage.h"

#include "app/accesslevels.h"
#include "app/formkit.h"
#include "app/session.h"
#include "app/storableinput.h"
#include "data/listgrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ursa {

EditableCodeListPage::EditableCodeListPage(Session &session, MainServices &services, Definition definition,
                                           const ButtonNames &names, QWidget *parent)
    : CodeListPage(session, std::move(definition), parent)
    , m_services(services)
    , m_form(new QFormLayout)
    , m_buttonRow(new QHBoxLayout)
{
    auto *remove = form::button(names.remove, QStringLiteral("Odstranit"), this);
    auto *create = form::button(names.create, names.createText, this);
    auto *save = form::button(names.save, QStringLiteral("Zapsat"), this);
    // Only these three buttons follow the access rules; the optional cancel button is left out and
    // stays enabled at every level.
    m_editing = {remove, create, save};
    connect(remove, &QPushButton::clicked, this, &EditableCodeListPage::remove);
    connect(create, &QPushButton::clicked, this, &EditableCodeListPage::createNew);
    connect(save, &QPushButton::clicked, this, &EditableCodeListPage::save);
    m_buttonRow->addWidget(remove);
    m_buttonRow->addWidget(create);
    m_buttonRow->addStretch();
    m_buttonRow->addWidget(save);
    if (!names.cancel.isEmpty()) {
        auto *cancel = form::button(names.cancel, QStringLiteral("Storno"), this);
        connect(cancel, &QPushButton::clicked, this, &EditableCodeListPage::cancel);
        m_buttonRow->addWidget(cancel);
    }
    // Relies on the base page's layout being a QVBoxLayout; the fields and the button row are
    // appended below what it already holds.
    auto *box = static_cast<QVBoxLayout *>(layout());
    box->addLayout(m_form);
    box->addLayout(m_buttonRow);
    // Names, descriptions and people take the grid's spare width, not the last column.
    giveSpareWidthTo(
        grid(), table(),
        {QStringLiteral("NAZEV"), QStringLiteral("POPIS"), QStringLiteral("PRACOVNIK"), QStringLiteral("KONTAKT")});
    // Every move of the current row refills the fields from the new row, so the form always shows
    // the grid's current record.
    table()->setAfterScroll([this] { showCurrent(); });
    // During construction a virtual call reaches only this class's version anyway; a subclass
    // override first takes effect from load on.
    EditableCodeListPage::applyAccessRules();
}

void EditableCodeListPage::load()
{
    // The buttons are set again on every load so they follow the session's access level as it is
    // at that moment.
    applyAccessRules();
    CodeListPage::load();
}

bool EditableCodeListPage::editingAllowed() const
{
    return !accessRules(accessLevel()).readOnly;
}

void EditableCodeListPage::applyAccessRules()
{
    const bool allowed = editingAllowed();
    for (QPushButton *button : std::as_const(m_editing))
        button->setEnabled(allowed);
}

int EditableCodeListPage::accessLevel() const
{
    return m_session.state().accessLevel;
}

void EditableCodeListPage::save()
{
    const int key = currentKey();
    // The input check runs last, so a refused level or a grid with no current row gets no input
    // messages.
    if (editingAllowed() && key >= 0 && checkStorableInputs(this, m_session.messages()))
        saveCurrent(key);
}

void EditableCodeListPage::createNew()
{
    if (!editingAllowed())
        return;
    // A cancelled dialog gives nullopt and leaves the grid and the dependants untouched.
    if (const std::optional<int> key = runNewDialog()) {
        reloadSelecting(*key);
        refreshDependants();
    }
}

void EditableCodeListPage::remove()
{
    const int key = currentKey();
    if (editingAllowed() && key >= 0)
        removeCurrent(key);
}

int EditableCodeListPage::currentKey() const
{
    const QVariant key = table()->current(QStringLiteral("MAININDEX"));
    // A null MAININDEX means there is no current row; -1 makes save and remove do nothing.
    return key.isNull() ? -1 : key.toInt();
}

void EditableCodeListPage::reloadSelecting(int key)
{
    runReading(m_session, [&](db::Transaction &t) { table()->reload(t, definition().statement, key); });
}

void EditableCodeListPage::refreshDependants()
{
    // A zero mask means the list feeds no filter pickers.
    if (m_dependants.filterKinds != 0)
        m_services.reloadFilterPickers(m_dependants.filterKinds, BothSides);
    for (RegisterPicker picker : std::as_const(m_dependants.registerPickers))
        m_services.refillRegisterPicker(picker);
}

bool EditableCodeListPage::finishWrite(WorkOutcome outcome)
{
    if (outcome == WorkOutcome::Missing) {
        // Missing means the row was gone on the server; key 0 makes the first row current, and the
        // dependants are refreshed because the list changed.
        reloadSelecting(0);
        refreshDependants();
    }
    return written(outcome);
}

void EditableCodeListPage::removeCurrentRow()
{
    // Drops the record from the grid instead of reloading, so the current row must still be the
    // one just deleted.
    table()->removeRecord(table()->currentRow());
    refreshDependants();
}

void EditableCodeListPage::removeUnused(int key, const QString &table, const QString &usageSql, const QString &refusal,
                                        const QString &refusalTitle)
{
    // On InUse or any other failed outcome the grid keeps the row.
    if (finishWrite(deleteUnused(m_session, table, usageSql, key, refusal, refusalTitle)))
        removeCurrentRow();
}

void EditableCodeListPage::refuse(const QString &text, const QString &title)
{
    m_session.messages().notice(text, title, Messages::Icon::Error);
}

bool EditableCodeListPage::confirmed(const QString &text, const QString &title, Messages::Icon icon)
{
    // Only Yes counts as consent; any other answer gives false.
    return m_session.messages().question(text, title, Messages::Buttons::YesNo, icon) == Messages::Answer::Yes;
}

} // namespace ursa
