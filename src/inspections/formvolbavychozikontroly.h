#pragma once

#include "inspections/planning.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace ursa {

class MemoryTable;

// The start dialog of a system that is planned automatically but has no chain yet: the user
// picks an inspection of the system to continue after, or a date for the first automatic
// inspection. Reads in the session's tMain (throws db::DbError when it cannot).
class TFormVolbaVychoziKontroly : public QDialog
{
    Q_OBJECT

public:
    TFormVolbaVychoziKontroly(Session &session, int sysobj, const QDate &today, QWidget *parent = nullptr);

    // After "Použít vybranou kontrolu" or "Použít zvolené datum" (the dialog was accepted).
    ChainStart choice() const { return m_choice; }

private:
    void showCurrentNote();
    void useSelectedInspection();
    void useChosenDate();

    ChainStart m_choice;
    MemoryTable *m_inspections;
    QLineEdit *m_zakaznik;
    QLineEdit *m_objekt;
    QLineEdit *m_system;
    QLineEdit *m_perioda;
    QLineEdit *m_jednotky;
    QTableView *m_grid;
    QPlainTextEdit *m_note;
    QDateEdit *m_date;
    QPushButton *m_useSelected;
};

} // namespace ursa
