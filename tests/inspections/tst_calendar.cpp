// The calendar of planned inspections against a small register: the days a view covers,
// the one query's visits and lanes with the filters, and moving a visit by a drop or by the
// keyboard under each access level, with the planned list following.

#include "app/accesslevels.h"
#include "app/session.h"
#include "data/dates.h"
#include "data/memorytable.h"
#include "inspections/calendarboard.h"
#include "inspections/calendarcell.h"
#include "inspections/calendartab.h"
#include "inspections/calendarvisits.h"
#include "inspections/duecolour.h"
#include "inspections/inspectionedit.h"
#include "inspections/inspectionlistpage.h"
#include "inspections/inspectionlisttab.h"
#include "planningfixture.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace ursa;
using fixture::d;

Q_DECLARE_METATYPE(ursa::Messages::Answer)
using fixture::Workstation;

namespace {

// Wednesday of the week 14.12.–20.12.2026.
const QDate today = d("16.12.2026");

// Customer 1 "Alfa" (objects 10 "Sklad" in zone 1, 11 "Dílna" in zone 2, contract) and an
// alarm system on each; technicians 1 "Novák", 2 "Dvořák" in use and 3 "Starý" out of use.
//
// Planned in the week: 101 Sklad on Monday (overdue) for nobody, 102 Dílna today for Novák,
// 103 Sklad on Friday for Starý, 104 Dílna on Sunday for Dvořák. Around it: 105 on the
// Sunday before and 106 on the Monday after (planned), 107 on Tuesday performed.
void insertRegister(TestDatabase &db)
{
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (1, 'Alfa', 1)");
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Brno', 'BR')");
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (2, 'Praha', 'PH')");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, PASMO, ZAKAZNIK, ENABLED, TYP, SMLOUVA) "
            "values (10, 'Sklad', 1, 1, 1, 0, 0)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, PASMO, ZAKAZNIK, ENABLED, TYP, SMLOUVA) "
            "values (11, 'Dílna', 2, 1, 1, 0, 1)");
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací', 'EZS')");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (1, 'Galaxy', 1, 1)");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, POSLPLAN) values (100, 10, 1, 0)");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, POSLPLAN) values (200, 11, 1, 0)");
    db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Novák', 1)");
    db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (2, 'Dvořák', 1)");
    db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (3, 'Starý', 0)");
    db.exec("insert into TYPYOPR (MAININDEX, NAZEV, ZKRATKA) values (1, 'Oprava', 'O')");
    const char *insert = "insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, AUTOGENER, "
                         "KONT_CNT, SLOUCITS, HOTOVO, POZN) values (?, ?, ?, ?, ?, 1, 900, 0, 0, 0, ?, ?)";
    const QVariant none;
    db.exec(insert, {101, 100, d("14.12.2026"), none, 0, 0, "klíč u vrátného"});
    db.exec(insert, {102, 200, d("16.12.2026"), none, 1, 0, none});
    db.exec(insert, {103, 100, d("18.12.2026"), none, 3, 0, none});
    db.exec(insert, {104, 200, d("20.12.2026"), none, 2, 0, none});
    db.exec(insert, {105, 100, d("13.12.2026"), none, 1, 0, none});
    db.exec(insert, {106, 100, d("21.12.2026"), none, 1, 0, none});
    db.exec(insert, {107, 200, d("15.12.2026"), d("15.12.2026"), 1, 1, none});
}

void setLevel(Session &session, int level)
{
    session.state().accessLevel = level;
    session.state().readOnly = accessRules(level).readOnly;
}

// The stored "DATUM PRACOVNIK TYP CENA POZN" of a row.
QString storedRow(TestDatabase &db, int key)
{
    auto &t = db.transaction();
    t.start();
    db::Statement row(t, "select DATUM, PRACOVNIK, TYP, CENA, POZN from OPRAVY where MAININDEX = ?");
    row.bind(0, key);
    row.execute();
    QString result;
    if (row.hasRow())
        result = QStringList{dateText(row.date(0)), QString::number(row.integer(1)), QString::number(row.integer(2)),
                             row.money(3).toString(), row.text(4)}
                     .join(' ');
    row.close();
    t.commit();
    return result;
}

// What the board shows: "technician day: key key" for each cell with visits.
QStringList shownCells(CalendarBoard *board)
{
    QStringList cells;
    const CalendarView &view = board->view();
    for (const CalendarLane &lane : view.lanes) {
        for (QDate day = view.period.first; day <= view.period.last; day = day.addDays(1)) {
            CalendarCell *cell = board->cell(lane.technician, day);
            QStringList keys;
            for (int row = 0; row < cell->count(); ++row)
                keys << cell->item(row)->data(Qt::UserRole).toString();
            if (!keys.isEmpty())
                cells << QStringLiteral("%1 %2: %3").arg(lane.name, day.toString("dd.MM."), keys.join(' '));
        }
    }
    return cells;
}

// Another workstation that stores a change of visit 101 at each transaction start of every
// other connection (from the start-th on, once switched on by switchOnElsewhere): whatever a
// unit of work read, the row has changed again before the next unit. The change is the
// update's assignments, where :n is the count of starts so far (G_ELSEWHERE).
void changeElsewhereAtEachStart(TestDatabase &db, const QString &assignments, int start)
{
    const qint64 self = db.scalar("select current_connection from rdb$database").toLongLong();
    db.exec("create sequence G_ELSEWHERE_ON");
    db.exec("create sequence G_ELSEWHERE");
    db.exec(QStringLiteral("create trigger T_ELSEWHERE on transaction start as "
                           "declare variable n bigint; declare variable guard integer; "
                           "begin "
                           "  if (current_connection <> %1 and gen_id(G_ELSEWHERE_ON, 0) = 1"
                           "      and rdb$get_context('USER_SESSION', 'URSA_ELSEWHERE') is null) then "
                           "  begin "
                           "    guard = rdb$set_context('USER_SESSION', 'URSA_ELSEWHERE', '1'); "
                           "    n = gen_id(G_ELSEWHERE, 1); "
                           "    if (n >= %2) then "
                           "      in autonomous transaction do "
                           "        update OPRAVY set %3 where MAININDEX = 101; "
                           "    guard = rdb$set_context('USER_SESSION', 'URSA_ELSEWHERE', null); "
                           "  end "
                           "end")
                .arg(self)
                .arg(start)
                .arg(assignments));
}

void switchOnElsewhere(TestDatabase &db)
{
    db.scalar("select gen_id(G_ELSEWHERE_ON, 1) from rdb$database");
}

TestDatabase &registered(TestDatabase &db)
{
    insertRegister(db);
    return db;
}

// The register, a workstation at an access level and its calendar, on the week of today.
struct CalendarFixture
{
    TestDatabase db;
    Workstation station{registered(db)};
    CalendarTab tab{station.session};

    explicit CalendarFixture(int level)
    {
        setLevel(station.session, level);
        station.session.state().plannedListReload = false;
        tab.setClock([] { return today; });
        tab.resize(1200, 600);
    }

    // Shows the tab as the main window does; onScreen also makes it the active window,
    // where the keyboard goes.
    bool show(bool onScreen)
    {
        if (onScreen) {
            tab.show();
            if (!QTest::qWaitForWindowActive(&tab))
                return false;
        }
        tab.showCurrent();
        return true;
    }
};

CalendarCell *focusedCell()
{
    return qobject_cast<CalendarCell *>(QApplication::focusWidget());
}

// Presses a key in the cell with the focus, once one has it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTRY_VERIFY(focusedCell());
    QTest::keyClick(focusedCell(), key, modifiers);
}

// Drops the visit on a cell as a mouse drag from its own cell ends.
void drop(CalendarCell *target, int key, const QDate &from)
{
    QMimeData data;
    data.setData(CalendarCell::mimeType(), QStringLiteral("%1 %2").arg(key).arg(from.toJulianDay()).toLatin1());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    QDropEvent event(QPointF(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &event);
}

// The stored date of a row, "dd.mm.yyyy".
QString storedDate(TestDatabase &db, int key)
{
    return storedRow(db, key).section(' ', 0, 0);
}

QLabel *legendEntry(QWidget *tab, const QString &text)
{
    for (QLabel *label : child<QWidget>(tab, "KalendarLegenda")->findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

} // namespace

class TestCalendar : public QObject
{
    Q_OBJECT

private slots:
    void periods_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDate>("next");
        QTest::addColumn<QDate>("previous");
        const int week = int(CalendarSpan::Week);
        const int month = int(CalendarSpan::Month);
        QTest::newRow("week from a Wednesday")
            << week << d("16.12.2026") << d("14.12.2026") << d("20.12.2026") << "51. týden: 14.12.2026 – 20.12.2026"
            << d("23.12.2026") << d("09.12.2026");
        QTest::newRow("week from its Sunday")
            << week << d("20.12.2026") << d("14.12.2026") << d("20.12.2026") << "51. týden: 14.12.2026 – 20.12.2026"
            << d("27.12.2026") << d("13.12.2026");
        QTest::newRow("week across the new year")
            << week << d("31.12.2026") << d("28.12.2026") << d("03.01.2027") << "53. týden: 28.12.2026 – 03.01.2027"
            << d("07.01.2027") << d("24.12.2026");
        QTest::newRow("leap February") << month << d("15.02.2028") << d("01.02.2028") << d("29.02.2028") << "únor 2028"
                                       << d("15.03.2028") << d("15.01.2028");
        QTest::newRow("month from its last day keeps the end of shorter months")
            << month << d("31.01.2026") << d("01.01.2026") << d("31.01.2026") << "leden 2026" << d("28.02.2026")
            << d("31.12.2025");
    }

    void periods()
    {
        QFETCH(int, span);
        QFETCH(QDate, day);
        const auto kind = CalendarSpan(span);
        const CalendarPeriod period = calendarPeriod(kind, day);
        QTEST(period.first, "first");
        QTEST(period.last, "last");
        QTEST(calendarPeriodTitle(kind, period), "title");
        QTEST(stepCalendar(kind, day, 1), "next");
        QTEST(stepCalendar(kind, day, -1), "previous");
        QVERIFY(period.contains(day));
    }

    void viewsAndFilters_data()
    {
        QTest::addColumn<int>("technician");
        QTest::addColumn<int>("zone");
        QTest::addColumn<QStringList>("lanes");
        QTest::addColumn<QList<int>>("visits");
        QTest::newRow("everything") << -1 << -1 << QStringList{"neurčen", "Dvořák", "Novák", "Starý"}
                                    << QList<int>{101, 102, 103, 104};
        QTest::newRow("zone Brno") << -1 << 1 << QStringList{"neurčen", "Dvořák", "Novák", "Starý"}
                                   << QList<int>{101, 103};
        QTest::newRow("one technician") << 1 << -1 << QStringList{"Novák"} << QList<int>{102};
        QTest::newRow("nobody's visits") << 0 << -1 << QStringList{"neurčen"} << QList<int>{101};
        QTest::newRow("a technician out of use with no visit in the zone")
            << -1 << 2 << QStringList{"neurčen", "Dvořák", "Novák"} << QList<int>{102, 104};
    }

    // One query with the week's dates bound: planned rows of those days only, a lane for
    // "neurčen", every technician in use and one out of use while he still has a visit.
    void viewsAndFilters()
    {
        CalendarFixture f(1);
        QFETCH(int, technician);
        QFETCH(int, zone);
        auto &t = f.station.session.tMain();
        t.start();
        const CalendarView view = readCalendarView(t, calendarPeriod(CalendarSpan::Week, today), {technician, zone});
        t.commit();
        QStringList lanes;
        for (const CalendarLane &lane : view.lanes)
            lanes << lane.name;
        QList<int> visits;
        for (const CalendarVisit &visit : view.visits)
            visits << visit.key;
        QTEST(lanes, "lanes");
        QTEST(visits, "visits");
    }

    // Each visit says object, system type and customer to a screen reader, in the planned
    // list's colours, contracts in bold.
    void visitsReadAndColouredLikeTheList()
    {
        CalendarFixture f(1);
        QVERIFY(f.show(false));
        CalendarBoard *board = f.tab.board();
        QCOMPARE(shownCells(board),
                 (QStringList{"neurčen 14.12.: 101", "Dvořák 20.12.: 104", "Novák 16.12.: 102", "Starý 18.12.: 103"}));
        const auto item = [board](int technician, const char *day) { return board->cell(technician, d(day))->item(0); };
        QCOMPARE(item(1, "16.12.2026")->data(Qt::AccessibleTextRole).toString(), "Dílna, Zabezpečovací, Alfa");
        QCOMPARE(item(0, "14.12.2026")->foreground().color(), QColor(Qt::red));
        QCOMPARE(item(1, "16.12.2026")->foreground().color(), QColor(Qt::blue));
        QCOMPARE(item(3, "18.12.2026")->foreground().color(), QColor(0, 175, 0));
        QVERIFY(item(1, "16.12.2026")->font().bold());
        QVERIFY(!item(0, "14.12.2026")->font().bold());
        QCOMPARE(board->cell(2, d("20.12.2026"))->accessibleName(), "Dvořák, neděle 20.12.2026");
        QCOMPARE(child<QLabel>(&f.tab, "LabelKalendarObdobi")->text(), "51. týden: 14.12.2026 – 20.12.2026");

        // The month reads its own days in one view; the pickers narrow it.
        f.tab.setSpan(CalendarSpan::Month);
        QCOMPARE(board->view().period.dayCount(), 31);
        QCOMPARE(board->view().visits.size(), 6);
        auto *zone = child<QComboBox>(&f.tab, "cbKalendarPasmo");
        zone->setCurrentIndex(zone->findData(2));
        QCOMPARE(board->view().visits.size(), 2);
        QCOMPARE(child<QLabel>(&f.tab, "LabelKalendarPocet")->text(), "Naplánovaných kontrol v období: 2");
    }

    void dropping_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("technician"); // the lane dropped on
        QTest::addColumn<QDate>("day");      // the day dropped on
        QTest::addColumn<QString>("stored"); // visit 101 afterwards
        QTest::addColumn<QStringList>("messages");
        const QString unchanged = "14.12.2026 0 1 900 klíč u vrátného";
        QTest::newRow("level 1 to another day and technician")
            << 1 << 2 << d("17.12.2026") << "17.12.2026 2 1 900 klíč u vrátného" << QStringList{};
        QTest::newRow("level 0 to another technician")
            << 0 << 1 << d("14.12.2026") << "14.12.2026 1 1 900 klíč u vrátného" << QStringList{};
        QTest::newRow("level 2 to another day") << 2 << 2 << d("17.12.2026") << unchanged << QStringList{};
        QTest::newRow("level 2 to another technician of the day")
            << 2 << 1 << d("14.12.2026") << "14.12.2026 1 1 900 klíč u vrátného" << QStringList{};
        QTest::newRow("level 3 reads only") << 3 << 2 << d("17.12.2026") << unchanged << QStringList{};
        QTest::newRow("level 4 reads only") << 4 << 1 << d("14.12.2026") << unchanged << QStringList{};
    }

    // A drop makes the editing dialog's change under its rules; a refused one changes nothing
    // and the board still shows the visit where it was. The planned list shows what was stored.
    void dropping()
    {
        QFETCH(int, level);
        QFETCH(int, technician);
        QFETCH(QDate, day);
        QFETCH(QString, stored);
        CalendarFixture f(level);
        InspectionListTab *list = createInspectionListTab(f.station.session, InspectionListMode::Planned);
        const std::unique_ptr<QWidget> listOwner(list);
        list->ObnovitSeznamKontrol(0);
        QVERIFY(f.show(true));
        CalendarCell *target = f.tab.board()->cell(technician, day);
        QCOMPARE(target->acceptDrops(), !accessRules(level).readOnly);

        drop(target, 101, d("14.12.2026"));
        QTRY_COMPARE(storedRow(f.db, 101), stored);
        QTest::qWait(20); // a refused drop has had its chance to change something
        QCOMPARE(storedRow(f.db, 101), stored);
        QTEST(f.station.messages.texts(), "messages");

        const QStringList parts = stored.split(' ');
        const QString shownDay = d(qPrintable(parts.at(0))).toString("dd.MM.");
        const int shownTechnician = parts.at(1).toInt();
        const QString laneName = shownTechnician == 0 ? "neurčen" : shownTechnician == 1 ? "Novák" : "Dvořák";
        QVERIFY2(shownCells(f.tab.board()).join('|').contains(QStringLiteral("%1 %2: 101").arg(laneName, shownDay)),
                 qPrintable(shownCells(f.tab.board()).join('|')));

        const bool moved = stored != "14.12.2026 0 1 900 klíč u vrátného";
        QCOMPARE(f.station.session.state().plannedListReload, moved);
        list->reloadIfFlagged();
        MemoryTable &rows = *list->table();
        const int row = listRowOfKey(rows, 101);
        QVERIFY(row >= 0);
        QCOMPARE(dateText(rows.value(row, "DATUM").toDate()), parts.at(0));
        QCOMPARE(rows.value(row, "PRACOVNIK").toString(), laneName);
    }

    // The keyboard walks days and lanes and moves the current visit with Ctrl+arrows;
    // PgDn shows the next week; Enter opens the editing dialog on the visit.
    void keyboard()
    {
        CalendarFixture f(1);
        QVERIFY(f.show(true));
        CalendarBoard *board = f.tab.board();
        QVERIFY(board->selectVisit(102, true));
        QCOMPARE(board->currentVisitKey(), 102);

        press(Qt::Key_Right, Qt::ControlModifier);
        QTRY_COMPARE(storedRow(f.db, 102), "17.12.2026 1 1 900 ");
        QTRY_COMPARE(board->currentVisitKey(), 102);
        press(Qt::Key_Up, Qt::ControlModifier);
        QTRY_COMPARE(storedRow(f.db, 102), "17.12.2026 2 1 900 "); // Dvořák's lane is above Novák's
        QTRY_COMPARE(board->currentVisitKey(), 102);

        // Plain arrows only move the focus.
        press(Qt::Key_Left);
        CalendarCell *focused = focusedCell();
        QVERIFY(focused);
        QCOMPARE(focused->day(), d("16.12.2026"));
        QCOMPARE(focused->technician(), 2);
        QCOMPARE(storedRow(f.db, 102), "17.12.2026 2 1 900 ");

        QString caption;
        QString plannedDate;
        QTimer::singleShot(0, [&] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                caption = dialog->windowTitle();
                plannedDate = child<QLineEdit>(dialog, "edDatumPlan")->text();
                qobject_cast<QDialog *>(dialog)->reject();
            }
        });
        QVERIFY(board->selectVisit(104, true));
        press(Qt::Key_Return);
        QCOMPARE(caption, "Editace naplánované kontroly");
        QCOMPARE(plannedDate, "20.12.2026");

        f.tab.activateWindow(); // the offscreen platform leaves no window active after a dialog
        QVERIFY(QTest::qWaitForWindowActive(&f.tab));
        QCOMPARE(focusedCell()->currentKey(), 104);
        press(Qt::Key_PageDown);
        QCOMPARE(f.tab.board()->view().period.first, d("21.12.2026"));
        QCOMPARE(shownCells(f.tab.board()), QStringList{"Novák 21.12.: 106"});

        // F5 shows what another workstation planned meanwhile.
        f.db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, SLOUCITS, "
                  "HOTOVO) values (108, 200, '2026-12-22', 2, 1, 900, 0, 0, 0, 0)");
        press(Qt::Key_F5);
        QCOMPARE(shownCells(f.tab.board()), (QStringList{"Dvořák 22.12.: 108", "Novák 21.12.: 106"}));
    }

    // The levels whose editing dialog locks the planned date cannot move a visit to another
    // day by the keyboard either; they are told why.
    void keyboardKeepsTheDateOfLevel2()
    {
        CalendarFixture f(2);
        QVERIFY(f.show(true));
        QVERIFY(f.tab.board()->selectVisit(101, true));
        press(Qt::Key_Right, Qt::ControlModifier);
        QTRY_COMPARE(f.station.messages.texts(),
                     QStringList{"Na vaší úrovni přístupu nelze měnit datum plánované kontroly, jen pracovníka."});
        QCOMPARE(storedRow(f.db, 101), "14.12.2026 0 1 900 klíč u vrátného");
        QVERIFY(!f.station.session.state().plannedListReload);
    }

    // A visit performed or deleted on another workstation meanwhile is not moved.
    void changedElsewhere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("performed") << "update OPRAVY set HOTOVO = 1, DATUMP = '2026-12-15' where MAININDEX = 101"
                                   << "14.12.2026 0 1 900 klíč u vrátného"
                                   << "Kontrola již byla mezitím provedena, v kalendáři ji nelze přesunout.";
        QTest::newRow("deleted") << "delete from OPRAVY where MAININDEX = 101"
                                 << ""
                                 << "Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na jiné pracovní "
                                    "stanici.";
    }

    void changedElsewhere()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        CalendarFixture f(1);
        QVERIFY(f.show(false));
        f.db.exec(change);
        drop(f.tab.board()->cell(1, d("15.12.2026")), 101, d("14.12.2026"));
        QTRY_COMPARE(f.station.messages.texts(), QStringList{message});
        QTEST(storedRow(f.db, 101), "stored");
        QTRY_VERIFY(!shownCells(f.tab.board()).join('|').contains("101"));
    }

    // A move writes the date and the technician alone, in one unit with the row locked and
    // read again: what another workstation stored after the calendar (or the move itself)
    // read the visit stays, and a visit performed meanwhile is not moved.
    void moveKeepsTheOtherWorkstationsValues_data()
    {
        QTest::addColumn<QString>("elsewhere"); // what the other workstation stores
        QTest::addColumn<int>("start");         // from which transaction start of the move on
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("note and price, again and again")
            << "POZN = 'jinde ' || :n, CENA = 1000 + :n" << 1 << true << QStringList();
        QTest::newRow("recorded as performed after the move read the visit")
            << "HOTOVO = 1, DATUMP = '2026-12-15', POZN = 'provedeno jinde'" << 2 << false
            << QStringList{"Kontrola již byla mezitím provedena, v kalendáři ji nelze přesunout."};
    }

    void moveKeepsTheOtherWorkstationsValues()
    {
        QFETCH(QString, elsewhere);
        QFETCH(int, start);
        QFETCH(bool, moved);
        QFETCH(QStringList, messages);

        TestDatabase db;
        insertRegister(db);
        changeElsewhereAtEachStart(db, elsewhere, start);
        Workstation station(db);
        setLevel(station.session, 1);
        switchOnElsewhere(db);

        const WorkOutcome outcome = moveCalendarVisit(station.session, 101, d("15.12.2026"), 1);

        QCOMPARE(outcome, moved ? WorkOutcome::Written : WorkOutcome::Refused);
        QCOMPARE(station.messages.texts(), messages);
        const qint64 starts = db.scalar("select gen_id(G_ELSEWHERE, 0) from rdb$database").toLongLong();
        QVERIFY(starts >= start); // the other workstation did change the row meanwhile
        if (moved) {
            QCOMPARE(storedRow(db, 101), QStringLiteral("15.12.2026 1 1 %1 jinde %2").arg(1000 + starts).arg(starts));
        } else {
            QCOMPARE(storedRow(db, 101), "14.12.2026 0 1 900 provedeno jinde");
            QCOMPARE(db.scalar("select HOTOVO from OPRAVY where MAININDEX = 101").toInt(), 1);
            QCOMPARE(db.scalar("select DATUMP from OPRAVY where MAININDEX = 101").toDate(), d("15.12.2026"));
        }
        QVERIFY(!station.session.tMain().isActive());
    }

    // The keyboard's cell shows that it has the focus, an empty day too, and the cell it
    // came from shows no chosen visit any more; back there the visit is chosen again.
    void focusShowsOnTheCell()
    {
        CalendarFixture f(1);
        QVERIFY(f.show(true));
        CalendarBoard *board = f.tab.board();
        CalendarCell *visitCell = board->cell(1, d("16.12.2026"));
        CalendarCell *empty = board->cell(1, d("17.12.2026"));
        QCOMPARE(empty->count(), 0);
        const QImage unfocused = empty->grab().toImage();
        QVERIFY(board->selectVisit(102, true));
        QTRY_COMPARE(focusedCell(), visitCell);
        QCOMPARE(visitCell->selectedItems().size(), 1);

        press(Qt::Key_Right);
        QTRY_COMPARE(focusedCell(), empty);
        QVERIFY(visitCell->selectedItems().isEmpty());
        QVERIFY(empty->grab().toImage() != unfocused);

        press(Qt::Key_Left);
        QTRY_COMPARE(focusedCell(), visitCell);
        QCOMPARE(visitCell->selectedItems().size(), 1);
        QCOMPARE(board->currentVisitKey(), 102);
        QVERIFY(empty->grab().toImage() == unfocused);
    }

    // Weekends and public holidays are shaded in the legend's shades; a holiday's name is
    // in its heading, its tooltip and what a screen reader reads of the heading and cells.
    void weekendsAndHolidaysMarked()
    {
        CalendarFixture f(1);
        QVERIFY(f.show(false));
        f.tab.showDay(d("23.12.2026"));
        CalendarBoard *board = f.tab.board();
        auto *christmasEve = child<QLabel>(board, "KalendarHlavicka_20261224");
        QCOMPARE(christmasEve->text(), "čt 24.12.\nŠtědrý den");
        QCOMPARE(christmasEve->accessibleName(), "čtvrtek 24.12.2026, Štědrý den");
        QCOMPARE(christmasEve->toolTip(), "čtvrtek 24.12.2026, Štědrý den");
        QCOMPARE(board->cell(1, d("24.12.2026"))->accessibleName(), "Novák, čtvrtek 24.12.2026, Štědrý den");
        QCOMPARE(board->cell(1, d("27.12.2026"))->accessibleName(), "Novák, neděle 27.12.2026");
        QCOMPARE(child<QLabel>(board, "KalendarHlavicka_20261222")->accessibleName(), "úterý 22.12.2026");

        const auto base = [board](const char *day) { return board->cell(1, d(day))->palette().color(QPalette::Base); };
        const QColor holiday = legendEntry(&f.tab, "státní svátek")->palette().color(QPalette::Window);
        const QColor weekend = legendEntry(&f.tab, "víkend")->palette().color(QPalette::Window);
        QVERIFY(holiday != weekend);
        QCOMPARE(base("24.12.2026"), holiday);
        QCOMPARE(base("26.12.2026"), holiday); // a holiday on a Saturday
        QCOMPARE(base("27.12.2026"), weekend);
        QVERIFY(base("22.12.2026") != holiday && base("22.12.2026") != weekend);
        QCOMPARE(child<QLabel>(board, "KalendarHlavicka_20261227")->palette().color(QPalette::Window), weekend);
    }

    // A visit goes onto a weekend day, or a holiday while planning moves dates off them, only
    // after "Ano"; by a drop and by Ctrl+arrows alike.
    void dayOffAsks_data()
    {
        QTest::addColumn<bool>("holidays"); // URSACFG.SVATKY
        QTest::addColumn<QDate>("week");    // a day of the week shown
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("days"); // Ctrl+Right presses; 0: dropped on `to`
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<QString>("stored");
        const QString saturday = "Kontrolu přesouváte na víkend (sobota 19.12.2026). Přesto ji přesunout?";
        const int no = int(Messages::Answer::No);
        const int yes = int(Messages::Answer::Yes);
        QTest::newRow("drop on a Saturday, Ne") << false << today << 101 << 0 << d("19.12.2026") << no << "14.12.2026";
        QTest::newRow("drop on a Saturday, Ano")
            << false << today << 101 << 0 << d("19.12.2026") << yes << "19.12.2026";
        QTest::newRow("Ctrl+Right onto a Saturday, Ne")
            << false << today << 103 << 1 << d("19.12.2026") << no << "18.12.2026";
        QTest::newRow("Ctrl+Right onto a Saturday, Ano")
            << false << today << 103 << 1 << d("19.12.2026") << yes << "19.12.2026";
        QTest::newRow("drop on Christmas Eve, holidays avoided, Ne")
            << true << d("23.12.2026") << 106 << 0 << d("24.12.2026") << no << "21.12.2026";
        QTest::newRow("Ctrl+Right onto Christmas Eve, holidays avoided, Ano")
            << true << d("23.12.2026") << 106 << 3 << d("24.12.2026") << yes << "24.12.2026";
        QTest::newRow("drop on Christmas Eve, holidays not avoided")
            << false << d("23.12.2026") << 106 << 0 << d("24.12.2026") << -1 << "24.12.2026";
        QTest::newRow("a working day asks nothing")
            << true << today << 101 << 0 << d("15.12.2026") << -1 << "15.12.2026";
    }

    void dayOffAsks()
    {
        QFETCH(bool, holidays);
        QFETCH(QDate, week);
        QFETCH(int, key);
        QFETCH(int, days);
        QFETCH(QDate, to);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        CalendarFixture f(1);
        f.db.exec("update URSACFG set SVATKY = ? where MAININDEX = 1", {holidays ? 1 : 0});
        QVERIFY(f.show(true));
        f.tab.showDay(week);
        CalendarBoard *board = f.tab.board();
        const QString before = storedDate(f.db, key);
        if (answer >= 0)
            f.station.messages.answerNext(Messages::Answer(answer));
        const int technician = board->view()
                                   .visits
                                   .at([&] {
                                       for (int i = 0; i < board->view().visits.size(); ++i) {
                                           if (board->view().visits.at(i).key == key)
                                               return i;
                                       }
                                       return -1;
                                   }())
                                   .technician;
        if (days == 0) {
            drop(board->cell(technician, to), key, d(qPrintable(before)));
        } else {
            QVERIFY(board->selectVisit(key, true));
            for (int i = 0; i < days; ++i)
                press(Qt::Key_Right, Qt::ControlModifier);
        }
        QTRY_COMPARE(storedDate(f.db, key), stored);
        QTest::qWait(20);
        QCOMPARE(storedDate(f.db, key), stored);
        QStringList questions;
        for (const ScriptedMessages::Shown &shown : f.station.messages.shown()) {
            QCOMPARE(shown.kind, QString("question"));
            QCOMPARE(shown.title, QString("Kalendář"));
            questions << shown.text;
        }
        const QString holidayQuestion =
            "Kontrolu přesouváte na státní svátek (čtvrtek 24.12.2026, Štědrý den). Přesto ji přesunout?";
        const QString weekendQuestion = "Kontrolu přesouváte na víkend (sobota 19.12.2026). Přesto ji přesunout?";
        QCOMPARE(questions, answer < 0 ? QStringList{} : QStringList{holidays ? holidayQuestion : weekendQuestion});
        // The keyboard stays on the visit, moved or not.
        if (days > 0)
            QTRY_COMPARE(board->currentVisitKey(), key);
    }

    // Ctrl+Right pressed four times faster than the moves are written moves the visit four
    // days: sent at once by the keyboard, or four key events waiting in the queue together.
    void keysFasterThanTheMoves_data()
    {
        QTest::addColumn<bool>("posted");
        QTest::newRow("four presses at once") << false;
        QTest::newRow("four key events queued") << true;
    }

    void keysFasterThanTheMoves()
    {
        QFETCH(bool, posted);
        CalendarFixture f(1);
        QVERIFY(f.show(true));
        CalendarBoard *board = f.tab.board();
        QVERIFY(board->selectVisit(101, true));
        QTRY_VERIFY(focusedCell());
        CalendarCell *cell = focusedCell();
        for (int i = 0; i < 4; ++i) {
            if (posted)
                QCoreApplication::postEvent(cell, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier));
            else
                QTest::keyClick(cell, Qt::Key_Right, Qt::ControlModifier);
        }
        QTRY_COMPARE(storedRow(f.db, 101), "18.12.2026 0 1 900 klíč u vrátného");
        QTest::qWait(20);
        QCOMPARE(storedRow(f.db, 101), "18.12.2026 0 1 900 klíč u vrátného");
        QVERIFY(f.station.messages.texts().isEmpty());
        QTRY_COMPARE(board->currentVisitKey(), 101);
        QCOMPARE(focusedCell()->day(), d("18.12.2026"));
    }

    // A visit shows its system type by its abbreviation; a month stands in weeks (Monday to
    // Sunday), its days wide enough for the type and the object where the window has room;
    // the legend's due colours are the visits' own.
    void visitTextsAndLegend()
    {
        CalendarFixture f(1);
        f.db.exec("update OBJEKTY set NAZEV = 'Kancelář Vinohrady' where MAININDEX = 11");
        QVERIFY(f.show(true));
        CalendarBoard *board = f.tab.board();
        QCOMPARE(board->cell(1, today)->item(0)->text(), "Kancelář Vinohrady\nEZS · Galaxy\nAlfa");

        f.tab.resize(1700, 600); // room for a week of the month at the width its visits need
        QTest::qWait(20);
        f.tab.setSpan(CalendarSpan::Month);
        CalendarCell *cell = board->cell(1, today);
        QListWidgetItem *visit = cell->item(0);
        QCOMPARE(visit->text(), "EZS · Kancelář Vinohrady");
        QCOMPARE(visit->data(Qt::AccessibleTextRole).toString(), "Kancelář Vinohrady, Zabezpečovací, Alfa");
        // Laid out once the tab has handled its events.
        QTRY_VERIFY2(cell->visualItemRect(visit).width() >= cell->fontMetrics().horizontalAdvance(visit->text()) + 8,
                     qPrintable(QString::number(cell->visualItemRect(visit).width())));

        // The month stands in weeks, one under another: a Monday under the Monday before it.
        const QWidget *monday = board->cell(1, d("07.12.2026"));
        const QWidget *nextMonday = board->cell(1, d("14.12.2026"));
        QCOMPARE(nextMonday->x(), monday->x());
        QVERIFY(nextMonday->y() > monday->y() + monday->height());

        const struct
        {
            const char *text;
            int daysAhead;
        } due[] = {{"po termínu", -1}, {"dnes", 0}, {"do týdne", 6}, {"později", 7}};
        for (const auto &entry : due) {
            QLabel *label = legendEntry(&f.tab, entry.text);
            QVERIFY2(label, entry.text);
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     dueDateColour(today.addDays(entry.daysAhead), today));
        }
        QCOMPARE(legendEntry(&f.tab, "dnešní den")->palette().color(QPalette::Window),
                 board->cell(1, today)->palette().color(QPalette::Base));
        QVERIFY(legendEntry(&f.tab, "tučně: smlouva")->font().bold());
    }
};

QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
