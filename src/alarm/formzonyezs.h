#pragma once

#include "alarm/zones.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <functional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace ursa {

class MemoryTable;
class Session;

// What "Tisk" of the zones window hands the zones report: the installed system, the zone
// list as shown (by number), the notes lines and the state date as stored just before.
struct ZonesPrint
{
    int sysobj = 0;
    const MemoryTable *zones = nullptr;
    QStringList notes;
    QDate stateDate;
};
using ZonesPrintHook = std::function<void(const ZonesPrint &)>;

// "Zóny EZS (systém …)": the zone table of an installed alarm system on the page
// "Přehled zón", its notes and "Stav ke dni" on "Poznámky a změny". Every write is one
// unit of work; the list mirrors the database after it. Read-only levels only look
// and print.
class TFormZonyEZS : public QDialog
{
    Q_OBJECT

public:
    // Reads the zones and the notes at once; an error is shown and leaves them empty.
    TFormZonyEZS(Session &session, int sysobj, const QString &systemName, QWidget *parent = nullptr);

    // What "Tisk" does after storing the notes; without a hook the button is disabled.
    // A hook that throws makes the window report "Při tisku došlo k chybě.".
    void setPrintHook(ZonesPrintHook hook);

    MemoryTable *zones() const { return m_zones; }
    const UsedZoneNumbers &usedNumbers() const { return m_used; }

    // The buttons' commands.
    void newZone();
    void editZone();
    void removeZone();
    void saveNotes();
    void revertNotes();
    void print();

private:
    bool writable() const;
    // Reloads the zone list (and the notes) and makes the zone with the key current.
    void reload(bool withNotes, int currentKey);
    void showCurrentZone();
    // Stores the notes and date; false for read-only levels and on a database error.
    bool storeNotes();
    void updateButtons();
    void openZoneDialog(bool editing);

    Session &m_session;
    int m_sysobj;
    QString m_systemName;
    int m_catalogueSystem = 0;
    UsedZoneNumbers m_used;
    ZonesPrintHook m_printHook;
    MemoryTable *m_zones;
    QTabWidget *m_pages;
    QTableView *m_grid;
    QLineEdit *m_type;
    QLineEdit *m_name;
    QLineEdit *m_elements;
    QLineEdit *m_note;
    QDateEdit *m_date;
    QPlainTextEdit *m_notes;
    QPushButton *m_nova;
    QPushButton *m_upravit;
    QPushButton *m_odstranit;
    QPushButton *m_zapsat;
    QPushButton *m_storno;
    QPushButton *m_tisk;
};

} // namespace ursa
