#pragma once

#include <QDialog>

class QTableView;

namespace ursa {

class MemoryTable;
class Session;

// "Přehled subsystémů": the master of an installed system with all its
// subsystems, read-only. A double-click on a row chooses that installed system.
class TFormSubsystemy : public QDialog
{
    Q_OBJECT

public:
    // Reads the list at once, in a transaction of its own unless tMain is active;
    // an error is shown and leaves the list empty.
    TFormSubsystemy(Session &session, int sysobj, QWidget *parent = nullptr);

    // The key of the installed system double-clicked; 0 after "Zavřít".
    int chosenKey() const { return m_chosen; }

private:
    void choose(int row);

    MemoryTable *m_table;
    QTableView *m_grid;
    int m_chosen = 0;
};

} // namespace ursa
