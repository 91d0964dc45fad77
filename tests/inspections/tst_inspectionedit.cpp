// Editing and deleting inspections from the two lists against a small register: what the
// editing dialog shows and writes, how the list copy follows, what each access level may
// do, and the deletion of an automatic inspection with the later rows of its system.

#include "app/accesslevels.h"
#include "app/session.h"
#include "data/dates.h"
#include "data/memorytable.h"
#include "inspections/formeditacekontroly.h"
#include "inspections/inspectionedit.h"
#include "inspections/inspectionlistcommands.h"
#include "inspections/inspectionlistpage.h"
#include "inspections/inspectionlisttab.h"
#include "planningfixture.h"
#include "platform/db/statement.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace ursa;
using fixture::d;
using fixture::Workstation;

namespace {

// The fixed "today" the editing dialog's clock returns; ticking Provedena on a planned row writes
// this date.
const QDate today = d("10.03.2026");
// The missing-row message; tests match the shown text by its beginning or by containment.
const QString missingText = QStringLiteral("Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na jiné"
                                           " pracovní stanici.");

// Customer 1 "Alfa" with objects 10 "Sklad" (installed system 100) and 11 "Kancelář"
// (installed system 200), both a "Galaxy" of type "Zabezpečovací"; technician 1 "Novák",
// inspection type 1 "O" besides the automatic "PK" (3) and "PR" (5).
//
// Planned: 1001 (user row), the automatic 3001, 3002, 3004 of system 100 and 4001 of 200.
// Performed: 2001 (automatic, with technician, price and note), 2002 (user row) and the
// automatic 3003, which lies between 3002 and 3004.
void insertRegister(TestDatabase &db)
{
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, ENABLED) "
            "values (1, 'Alfa', 'Zákaznická 1', '602 00 Brno', 'CZ', 1)");
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Brno', 'BR')");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, PASMO, ZAKAZNIK, ENABLED, TYP) "
            "values (10, 'Sklad', 'Skladová 2', '603 00 Brno', 'sklad B', 1, 1, 1, 0)");
    db.exec(
        "insert into OBJEKTY (MAININDEX, NAZEV, PASMO, ZAKAZNIK, ENABLED, TYP) values (11, 'Kancelář', 1, 1, 1, 0)");
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací', 'EZS')");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (1, 'Galaxy', 1, 1)");
    // POSLPLAN of system 100 is 3004 and of system 200 is 4001, the last automatic planned row of
    // each; the deletion tests check how it changes.
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, POPIS, POSLPLAN) "
            "values (100, 10, 1, 'ústředna v 1. patře', 3004)");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, POSLPLAN) values (200, 11, 1, 4001)");
    db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Novák', 1)");
    db.exec("insert into TYPYOPR (MAININDEX, NAZEV, ZKRATKA) values (1, 'Oprava', 'O')");
    const char *insert = "insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, AUTOGENER, "
                         "KONT_CNT, SLOUCITS, HOTOVO, POZN) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)";
    const QVariant none;
    // Placeholder order: key, system, DATUM, DATUMP, technician (0 for none), type, price,
    // AUTOGENER, HOTOVO, note. Row 2001 passes its price as the text "1500.50".
    db.exec(insert, {1001, 100, d("01.03.2026"), none, 0, 1, 900, 0, 0, none});
    db.exec(insert, {2001, 100, d("01.02.2026"), d("05.02.2026"), 1, 3, "1500.50", 1, 1, "klíč u vrátného"});
    db.exec(insert, {2002, 100, d("15.02.2026"), d("16.02.2026"), 0, 1, 700, 0, 1, none});
    db.exec(insert, {3001, 100, d("01.04.2026"), none, 0, 3, 1500, 1, 0, none});
    db.exec(insert, {3002, 100, d("01.05.2026"), none, 0, 3, 1500, 1, 0, none});
    // 3003 is performed (HOTOVO 1, type 5) and dated between 3002 and 3004; deletion tests expect
    // it to survive when the automatic rows around it go.
    db.exec(insert, {3003, 100, d("01.06.2026"), d("28.05.2026"), 1, 5, 1500, 1, 1, none});
    db.exec(insert, {3004, 100, d("01.07.2026"), none, 0, 3, 1500, 1, 0, none});
    db.exec(insert, {4001, 200, d("01.05.2026"), none, 0, 3, 800, 1, 0, none});
}

// Rows that only a list reloaded after they were added shows: 5001 planned, 5002 performed.
void insertReloadMarkers(TestDatabase &db)
{
    // Inserted after a list has loaded, so a list holds these rows only if it was reloaded
    // afterwards.
    db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, "
            "SLOUCITS, HOTOVO) values (5001, 200, '2026-08-01', null, 0, 1, 1, 0, 0, 0, 0)");
    db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, "
            "SLOUCITS, HOTOVO) values (5002, 200, '2026-08-01', '2026-08-02', 0, 1, 1, 0, 0, 0, 1)");
}

// The server refuses the statement on OPRAVY ("update" or "delete") for the rows that
// meet the condition on OLD.
void refuse(TestDatabase &db, const QString &event, const QString &condition)
{
    // The exception and trigger have fixed names; each test calls this at most once, on a fresh
    // database.
    db.exec("create exception E_ODMITNUTO 'Kontrola odmítnuta'");
    // A before-trigger that raises the exception for each matching OLD row, so the server refuses
    // the whole statement.
    db.exec(QStringLiteral("create trigger T_ODMITNI for OPRAVY before %1 as "
                           "begin if (%2) then exception E_ODMITNUTO; end")
                .arg(event, condition));
}

QString orDash(const QString &text)
{
    // Empty parts become "-" so every column keeps its place in the space-joined text.
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// The stored row: "DATUM DATUMP HOTOVO TYP PRACOVNIK CENA POZN", empty when it is gone.
QString storedRow(TestDatabase &db, int key)
{
    // Uses the database's own transaction, started and committed around the single read, apart
    // from the session's main transaction.
    auto &t = db.transaction();
    t.start();
    db::Statement row(t, "select DATUM, DATUMP, HOTOVO, TYP, PRACOVNIK, CENA, POZN from OPRAVY where MAININDEX = ?");
    row.bind(0, key);
    row.execute();
    QString result;
    if (row.hasRow()) {
        // Seven columns, for example "01.03.2026 - 0 1 0 900 -" for 1001: planned date, performed
        // date or "-", HOTOVO, type, technician, price or "-", note or "-".
        result = QStringList{dateText(row.date(0)),
                             orDash(dateText(row.date(1))),
                             QString::number(row.integer(2)),
                             QString::number(row.integer(3)),
                             QString::number(row.integer(4)),
                             row.isNull(5) ? "-" : row.money(5).toString(),
                             orDash(row.text(6))}
                     .join(' ');
    }
    row.close();
    t.commit();
    return result;
}

// The list's copy of a row: "DATUM DATUMP TYPOPRAVY PRACOVNIK CENA POZN", empty when the
// list does not hold it.
QString listedRow(const MemoryTable &list, int key)
{
    // A negative row means the list does not hold the key, which gives the empty text.
    const int row = listRowOfKey(list, key);
    if (row < 0)
        return {};
    const QVariant price = list.value(row, "CENA");
    // The list holds the type abbreviation and the technician name instead of keys, so a row
    // stored with "3 1" is listed with "PK" and a name.
    return QStringList{dateText(list.value(row, "DATUM").toDate()),
                       orDash(dateText(list.value(row, "DATUMP").toDate())),
                       list.value(row, "TYPOPRAVY").toString(),
                       list.value(row, "PRACOVNIK").toString(),
                       price.isNull() ? "-" : price.value<Money>().toString(),
                       orDash(list.value(row, "POZN").toString())}
        .join(' ');
}

QList<int> listedKeys(const MemoryTable &list)
{
    QList<int> keys;
    // Keys in list order, so comparisons check the order as well.
    for (int row = 0; row < list.size(); ++row)
        keys << list.value(row, "MAININDEX").toInt();
    return keys;
}

QList<int> storedKeys(TestDatabase &db)
{
    // Ordered by key, so before and after lists compare regardless of storage order.
    return db.integers("select MAININDEX from OPRAVY order by MAININDEX");
}

void click(QWidget *parent, const char *name)
{
    // click() emits the button's signals and toggles a check box as a user's click would, without
    // the window being shown.
    child<QAbstractButton>(parent, name)->click();
}

// Replaces the text of a field the way a user does: select all, then type.
void retype(QWidget *parent, const char *name, const QString &text)
{
    // Deleting through a key press and typing through key clicks go through the field's own key
    // handling; the date cases type digits only, such as "12032026", and expect 12.03.2026 back.
    auto *field = child<QLineEdit>(parent, name);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Typing starts at the first position of the emptied field.
    field->setCursorPosition(0);
    QTest::keyClicks(field, text);
}

void choose(QWidget *parent, const char *name, const QString &text)
{
    auto *picker = child<QComboBox>(parent, name);
    // findText gives -1 when no item has the text, and that index leaves the picker without a
    // current item.
    picker->setCurrentIndex(picker->findText(text));
}

void setNote(QWidget *parent, const QString &text)
{
    // setPlainText sets the note directly, without any key handling.
    child<QPlainTextEdit>(parent, "memoPoznamka")->setPlainText(text);
}

void setLevel(Session &session, int level)
{
    // The level and the read-only flag from that level's rules are kept in step; the levels 3 and
    // 4 cases expect every change to be refused.
    session.state().accessLevel = level;
    session.state().readOnly = accessRules(level).readOnly;
}

// The caption a form layout shows for a field, checking that the label names that field.
QString captionOf(QWidget *field)
{
    // Searches the whole window for a label whose buddy is the field; a field without one yields
    // an empty caption.
    for (auto *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() == field)
            return label->text();
    }
    return {};
}

// Runs while the next modal dialog is open (a local timer: it never outlives the test).
class WhileModal
{
public:
    // The action runs with the modal widget that is active when the zero-delay timer fires, which
    // is inside the dialog's own event loop.
    explicit WhileModal(std::function<void(QWidget *)> action)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, action] {
            QWidget *dialog = QApplication::activeModalWidget();
            // No modal widget means no dialog opened; opened stays false, which the tests use to
            // show that a command opened nothing.
            if (!dialog)
                return;
            opened = true;
            action(dialog);
            // A dialog still open after the action (for example after a refused OK) is rejected so
            // that the command under test can return; stayedOpen records this.
            if (dialog->isVisible()) {
                stayedOpen = true;
                qobject_cast<QDialog *>(dialog)->reject();
            }
        });
        m_timer.start(0);
    }

    bool opened = false;
    bool stayedOpen = false;

private:
    // As a member, the timer stops when the WhileModal is destroyed at the end of its scope, so
    // its timeout never reaches a later command.
    QTimer m_timer;
};

using EditAction = std::function<void(QWidget *dialog, TestDatabase &db)>;

} // namespace

// Registers EditAction so it can be a column of QTest data.
Q_DECLARE_METATYPE(EditAction)

class TestInspectionEdit : public QObject
{
    Q_OBJECT

private slots:
    void editing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("refusedUpdate"); // a condition on OLD under which the server refuses
        QTest::addColumn<EditAction>("action");
        QTest::addColumn<QString>("stored"); // the row afterwards, empty when gone
        QTest::addColumn<QString>("listed"); // the list's copy, empty when not listed
        // The expected session reload flags after the edit (both are cleared before the dialog
        // opens), whether the list was reloaded (shown by its marker row), and whether OK left the
        // dialog open.
        QTest::addColumn<bool>("plannedFlag");
        QTest::addColumn<bool>("performedFlag");
        QTest::addColumn<bool>("reloaded");
        QTest::addColumn<bool>("stayedOpen");
        QTest::addColumn<QStringList>("messages"); // beginnings of the texts shown

        const int planned = int(InspectionListMode::Planned);
        const int performed = int(InspectionListMode::Performed);
        // Texts of rows 2001 and 1001 that must stay unchanged when a save fails; "1500.50" comes
        // back as 1500.5 through Money::toString.
        const QString performed2001 = "01.02.2026 05.02.2026 1 3 1 1500.5 klíč u vrátného";
        const QString listed2001 = "01.02.2026 05.02.2026 PK Novák 1500.5 klíč u vrátného";
        const QString stored1001 = "01.03.2026 - 0 1 0 900 -";
        const QString listed1001 = "01.03.2026 - O neurčen 900 -";
        const QStringList none;
        // Presses OK in the dialog it is given.
        const auto ok = [](QWidget *dialog) { click(dialog, "ButtonOK"); };

        // Unticking a performed row clears its performed date and HOTOVO; the row leaves the
        // performed list and the planned list is flagged for reload.
        QTest::newRow("performed, unchecked: planned again, leaves the list")
            << performed << 2001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   click(w, "cbProvedena");
                   ok(w);
               })
            << "01.02.2026 - 0 3 1 1500.5 klíč u vrátného" << QString() << true << false << false << false << none;
        // Unticking and ticking again restores the loaded 05.02.2026, not today's date.
        QTest::newRow("performed, unchecked and checked again: the loaded date returns")
            << performed << 2001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   click(w, "cbProvedena");
                   click(w, "cbProvedena");
                   setNote(w, "kontrola OK");
                   ok(w);
               })
            << "01.02.2026 05.02.2026 1 3 1 1500.5 kontrola OK"
            << "01.02.2026 05.02.2026 PK Novák 1500.5 kontrola OK" << false << false << false << false << none;
        // Ticking on a planned row writes today from the dialog's clock, 10.03.2026; the row
        // leaves the planned list and the performed list is flagged.
        QTest::newRow("planned, checked: performed today, leaves the list")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   click(w, "cbProvedena");
                   ok(w);
               })
            << "01.03.2026 10.03.2026 1 1 0 900 -" << QString() << false << true << false << false << none;
        // A valid typed performed date ticks the box by itself, so the row is saved as performed
        // on 12.03.2026.
        QTest::newRow("planned, performed date typed: checked by itself")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   retype(w, "edDatumProvedena", "12032026");
                   ok(w);
               })
            << "01.03.2026 12.03.2026 1 1 0 900 -" << QString() << false << true << false << false << none;
        // An emptied performed date unticks the box, so the row is saved as planned.
        QTest::newRow("performed, date emptied: saved as planned")
            << performed << 2001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   retype(w, "edDatumProvedena", QString());
                   ok(w);
               })
            << "01.02.2026 - 0 3 1 1500.5 klíč u vrátného" << QString() << true << false << false << false << none;
        // At level 0 every field is changed; the row stays in the planned list and is patched in
        // place, without a reload. "1234,5" with a decimal comma is stored as 1234.5.
        QTest::newRow("planned, every field: the row is patched in place")
            << planned << 1001 << 0 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   retype(w, "edDatumPlan", "05032026");
                   choose(w, "cbTypKontroly", "PR");
                   choose(w, "cbPracovnik", "Novák");
                   retype(w, "edCena", "1234,5");
                   setNote(w, "it's done");
                   ok(w);
               })
            << "05.03.2026 - 0 5 1 1234.5 it's done"
            << "05.03.2026 - PR Novák 1234.5 it's done" << false << false << false << false << none;
        // A decimal point is accepted too: "99.90" is stored as 99.9.
        QTest::newRow("performed, price with a point, note emptied")
            << performed << 2001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   retype(w, "edCena", "99.90");
                   setNote(w, QString());
                   ok(w);
               })
            << "01.02.2026 05.02.2026 1 3 1 99.9 -"
            << "01.02.2026 05.02.2026 PK Novák 99.9 -" << false << false << false << false << none;
        // Row 3001 has AUTOGENER 1; choosing "O" through code still leaves TYP at 3, and the note
        // is written.
        QTest::newRow("automatic row keeps its type")
            << planned << 3001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   choose(w, "cbTypKontroly", "O"); // the picker is disabled; forced all the same
                   setNote(w, "x");
                   ok(w);
               })
            << "01.04.2026 - 0 3 0 1500 x"
            << "01.04.2026 - PK neurčen 1500 x" << false << false << false << false << none;
        // At level 2 the price field is hidden; text set into it is not written, so 900 stays.
        QTest::newRow("level 2 records the visit, the price stays")
            << planned << 1001 << 2 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   click(w, "cbProvedena");
                   choose(w, "cbPracovnik", "Novák");
                   child<QLineEdit>(w, "edCena")->setText("1"); // hidden: never written
                   setNote(w, "hotovo");
                   ok(w);
               })
            << "01.03.2026 10.03.2026 1 1 1 900 hotovo" << QString() << false << true << false << false << none;
        // In the validation cases the dialog stays open after OK, nothing is written, and exactly
        // one message is shown.
        QTest::newRow("price not a number")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   retype(w, "edCena", "abc");
                   ok(w);
               })
            << stored1001 << listed1001 << false << false << false << true
            << QStringList{"Cena za kontrolu je zadána chybně."};
        QTest::newRow("planned date emptied")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   retype(w, "edDatumPlan", QString());
                   ok(w);
               })
            << stored1001 << listed1001 << false << false << false << true
            << QStringList{"Datum plánované kontroly musí být vyplněno."};
        // "31022026" is 31.02.2026, a day that does not exist.
        QTest::newRow("planned date that is no date")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   retype(w, "edDatumPlan", "31022026");
                   ok(w);
               })
            << stored1001 << listed1001 << false << false << false << true
            << QStringList{"Datum plánované kontroly je zadáno chybně."};
        QTest::newRow("performed date left incomplete")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   click(w, "cbProvedena");
                   auto *date = child<QLineEdit>(w, "edDatumProvedena");
                   // Two backspaces from the end leave the year incomplete.
                   date->end(false);
                   QTest::keyClick(date, Qt::Key_Backspace);
                   QTest::keyClick(date, Qt::Key_Backspace);
                   ok(w);
               })
            << stored1001 << listed1001 << false << false << false << true
            << QStringList{"Datum provedení kontroly je zadáno chybně."};
        // A mistyped performed date never leaves the visit planned without a word, whether
        // the box stayed unticked (a planned row) or is ticked (a performed row).
        for (const char *typed : {"31062026", "32072026"}) {
            QTest::addRow("planned, performed date %s is no date", typed)
                << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                       retype(w, "edDatumProvedena", typed);
                       QVERIFY(!child<QCheckBox>(w, "cbProvedena")->isChecked());
                       ok(w);
                   })
                << stored1001 << listed1001 << false << false << false << true
                << QStringList{"Datum provedení kontroly je zadáno chybně."};
            QTest::addRow("performed, performed date %s is no date", typed)
                << performed << 2001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                       retype(w, "edDatumProvedena", typed);
                       ok(w);
                   })
                << performed2001 << listed2001 << false << false << false << true
                << QStringList{"Datum provedení kontroly je zadáno chybně."};
        }
        // No price is negative, as in the wizards.
        for (const char *price : {"-100", "-0,5"}) {
            QTest::addRow("price %s", price)
                << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                       retype(w, "edCena", price);
                       ok(w);
                   })
                << stored1001 << listed1001 << false << false << false << true
                << QStringList{"Cena za kontrolu je zadána chybně."};
        }
        // The row is deleted while the dialog is open; the save shows the missing-row message,
        // closes the dialog and reloads the list, and the row is in neither the store nor the
        // list.
        QTest::newRow("deleted on another workstation meanwhile")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &db) {
                   db.exec("delete from OPRAVY where MAININDEX = 1001");
                   click(w, "cbProvedena");
                   ok(w);
               })
            << QString() << QString() << false << false << true << false << QStringList{missingText};
        // Another workstation changes the row while the dialog is open: the save writes only
        // what this user changed; a field both changed keeps the other's value and is named.
        const auto elsewhere = [](const char *assignments, int key) {
            return QStringLiteral("update OPRAVY set %1 where MAININDEX = %2")
                .arg(QString::fromUtf8(assignments))
                .arg(key);
        };
        const auto kept = [](const QString &captions, bool othersWritten) {
            return QStringLiteral(
                       "Jiná pracovní stanice mezitím změnila údaje, které jste také upravili: %1. Tyto údaje"
                       " nebyly zapsány a seznam ukazuje jejich uložené hodnoty.%2")
                .arg(captions, othersWritten ? QStringLiteral(" Ostatní změny byly zapsány.") : QString());
        };
        const QString performedElsewhere =
            elsewhere("HOTOVO = 1, DATUMP = '2026-03-05', CENA = 1200, POZN = 'B: hotovo'", 1001);
        // Different fields changed: both changes remain, the date from elsewhere and the note from
        // here, with no message.
        QTest::newRow("elsewhere: moved two days, here the note")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &db) {
                   db.exec(elsewhere("DATUM = '2026-03-03'", 1001));
                   setNote(w, "A: zazvonit");
                   ok(w);
               })
            << "03.03.2026 - 0 1 0 900 A: zazvonit"
            << "03.03.2026 - O neurčen 900 A: zazvonit" << false << false << false << false << none;
        // Elsewhere the row became performed; the technician, which only this side changed, is
        // written, and the row leaves the planned list.
        QTest::newRow("elsewhere: recorded as performed, here a technician")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &db) {
                   db.exec(performedElsewhere);
                   choose(w, "cbPracovnik", "Novák");
                   ok(w);
               })
            << "01.03.2026 05.03.2026 1 1 1 1200 B: hotovo" << QString() << false << true << false << false << none;
        // Both sides changed the note: the other's note stays, and the message names "Poznámka ke
        // kontrole" without the written-changes sentence, since nothing else was written.
        QTest::newRow("elsewhere: recorded as performed, here the note")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &db) {
                   db.exec(performedElsewhere);
                   setNote(w, "A: klíč u souseda");
                   ok(w);
               })
            << "01.03.2026 05.03.2026 1 1 0 1200 B: hotovo" << QString() << false << true << false << false
            << QStringList{kept("Poznámka ke kontrole", false)};
        // Both changed the price, so 1000 stays; the note "A" is written, so the message adds the
        // written-changes sentence.
        QTest::newRow("elsewhere: another price, here a price and the note")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &db) {
                   db.exec(elsewhere("CENA = 1000", 1001));
                   retype(w, "edCena", "1100");
                   setNote(w, "A");
                   ok(w);
               })
            << "01.03.2026 - 0 1 0 1000 A"
            << "01.03.2026 - O neurčen 1000 A" << false << false << false << false
            << QStringList{kept("Cena za kontrolu", true)};
        // Both set the same note: no conflict and no message.
        QTest::newRow("elsewhere: the same note as here")
            << planned << 1001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &db) {
                   db.exec(elsewhere("POZN = 'stejně'", 1001));
                   setNote(w, "stejně");
                   ok(w);
               })
            << "01.03.2026 - 0 1 0 900 stejně"
            << "01.03.2026 - O neurčen 900 stejně" << false << false << false << false << none;
        // The performed flag and date go together: unticked here while the date was changed
        // elsewhere, the row stays performed on the other's date (never performed without a date).
        QTest::newRow("elsewhere: another performed date, here unticked")
            << performed << 2001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &db) {
                   // The list copy also follows the other's date, 06.02.2026, and the message
                   // names the "Provedena" caption.
                   db.exec(elsewhere("DATUMP = '2026-02-06'", 2001));
                   click(w, "cbProvedena");
                   ok(w);
               })
            << "01.02.2026 06.02.2026 1 3 1 1500.5 klíč u vrátného"
            << "01.02.2026 06.02.2026 PK Novák 1500.5 klíč u vrátného" << false << false << false << false
            << QStringList{kept("Provedena", false)};
        // What the level may not change is refused by the save itself, also when a disabled
        // field was set through the accessibility interface.
        QTest::newRow("level 2 sets the disabled planned date")
            << planned << 1001 << 2 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   auto *date = child<QLineEdit>(w, "edDatumPlan");
                   QVERIFY(!date->isEnabled());
                   date->setText("05.03.2026");
                   setNote(w, "A");
                   ok(w);
               })
            << stored1001 << listed1001 << false << false << false << true
            << QStringList{"Na vaší úrovni přístupu nelze měnit datum plánované kontroly."};
        // The trigger refuses updates of 2001; the server's text follows the prefix the row
        // expects, row and list copy are unchanged, and the dialog stays open.
        QTest::newRow("server refuses the update")
            << performed << 2001 << 1 << "old.MAININDEX = 2001" << EditAction([=](QWidget *w, TestDatabase &) {
                   setNote(w, "nové");
                   ok(w);
               })
            << performed2001 << listed2001 << false << false << false << true
            << QStringList{"Data nelze uložit. Pravděpodobně máte některé položky vyplněny chybně\n\n"};
        // Storno closes the dialog without writing anything.
        QTest::newRow("Storno writes nothing")
            << performed << 2001 << 1 << QString() << EditAction([=](QWidget *w, TestDatabase &) {
                   click(w, "cbProvedena");
                   setNote(w, "nové");
                   click(w, "ButtonStorno");
               })
            << performed2001 << listed2001 << false << false << false << false << none;
    }

    void editing()
    {
        QFETCH(int, mode);
        QFETCH(int, key);
        QFETCH(int, level);
        QFETCH(QString, refusedUpdate);
        QFETCH(EditAction, action);
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        QFETCH(bool, plannedFlag);
        QFETCH(bool, performedFlag);
        QFETCH(bool, reloaded);
        QFETCH(bool, stayedOpen);
        QFETCH(QStringList, messages);

        TestDatabase db;
        insertRegister(db);
        // The trigger must exist before the workstation opens its session.
        if (!refusedUpdate.isEmpty())
            refuse(db, "update", refusedUpdate);
        Workstation w(db);
        setLevel(w.session, level);
        InspectionListTab tab(w.session, InspectionListMode(mode));
        // Loads the tab's list with the given key as the current row; the next line checks that it
        // is.
        tab.ObnovitSeznamKontrol(key);
        QCOMPARE(tab.table()->current("MAININDEX").toInt(), key);
        const int row = tab.table()->currentRow();
        // Key of the row after the edited one; when the edited row leaves the list without a
        // reload, the current row must then be this one.
        const int following = tab.table()->value(row + 1, "MAININDEX").toInt(); // all but the last row
        // Markers are added after the list loaded, so they show up only if the edit reloads it.
        insertReloadMarkers(db);
        // Both flags are cleared so the checks below see only what the edit sets.
        w.session.state().plannedListReload = false;
        w.session.state().performedListReload = false;

        WhileModal dialog([&](QWidget *window) {
            // Fixes the dialog's clock before the action, so a ticked planned row gets 10.03.2026.
            qobject_cast<TFormEditaceKontroly *>(window)->setClock([] { return today; });
            action(window, db);
        });
        // Returns only after the WhileModal action has closed the dialog.
        editCurrentInspection(w.session, tab);

        QVERIFY(dialog.opened);
        QCOMPARE(dialog.stayedOpen, stayedOpen);
        QCOMPARE(storedRow(db, key), stored);
        QCOMPARE(listedRow(*tab.table(), key), listed);
        QCOMPARE(w.session.state().plannedListReload, plannedFlag);
        QCOMPARE(w.session.state().performedListReload, performedFlag);
        // The marker of the tab's own list: 5001 for planned, 5002 for performed.
        const int marker = mode == int(InspectionListMode::Planned) ? 5001 : 5002;
        QCOMPARE(listRowOfKey(*tab.table(), marker) >= 0, reloaded);
        if (listed.isEmpty() && !reloaded)
            QCOMPARE(tab.table()->current("MAININDEX").toInt(), following); // took the row's place
        const QStringList shown = w.messages.texts();
        QCOMPARE(shown.size(), messages.size());
        // Shown messages are compared by their beginnings, since server errors carry more text
        // after the expected prefix.
        for (int i = 0; i < shown.size(); ++i)
            QVERIFY2(shown.at(i).startsWith(messages.at(i)), qPrintable(shown.at(i)));
        // Every path must end with the session's main transaction closed.
        QVERIFY(!w.session.tMain().isActive());
    }

    // The save refuses what the level may not change, whichever way the change came.
    void levelRulesOfTheSave_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("refusal"); // empty: written; "-": refused without a word

        const QString date = "Na vaší úrovni přístupu nelze měnit datum plánované kontroly.";
        const QString type = "Na vaší úrovni přístupu nelze měnit typ kontroly.";
        const QString price = "Na vaší úrovni přístupu nelze měnit cenu kontroly.";
        const QStringList fields{"datum", "typ", "cena", "pracovnik"};
        // Per level, what each field's change ends in.
        const QString written;
        // Rows are levels 0 to 4, columns follow fields: empty means written, a text is the
        // refusal message, "-" is a refusal without a message.
        const QList<QStringList> outcomes = {
            {written, written, written, written}, // 0
            {written, written, written, written}, // 1
            {date, type, price, written},         // 2: inspections only, no prices
            {"-", "-", "-", "-"},                 // 3: read-only
            {"-", "-", "-", "-"},                 // 4: read-only inspections
        };
        // Twenty cases, five levels by four fields, named like "level 2, cena".
        for (int level = 0; level < outcomes.size(); ++level) {
            for (int f = 0; f < fields.size(); ++f)
                QTest::addRow("level %d, %s", level, qPrintable(fields.at(f)))
                    << level << fields.at(f) << outcomes.at(level).at(f);
        }
    }

    void levelRulesOfTheSave()
    {
        QFETCH(int, level);
        QFETCH(QString, field);
        QFETCH(QString, refusal);

        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        setLevel(w.session, level);
        // Reads row 1001 through the session; both the result and what it holds must be non-empty.
        const auto detail = readValue(w.session, [](db::Transaction &t) { return readInspectionDetail(t, 1001); });
        QVERIFY(detail && *detail);
        const InspectionRow loaded = (*detail)->stored;
        InspectionEdit edit;
        // The slicing assignment copies the loaded values into the edit, so only the one field set
        // below differs from the stored row.
        static_cast<InspectionRow &>(edit) = loaded;
        edit.key = 1001;
        QString expected = storedRow(db, 1001);
        // Each field change is paired with the matching change of the expected text; for example,
        // technician 0 to 1 turns " 0 1 0 " (HOTOVO, TYP, PRACOVNIK) into " 0 1 1 ".
        if (field == "datum") {
            edit.datum = d("03.03.2026");
            expected.replace("01.03.2026", "03.03.2026");
        } else if (field == "typ") {
            edit.typ = TypeAutomaticRevision;
            expected.replace(" 0 1 0 ", " 0 5 0 ");
        } else if (field == "cena") {
            edit.cena = Money::fromCrowns(1);
            expected.replace(" 900 ", " 1 ");
        } else {
            edit.pracovnik = 1;
            expected.replace(" 0 1 0 ", " 0 1 1 ");
        }
        const QString before = storedRow(db, 1001);

        // The save is called directly, without the dialog, with the loaded row as the base its
        // changes are found against, so the level rules are tested on the save alone.
        const InspectionSave saved = saveInspectionEdit(w.session, loaded, edit);

        // Written: the row matches the expected text; refused: it stays as before, with a message
        // only where the table gives one.
        QCOMPARE(saved.outcome, refusal.isEmpty() ? WorkOutcome::Written : WorkOutcome::Refused);
        QCOMPARE(storedRow(db, 1001), refusal.isEmpty() ? expected : before);
        QCOMPARE(w.messages.texts(), refusal.isEmpty() || refusal == "-" ? QStringList() : QStringList{refusal});
        QVERIFY(!w.session.tMain().isActive());
    }

    void dialogShowsTheInspection()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        setLevel(w.session, 1);
        // 2001 is performed and automatic; the title passed in is shown as given.
        TFormEditaceKontroly dialog(w.session, 2001, "Editace provedené kontroly");
        QVERIFY(dialog.isLoaded());
        QVERIFY(w.messages.shown().isEmpty());
        QCOMPARE(dialog.windowTitle(), QString("Editace provedené kontroly"));

        // Widget name, the caption its label must show, and the shown value; an empty caption
        // skips the label check for the second and third address lines. The price reads in Czech
        // form with a no-break space.
        const QList<std::tuple<const char *, QString, QString>> fields = {
            {"edDatumPlan", "Naplánována na:", "01.02.2026"},
            {"edDatumProvedena", "Provedena:", "05.02.2026"},
            {"cbTypKontroly", "Typ kontroly:", "PK"},
            {"memoPoznamka", "Poznámka ke kontrole:", "klíč u vrátného"},
            {"cbPracovnik", "Pracovník:", "Novák"},
            {"edCena", "Cena za kontrolu:", "1\u00A0500,50"},
            {"edSystem", "Systém:", "Galaxy"},
            {"edTypSystemu", "Typ systému:", "Zabezpečovací"},
            {"memoPopisSystemu", "Popis:", "ústředna v 1. patře"},
            {"edZakNazev", "Název:", "Alfa"},
            {"edZakAdresa1", "Adresa:", "Zákaznická 1"},
            {"edZakAdresa2", QString(), "602 00 Brno"},
            {"edZakAdresa3", QString(), "CZ"},
            {"edObjNazev", "Název:", "Sklad"},
            {"edObjAdresa1", "Adresa:", "Skladová 2"},
            {"edObjAdresa2", QString(), "603 00 Brno"},
            {"edObjAdresa3", QString(), "sklad B"},
        };
        // Each value is read according to the widget's kind; any other kind leaves the text empty
        // and fails the comparison.
        for (const auto &[name, caption, value] : fields) {
            QWidget *field = child<QWidget>(&dialog, name);
            if (!caption.isEmpty())
                QCOMPARE(captionOf(field), caption);
            QString shown;
            if (auto *line = qobject_cast<QLineEdit *>(field))
                shown = line->text();
            else if (auto *combo = qobject_cast<QComboBox *>(field))
                shown = combo->currentText();
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
                shown = memo->toPlainText();
            QCOMPARE(shown, value);
        }
        // The first technician entry is "neurčen", the one for technician 0.
        QCOMPARE(child<QComboBox>(&dialog, "cbPracovnik")->itemText(0), QString("neurčen"));

        // The register's fields are read-only and say where they are changed.
        for (const char *name :
             {"edSystem", "edTypSystemu", "edZakNazev", "edZakAdresa2", "edObjNazev", "edObjAdresa3"}) {
            auto *line = child<QLineEdit>(&dialog, name);
            QVERIFY2(line->isReadOnly(), name);
            QCOMPARE(line->toolTip(), QString("Tento údaj lze měnit pouze v přehledu zákazníků."));
        }
        auto *popis = child<QPlainTextEdit>(&dialog, "memoPopisSystemu");
        QVERIFY(popis->isReadOnly());
        QCOMPARE(popis->toolTip(), QString("Popis systému lze editovat pouze v přehledu instalací."));

        auto *generAut = child<QCheckBox>(&dialog, "cbGenerAut");
        QCOMPARE(generAut->text(), QString("Generována automaticky"));
        // Ticked because 2001 has AUTOGENER 1.
        QVERIFY(generAut->isChecked());
        auto *provedena = child<QCheckBox>(&dialog, "cbProvedena");
        QCOMPARE(provedena->text(), QString("Kontrola je provedena"));
        QVERIFY(provedena->isChecked());
        QCOMPARE(child<QPushButton>(&dialog, "ButtonOK")->text(), QString("OK"));
        QCOMPARE(child<QPushButton>(&dialog, "ButtonStorno")->text(), QString("Storno"));
    }

    void levelsAndAutomaticRows_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("priceShown");
        QTest::addColumn<bool>("plannedDateEditable");
        QTest::addColumn<bool>("typeEditable");
        QTest::addColumn<bool>("okEnabled");

        // Level 2 hides the price and locks the planned date and type; level 4 also disables OK;
        // row 3001 locks the type even at level 1.
        QTest::newRow("level 0, user row") << 0 << 1001 << true << true << true << true;
        QTest::newRow("level 1, user row") << 1 << 1001 << true << true << true << true;
        QTest::newRow("level 1, automatic row") << 1 << 3001 << true << true << false << true;
        QTest::newRow("level 2, user row") << 2 << 1001 << false << false << false << true;
        QTest::newRow("level 4, never writes") << 4 << 1001 << false << false << false << false;
    }

    void levelsAndAutomaticRows()
    {
        QFETCH(int, level);
        QFETCH(int, key);
        QFETCH(bool, priceShown);
        QFETCH(bool, plannedDateEditable);
        QFETCH(bool, typeEditable);
        QFETCH(bool, okEnabled);

        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        setLevel(w.session, level);
        TFormEditaceKontroly dialog(w.session, key, "Editace naplánované kontroly");
        QVERIFY(dialog.isLoaded());
        auto *price = child<QLineEdit>(&dialog, "edCena");
        // The price's label is found through its QFormLayout, so hiding must cover the caption as
        // well.
        auto *form = qobject_cast<QFormLayout *>(price->parentWidget()->layout());
        QVERIFY(form);
        // isHidden is used because the dialog is never shown, and isVisible would be false for
        // every widget.
        QCOMPARE(!price->isHidden(), priceShown);
        QCOMPARE(!form->labelForField(price)->isHidden(), priceShown);
        QCOMPARE(child<QLineEdit>(&dialog, "edDatumPlan")->isEnabled(), plannedDateEditable);
        QCOMPARE(child<QComboBox>(&dialog, "cbTypKontroly")->isEnabled(), typeEditable);
        QCOMPARE(child<QPushButton>(&dialog, "ButtonOK")->isEnabled(), okEnabled);
        // Whatever the level, the visit, the technician and the note can be recorded.
        QVERIFY(child<QCheckBox>(&dialog, "cbProvedena")->isEnabled());
        QVERIFY(child<QLineEdit>(&dialog, "edDatumProvedena")->isEnabled());
        QVERIFY(child<QComboBox>(&dialog, "cbPracovnik")->isEnabled());
        QVERIFY(!child<QPlainTextEdit>(&dialog, "memoPoznamka")->isReadOnly());
    }

    // The check box and the performed date keep each other in step.
    void performedStateFollowsTheDate()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        setLevel(w.session, 1);

        TFormEditaceKontroly performed(w.session, 2001, "Editace provedené kontroly");
        auto *box = child<QCheckBox>(&performed, "cbProvedena");
        auto *date = child<QLineEdit>(&performed, "edDatumProvedena");
        box->click();
        QVERIFY(!box->isChecked());
        // An empty date reads as its separators alone, "..".
        QCOMPARE(date->text(), QString(".."));
        // "1203" leaves the year empty, which is no date, so the box stays unticked until "2026"
        // completes it.
        retype(&performed, "edDatumProvedena", "1203");
        QVERIFY2(!box->isChecked(), "an incomplete date is no date");
        QTest::keyClicks(date, "2026");
        QVERIFY(box->isChecked());
        QCOMPARE(date->text(), QString("12.03.2026"));
        retype(&performed, "edDatumProvedena", QString());
        QVERIFY(!box->isChecked());
        // Ticking again restores the loaded 05.02.2026, not today's date.
        box->click();
        QCOMPARE(date->text(), QString("05.02.2026"));

        TFormEditaceKontroly planned(w.session, 1001, "Editace naplánované kontroly");
        // On a planned row, ticking fills today from the fixed clock and unticking empties the
        // date again.
        planned.setClock([] { return today; });
        box = child<QCheckBox>(&planned, "cbProvedena");
        date = child<QLineEdit>(&planned, "edDatumProvedena");
        QVERIFY(!box->isChecked());
        QCOMPARE(date->text(), QString(".."));
        box->click();
        QCOMPARE(date->text(), QString("10.03.2026"));
        box->click();
        QCOMPARE(date->text(), QString(".."));
        QVERIFY(w.messages.shown().isEmpty());
    }

    // Tab in the note moves on to the technician and types nothing; Ctrl+Tab types a tab.
    void noteTabMovesOn()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        setLevel(w.session, 1);
        TFormEditaceKontroly dialog(w.session, 1001, "Editace naplánované kontroly");
        // Focus moves only within a shown, active window.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *note = child<QPlainTextEdit>(&dialog, "memoPoznamka");
        note->setFocus();
        QTest::keyClicks(note, "klic");
        // Tab moves focus to the technician picker and inserts nothing.
        QTest::keyClick(note, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(&dialog, "cbPracovnik"));
        QCOMPARE(note->toPlainText(), QString("klic"));
        note->setFocus();
        // Ctrl+Tab inserts a tab character and keeps focus in the note.
        QTest::keyClick(note, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(note->toPlainText(), QString("klic\t"));
        QVERIFY(note->hasFocus());
    }

    // Enter on a row of a list does what "Editovat záznam" does, Delete what "Odstranit
    // kontrolu" does, under the same access rules.
    void keysOnTheList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("editOpens");
        QTest::addColumn<QStringList>("asked");

        const int planned = int(InspectionListMode::Planned);
        const int performed = int(InspectionListMode::Performed);
        const QStringList deleteQuestion{"Opravdu vymazat tuto kontrolu?"};
        const QStringList nothing;
        // Keys are stored as ints; Qt::Key_Enter is the keypad key and is sent with
        // KeypadModifier.
        QTest::newRow("Enter, planned list") << planned << 1 << int(Qt::Key_Return) << true << nothing;
        QTest::newRow("keypad Enter, performed list") << performed << 2 << int(Qt::Key_Enter) << true << nothing;
        QTest::newRow("Enter, level 3 opens nothing") << planned << 3 << int(Qt::Key_Return) << false << nothing;
        QTest::newRow("Enter, level 4 opens nothing") << performed << 4 << int(Qt::Key_Return) << false << nothing;
        // Delete asks the question, answered No, so nothing is deleted.
        QTest::newRow("Delete, planned list") << planned << 1 << int(Qt::Key_Delete) << false << deleteQuestion;
        QTest::newRow("Delete, level 2 may not delete") << planned << 2 << int(Qt::Key_Delete) << false << nothing;
        QTest::newRow("Delete, level 3 may not delete") << planned << 3 << int(Qt::Key_Delete) << false << nothing;
        // The performed list deletes nothing, even at level 0.
        QTest::newRow("Delete, performed list deletes nothing")
            << performed << 0 << int(Qt::Key_Delete) << false << nothing;
    }

    void keysOnTheList()
    {
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(int, key);
        QFETCH(bool, editOpens);
        QFETCH(QStringList, asked);

        TestDatabase db;
        insertRegister(db);
        const QList<int> before = storedKeys(db);
        Workstation w(db);
        setLevel(w.session, level);
        // The list as the program builds it, with its command buttons.
        const std::unique_ptr<InspectionListTab> page(createInspectionListTab(w.session, InspectionListMode(mode)));
        InspectionListTab &tab = *page;
        tab.ObnovitSeznamKontrol(0);
        QVERIFY(!tab.table()->isEmpty());
        // The queued No answers the deletion question, so the store stays as it was.
        w.messages.answerNext(Messages::Answer::No);

        // If a dialog opens it must be the editing dialog; Storno closes it without writing.
        WhileModal watch([](QWidget *dialog) {
            QVERIFY(qobject_cast<TFormEditaceKontroly *>(dialog));
            click(dialog, "ButtonStorno");
        });
        QTest::keyClick(tab.grid(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::KeyboardModifiers());
        QCOMPARE(watch.opened, editOpens);
        QCOMPARE(w.messages.texts(), asked);
        QCOMPARE(storedKeys(db), before);
    }

    // Empty lists, read-only levels and the performed list's lack of deletion: nothing opens
    // and nothing is asked.
    void commandsThatDoNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("editOpens");

        const int planned = int(InspectionListMode::Planned);
        const int performed = int(InspectionListMode::Performed);
        QTest::newRow("empty planned list") << planned << 1 << false << false;
        QTest::newRow("empty performed list") << performed << 1 << false << false;
        QTest::newRow("level 3") << planned << 3 << true << false;
        QTest::newRow("level 4") << planned << 4 << true << false;
        // Level 2 opens the editor but has no deletion; the performed list likewise.
        QTest::newRow("level 2 edits, deletes nothing") << planned << 2 << true << true;
        QTest::newRow("performed list deletes nothing") << performed << 0 << true << true;
    }

    void commandsThatDoNothing()
    {
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(bool, rows);
        QFETCH(bool, editOpens);

        TestDatabase db;
        // Without the register, OPRAVY has no rows and both lists load empty.
        if (rows)
            insertRegister(db);
        const QList<int> before = storedKeys(db);
        Workstation w(db);
        setLevel(w.session, level);
        InspectionListTab tab(w.session, InspectionListMode(mode));
        tab.ObnovitSeznamKontrol(0);
        QCOMPARE(tab.table()->isEmpty(), !rows);
        // Two Yes answers are queued for the two deletion questions; any question asked would also
        // fail the empty-messages check below.
        w.messages.answerNext(Messages::Answer::Yes);
        w.messages.answerNext(Messages::Answer::Yes);

        {
            // Each WhileModal has its own block, so its timer stops before the next command runs.
            WhileModal watch([](QWidget *dialog) { click(dialog, "ButtonStorno"); });
            editCurrentInspection(w.session, tab);
            QCOMPARE(watch.opened, editOpens);
        }
        {
            WhileModal watch([](QWidget *) {});
            deleteCurrentPlannedInspection(w.session, tab);
            QVERIFY(!watch.opened);
        }
        QVERIFY(w.messages.shown().isEmpty());
        QCOMPARE(storedKeys(db), before);
    }

    // A row deleted elsewhere before the dialog opens: said so, no dialog, the list reloads.
    void editOfARowGoneBeforeOpening()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        setLevel(w.session, 1);
        InspectionListTab tab(w.session, InspectionListMode::Planned);
        tab.ObnovitSeznamKontrol(3001);
        // Deleted after the list loaded it.
        db.exec("delete from OPRAVY where MAININDEX = 3001");
        insertReloadMarkers(db);

        WhileModal watch([](QWidget *dialog) { click(dialog, "ButtonStorno"); });
        editCurrentInspection(w.session, tab);
        QVERIFY(!watch.opened);
        QCOMPARE(w.messages.texts(), QStringList{missingText});
        // The reloaded list runs by planned date as the keys show, without 3001 and with marker
        // 5001.
        QCOMPARE(listedKeys(*tab.table()), (QList<int>{1001, 4001, 3002, 3004, 5001}));
        // The current row moves to 4001, which followed 3001.
        QCOMPARE(tab.table()->current("MAININDEX").toInt(), 4001);
    }

    void deleting_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("answers");    // Messages::Answer, in order
        QTest::addColumn<QString>("refusedDelete"); // a condition on OLD under which the server refuses
        QTest::addColumn<bool>("goneBefore");       // deleted on another workstation before the button
        QTest::addColumn<int>("questions");
        QTest::addColumn<QList<int>>("deleted");  // the rows gone afterwards
        QTest::addColumn<QList<int>>("poslplan"); // of systems 100 and 200
        QTest::addColumn<QList<int>>("listed");   // the planned list afterwards
        QTest::addColumn<int>("current");         // its current row; 0: not checked
        QTest::addColumn<QString>("message");     // beginning of the one message besides questions

        const int yes = int(Messages::Answer::Yes);
        const int no = int(Messages::Answer::No);
        // The planned list before deletion, in planned-date order, without markers.
        const QList<int> unchanged = {1001, 3001, 4001, 3002, 3004};
        // POSLPLAN of systems 100 and 200 at the start.
        const QList<int> initialPlan = {3004, 4001};

        // A user row: one question, only 1001 goes, the list is patched without a reload (no 5001)
        // and 3001 becomes current.
        QTest::newRow("user row: that row alone, list not reloaded")
            << 1 << 1001 << QList<int>{yes} << QString() << false << 1 << QList<int>{1001} << initialPlan
            << QList<int>{3001, 4001, 3002, 3004} << 3001 << QString();
        // An automatic row: a second question warns, then 3001 and the later planned automatic
        // rows 3002 and 3004 go while the performed 3003 stays; POSLPLAN of system 100 becomes
        // 3003 and the list is reloaded.
        QTest::newRow("automatic row: later planned rows go, performed ones stay, list reloaded")
            << 0 << 3001 << QList<int>{yes, yes} << QString() << false << 2 << QList<int>{3001, 3002, 3004}
            << QList<int>{3003, 4001} << QList<int>{1001, 4001, 5001} << 4001 << QString();
        // 3001, planned before 3002, stays; 3002 and 3004 go and POSLPLAN becomes 3003.
        QTest::newRow("automatic row between a planned and a performed one")
            << 1 << 3002 << QList<int>{yes, yes} << QString() << false << 2 << QList<int>{3002, 3004}
            << QList<int>{3003, 4001} << QList<int>{1001, 3001, 4001, 5001} << 0 << QString();
        // 4001 is the only automatic row of system 200, so its POSLPLAN becomes 0 and system 100
        // keeps 3004.
        QTest::newRow("last automatic row of a system: POSLPLAN 0, other systems untouched")
            << 1 << 4001 << QList<int>{yes, yes} << QString() << false << 2 << QList<int>{4001} << QList<int>{3004, 0}
            << QList<int>{1001, 3001, 3002, 3004, 5001} << 3002 << QString();
        // No to the first question: one question and nothing deleted.
        QTest::newRow("Ne to the question") << 1 << 3001 << QList<int>{no} << QString() << false << 1 << QList<int>{}
                                            << initialPlan << unchanged << 3001 << QString();
        // Yes, then No to the warning: two questions and nothing deleted.
        QTest::newRow("Ne to the warning") << 1 << 3001 << QList<int>{yes, no} << QString() << false << 2
                                           << QList<int>{} << initialPlan << unchanged << 3001 << QString();
        // Refusing 3004 fails the whole deletion, 3001 and 3002 included; POSLPLAN is unchanged
        // and the message carries the exception's text.
        QTest::newRow("server refuses a later row: nothing deleted")
            << 1 << 3001 << QList<int>{yes, yes} << "old.MAININDEX = 3004" << false << 2 << QList<int>{} << initialPlan
            << unchanged << 3001 << "Kontrola odmítnuta";
        // The row is gone before the command; after Yes the missing-row message is shown and the
        // list is reloaded.
        QTest::newRow("deleted on another workstation: said so, list reloaded")
            << 1 << 1001 << QList<int>{yes} << QString() << true << 1 << QList<int>{1001} << initialPlan
            << QList<int>{3001, 4001, 3002, 3004, 5001} << 3001 << missingText;
        // Level 2 is asked nothing.
        QTest::newRow("level 2 cannot delete") << 2 << 3001 << QList<int>{yes, yes} << QString() << false << 0
                                               << QList<int>{} << initialPlan << unchanged << 3001 << QString();
    }

    void deleting()
    {
        QFETCH(int, level);
        QFETCH(int, key);
        QFETCH(QList<int>, answers);
        QFETCH(QString, refusedDelete);
        QFETCH(bool, goneBefore);
        QFETCH(int, questions);
        QFETCH(QList<int>, deleted);
        QFETCH(QList<int>, poslplan);
        QFETCH(QList<int>, listed);
        QFETCH(int, current);
        QFETCH(QString, message);

        TestDatabase db;
        insertRegister(db);
        if (!refusedDelete.isEmpty())
            refuse(db, "delete", refusedDelete);
        Workstation w(db);
        setLevel(w.session, level);
        InspectionListTab tab(w.session, InspectionListMode::Planned);
        tab.ObnovitSeznamKontrol(key);
        QCOMPARE(tab.table()->current("MAININDEX").toInt(), key);
        // Deleted before the keys are recorded, so "before" already lacks this row.
        if (goneBefore)
            db.exec("delete from OPRAVY where MAININDEX = ?", {key});
        insertReloadMarkers(db);
        const QList<int> before = storedKeys(db);
        // Answers are queued in order; each question takes the next one.
        for (int answer : answers)
            w.messages.answerNext(Messages::Answer(answer));

        deleteCurrentPlannedInspection(w.session, tab);

        QList<int> expected = before;
        for (int gone : deleted)
            expected.removeAll(gone);
        QCOMPARE(storedKeys(db), expected);
        QCOMPARE((QList<int>{db.scalar("select POSLPLAN from SYSOBJ where MAININDEX = 100").toInt(),
                             db.scalar("select POSLPLAN from SYSOBJ where MAININDEX = 200").toInt()}),
                 poslplan);
        QCOMPARE(listedKeys(*tab.table()), listed);
        // A current of 0 skips the check.
        if (current > 0)
            QCOMPARE(tab.table()->current("MAININDEX").toInt(), current);
        QVERIFY(!w.session.tMain().isActive());

        QStringList asked;
        QStringList others;
        // Questions must carry the title "Ursa"; every other shown message is collected apart.
        for (const ScriptedMessages::Shown &shown : w.messages.shown()) {
            if (shown.kind == "question") {
                asked << shown.text;
                QCOMPARE(shown.title, QString("Ursa"));
            } else {
                others << shown.text;
            }
        }
        const QStringList questionTexts = {
            "Opravdu vymazat tuto kontrolu?",
            "Chcete odstranit automaticky naplánovanou kontrolu. Vedle této kontroly budou vymazany i vsechny "
            "následné automaticky naplánované kontroly tohoto instalovaného systému. Chcete pokračovat?"};
        // One question is the plain confirmation; two add the warning about the later automatic
        // rows.
        QCOMPARE(asked, questionTexts.mid(0, questions));
        // At most one message besides the questions, matched by containment since it can wrap the
        // server's text.
        QCOMPARE(others.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(others.first().contains(message), qPrintable(others.first()));
    }
};

// QTEST_MAIN supplies main() together with the application object that the dialogs need.
QTEST_MAIN(TestInspectionEdit)
#include "tst_inspectionedit.moc"
