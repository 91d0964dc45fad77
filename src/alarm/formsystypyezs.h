#pragma once

#include "alarm/zonetypes.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace ursa {

class MemoryTable;
class Session;

// "Typy zón EZS systému …": the zone types a catalogue system offers, each with the
// system's code for it. The list is edited in memory and written by OK in one unit of
// work; "Odstranit" removes a saved assignment at once. "Kopírovat z jiného" replaces the
// list by another system's assignments but keeps every assignment that zones use.
// Read-only levels only look.
class TFormSysTypyEzs : public QDialog
{
    Q_OBJECT

public:
    // Reads the list at once; an error is shown and leaves it empty.
    TFormSysTypyEzs(Session &session, int system, const QString &systemName, QWidget *parent = nullptr);

    const AssignmentList &list() const { return m_list; }
    MemoryTable *table() const { return m_table; }

    // The buttons' commands.
    void newRow();
    void editRow();
    void removeRow();
    void copyFromOther();
    // OK: writes the list; the dialog stays open when the database refuses.
    void accept() override;

private:
    void showList(int current);
    int currentRow() const;
    bool writable() const;

    Session &m_session;
    int m_system;
    AssignmentList m_list;
    MemoryTable *m_table;
    QTableView *m_grid;
};

} // namespace ursa
