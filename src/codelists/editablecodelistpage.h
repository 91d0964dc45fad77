#pragma once

#include "app/mainservices.h"
#include "app/messages.h"
#include "app/settingspage.h"
#include "codelists/codelistwrite.h"

#include <optional>

class QFormLayout;
class QHBoxLayout;
class QPushButton;

namespace ursa {

// A settings page that edits its code list: the grid, the fields of the current row
// under it and the buttons "Odstranit", "Nový", "Zapsat" and "Storno".
//
// The page asks the access rules itself when it is built and every time it is loaded:
// a level that may not change the list gets its editing buttons disabled, and the
// handlers refuse it too, whatever road leads to them.
class EditableCodeListPage : public CodeListPage
{
    Q_OBJECT

public:
    struct ButtonNames
    {
        QString remove; // "Odstranit"
        QString create; // "Nový"
        QString save;   // "Zapsat"
        QString cancel; // "Storno"; empty when the page has none
        QString createText = QStringLiteral("Nový");
    };

    // What a change of the list refreshes in the rest of the main window.
    struct Dependants
    {
        int filterKinds = 0; // the filter pickers of both inspection lists
        QList<RegisterPicker> registerPickers;
    };

    EditableCodeListPage(Session &session, MainServices &services, Definition definition, const ButtonNames &names,
                         QWidget *parent = nullptr);

    void load() override;

    // The buttons' handlers.
    void save();
    void createNew();
    void remove();
    void cancel() { showCurrent(); }

protected:
    // Whether the logged-in level may change this list (not the read-only levels).
    virtual bool editingAllowed() const;
    virtual void applyAccessRules();
    // The after-scroll reaction: the current row into the fields.
    virtual void showCurrent() = 0;
    virtual void saveCurrent(int key) = 0;
    // Runs the page's dialog for a new row; its key after OK.
    virtual std::optional<int> runNewDialog() = 0;
    virtual void removeCurrent(int key) = 0;

    QFormLayout *form() const { return m_form; }
    QHBoxLayout *buttonRow() const { return m_buttonRow; }
    MainServices &services() const { return m_services; }
    int currentKey() const;
    int accessLevel() const;

    // Reloads the list and makes the row with the key current (the first row for 0).
    void reloadSelecting(int key);
    void setDependants(Dependants dependants) { m_dependants = std::move(dependants); }
    void refreshDependants();
    // Ends a write of the page: true when it went through; when the row no longer
    // existed, the list is reloaded (the user has been told).
    bool finishWrite(WorkOutcome outcome);
    // Deletes the current row after the write went through and refreshes the dependants.
    void removeCurrentRow();
    // Deletes the row with the key when the usage count is 0; otherwise the user reads
    // the refusal (%1 the count, where it has one).
    void removeUnused(int key, const QString &table, const QString &usageSql, const QString &refusal,
                      const QString &refusalTitle);

    void refuse(const QString &text, const QString &title = {});
    bool confirmed(const QString &text, const QString &title = {}, Messages::Icon icon = Messages::Icon::Question);

private:
    MainServices &m_services;
    QFormLayout *m_form;
    QHBoxLayout *m_buttonRow;
    QList<QPushButton *> m_editing;
    Dependants m_dependants;
};

} // namespace ursa
