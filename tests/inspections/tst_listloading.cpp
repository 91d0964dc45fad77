// A long inspection list: it opens on its last rows at once, reads the keys of all its rows
// on a thread of its own, and reads the rows' fields only when they are shown.

#include "app/asidereading.h"
#include "app/session.h"
#include "data/memorytable.h"
#include "inspections/inspectionedit.h"
#include "inspections/inspectionlist.h"
#include "inspections/inspectionlistbuttons.h"
#include "inspections/inspectionlisttab.h"
#include "inspections/revenue.h"
#include "planningfixture.h"
#include "platform/db/money.h"
#include "platform/db/statement.h"
#include "reports/reportdata.h"
#include "support/testdatabase.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <future>

using namespace ursa;
using fixture::Workstation;

namespace {

constexpr int days = 750; // two rows a day, from today back

// Objects "Alfa" (installed system 100) and "Beta" (200); on every day from today back one
// performed inspection of each, Beta's with the lower key, so the list's order (date, then
// object) differs from the keys' order. Prices 0.01, 0.02 ... in haléře of the key.
void insertHistory(TestDatabase &db)
{
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (1, 'Zákazník', 1)");
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Brno', 'BR')");
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací', 'EZS')");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (1, 'Galaxy', 1, 1)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, PASMO, ZAKAZNIK, ENABLED, TYP) values (10, 'Alfa', 1, 1, 1, 0)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, PASMO, ZAKAZNIK, ENABLED, TYP) values (20, 'Beta', 1, 1, 1, 0)");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (100, 10, 1)");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (200, 20, 1)");
    db.exec(QStringLiteral("execute block as declare i int = 0; begin while (i < %1) do begin "
                           "insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, HOTOVO) values "
                           "(10000 + 2 * :i + 1, 100, dateadd(-:i day to date '%2'), "
                           "dateadd(-:i day to date '%2'), 0, 3, (10000 + 2 * :i + 1) / 100.00, 1); "
                           "insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, HOTOVO) values "
                           "(10000 + 2 * :i, 200, dateadd(-:i day to date '%2'), "
                           "dateadd(-:i day to date '%2'), 0, 3, (10000 + 2 * :i) / 100.00, 1); "
                           "i = i + 1; end end")
                .arg(days)
                .arg(QDate::currentDate().toString(Qt::ISODate)));
}

// The key of a list row: the oldest day first, Alfa before Beta on each day.
int expectedKey(int row)
{
    const int daysBack = days - 1 - row / 2;
    return row % 2 == 0 ? 10000 + 2 * daysBack + 1 : 10000 + 2 * daysBack;
}

// The history (inserted before the workstation opens) and its performed list.
struct History
{
    TestDatabase db;
    Workstation w{(insertHistory(db), db)};
    InspectionListTab tab{w.session, InspectionListMode::Performed};
};

bool waitForWholeList(InspectionListTab &tab)
{
    return QTest::qWaitFor([&] { return !tab.isLoading(); }, 60000);
}

} // namespace

class TestListLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }

    void opensOnTheLastRowsAndReadsTheRestAside_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<int>("firstAtMost");
        // Unfiltered, the list reads about as many keys as it shows (the latest day from
        // which the table holds 200 rows: 100 days of two rows), not a whole step of days.
        QTest::newRow("unfiltered") << -1 << 202;
        // Alfa alone: half of those rows pass, so the list goes on to a wider step.
        QTest::newRow("one object") << 10 << 2 * days - 1;
    }

    void opensOnTheLastRowsAndReadsTheRestAside()
    {
        QFETCH(int, object);
        QFETCH(int, firstAtMost);
        History h;
        auto &[db, w, tab] = h;
        FiltrKontrol filter = FiltrKontrol::unfiltered(InspectionListMode::Performed);
        filter.object = object;
        tab.setFilter(filter);
        const int rowsInList = object == -1 ? 2 * days : days;
        // The list's row of a key in the whole list of the filter.
        const auto keyOfRow = [&](int row) { return object == -1 ? expectedKey(row) : expectedKey(2 * row); };
        MemoryTable &list = *tab.table();
        tab.ObnovitSeznamKontrol(0);

        // At once: the last rows, the newest current, the rest on its way.
        QVERIFY(tab.isLoading());
        const int shownFirst = list.size();
        QVERIFY2(shownFirst >= 200 && shownFirst <= firstAtMost && shownFirst < rowsInList,
                 qPrintable(QString::number(shownFirst)));
        QCOMPARE(list.currentRow(), shownFirst - 1);
        for (int row = 0; row < shownFirst; ++row)
            QCOMPARE(list.keyOf(row), keyOfRow(rowsInList - shownFirst + row));
        auto *count = tab.findChild<QLabel *>("LabelPocetP");
        QVERIFY(count);
        QVERIFY(count->text().contains("načítají se další"));

        QVERIFY(waitForWholeList(tab));
        QCOMPARE(list.size(), rowsInList);
        QCOMPARE(list.currentRow(), rowsInList - 1);
        QCOMPARE(tab.grid()->currentIndex().row(), rowsInList - 1);
        for (int row = 0; row < rowsInList; ++row)
            QCOMPARE(list.keyOf(row), keyOfRow(row));
        QCOMPARE(list.value(0, "DATUMP").toDate(), QDate::currentDate().addDays(-(days - 1)));
        QCOMPARE(list.value(0, "OBJEKT").toString(), QString("Alfa"));
        QCOMPARE(list.value(1, "OBJEKT").toString(), QString(object == -1 ? "Beta" : "Alfa"));
        QCOMPARE(count->text(), QStringLiteral("Počet záznamů: %1").arg(QLocale().toString(rowsInList)));
        QVERIFY(w.messages.shown().isEmpty());
    }

    // A reload that is to select a row older than the last ones selects it once it is read.
    void selectsAnOlderRowWhenTheWholeListIsRead()
    {
        History h;
        auto &[db, w, tab] = h;
        const int older = expectedKey(10);
        tab.ObnovitSeznamKontrol(older);
        QVERIFY(waitForWholeList(tab));
        QCOMPARE(tab.table()->currentRow(), 10);
        QCOMPARE(tab.table()->current("MAININDEX").toInt(), older);

        // An edited row is found in the list by its key, without reading the whole list.
        QCOMPARE(listRowOfKey(*tab.table(), expectedKey(700)), 700);
        QCOMPARE(listRowOfKey(*tab.table(), 1), -1);
        int read = 0;
        for (int row = 0; row < tab.table()->size(); ++row)
            read += tab.table()->isRead(row) ? 1 : 0;
        QVERIFY2(read <= 300, qPrintable(QString::number(read)));
    }

    // Rows deleted on another workstation after the keys were read show their key only; the
    // next reload drops them.
    void rowsDeletedMeanwhileAreEmptyUntilTheReload()
    {
        History h;
        auto &[db, w, tab] = h;
        tab.ObnovitSeznamKontrol(0);
        QVERIFY(waitForWholeList(tab));
        db.exec("delete from OPRAVY where MAININDEX = ?", {expectedKey(0)});
        QVERIFY(tab.table()->value(0, "DATUMP").isNull());
        QCOMPARE(tab.table()->keyOf(0), expectedKey(0));
        QCOMPARE(tab.table()->value(1, "OBJEKT").toString(), QString("Beta"));

        tab.ObnovitSeznamKontrol(0);
        QVERIFY(waitForWholeList(tab));
        QCOMPARE(tab.table()->size(), 2 * days - 1);
        QCOMPARE(tab.table()->keyOf(0), expectedKey(1));
        QVERIFY(w.messages.shown().isEmpty());
    }

    // A report passes over the whole list a page at a time and the list keeps only the rows
    // it read for its grid; selected rows print in list order.
    void aReportReadsTheListWithoutKeepingIt()
    {
        History h;
        auto &[db, w, tab] = h;
        tab.ObnovitSeznamKontrol(0);
        QVERIFY(waitForWholeList(tab));
        const MemoryTable &list = *tab.table();

        const MemoryTableRows all(list);
        QCOMPARE(all.rowCount(), 2 * days);
        for (int row = 0; row < 2 * days; ++row)
            QCOMPARE(all.text(row, "MAININDEX"), QString::number(expectedKey(row)));
        QCOMPARE(all.text(0, "OBJEKT"), QString("Alfa"));
        QCOMPARE(all.text(1, "DATUMP"), QDate::currentDate().addDays(-(days - 1)).toString("dd.MM.yyyy"));
        QCOMPARE(all.text(2 * days - 1, "CENA"), QString("100,00")); // key 10000, today's Beta
        int kept = 0;
        for (int row = 0; row < list.size(); ++row)
            kept += list.isRead(row) ? 1 : 0;
        QVERIFY2(kept <= 200, qPrintable(QString::number(kept)));

        const MemoryTableRows chosen(list, {900, 3});
        QCOMPARE(chosen.rowCount(), 2);
        QCOMPARE(chosen.text(0, "MAININDEX"), QString::number(expectedKey(3)));
        QCOMPARE(chosen.text(1, "MAININDEX"), QString::number(expectedKey(900)));
    }

    // "Tržby" of a whole list: the database's sum over the list's filter, exact to the haléř
    // and equal to the sum of the list's rows.
    void revenueOfTheWholeListIsTheDatabaseSum()
    {
        History h;
        auto &[db, w, tab] = h;
        tab.ObnovitSeznamKontrol(0);
        QVERIFY(waitForWholeList(tab));
        qint64 halere = 0;
        for (int key = 10000; key < 10000 + 2 * days; ++key)
            halere += key;
        const Money expected = Money::fromHalere(halere);
        QCOMPARE(listRevenue(w.session.tMain(), tab.listFilter()), expected);
        QCOMPARE(revenueOf(*tab.table(), {}), expected);

        FiltrKontrol filter = tab.listFilter();
        filter.dateFrom = QDate::currentDate().addDays(-1); // today and yesterday: four rows
        QCOMPARE(listRevenue(w.session.tMain(), filter), Money::fromHalere(10000 + 10001 + 10002 + 10003));
    }

    // "Tržby" over the whole list reads aside while the window answers: a filter chosen
    // meanwhile does not reach that reading, which sums the list it was pressed on.
    void revenueIsOfTheFilterItWasPressedOn()
    {
        History h;
        auto &[db, w, tab] = h;
        w.session.state().accessLevel = 0;
        InspectionListButtons buttons(w.session, &tab);
        const FiltrKontrol pressedOn = tab.listFilter();
        FiltrKontrol chosenMeanwhile = pressedOn;
        chosenMeanwhile.object = 10;
        const Money whole = listRevenue(w.session.tMain(), pressedOn);
        QVERIFY(whole != listRevenue(w.session.tMain(), chosenMeanwhile));

        // The reading waits until the window has taken the other filter.
        std::promise<void> changed;
        setAsideReadingStartHook([done = changed.get_future().share()] { done.wait_for(std::chrono::minutes(1)); });
        QTimer::singleShot(0, &tab, [&] {
            tab.setFilter(chosenMeanwhile);
            changed.set_value();
        });
        tab.findChild<QPushButton *>("Button24")->click();
        setAsideReadingStartHook({});
        QCOMPARE(w.messages.texts(), QStringList{revenueMessage(whole)});
    }

    // A failure of the list's readings keeps its kind across the thread of the whole list's
    // keys and the deferred message of the rows read for the grid: a held lock and a lost
    // connection are said as such (and after a lost one the session attaches again).
    void failuresKeepTheirKind_data()
    {
        QTest::addColumn<bool>("rowsForTheGrid");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<bool>("lost");
        QTest::newRow("keys of the whole list: a lock") << false << "Záznam právě mění jiná pracovní stanice" << false;
        QTest::newRow("rows for the grid: a lost connection") << true << "Spojení s databází bylo přerušeno" << true;
    }

    void failuresKeepTheirKind()
    {
        QFETCH(bool, rowsForTheGrid);
        QFETCH(QString, lead);
        QFETCH(bool, lost);
        History h;
        auto &[db, w, tab] = h;
        if (rowsForTheGrid) {
            tab.ObnovitSeznamKontrol(0);
            QVERIFY(waitForWholeList(tab));
            QVERIFY(!tab.table()->isRead(0));
            // The server ends tMain's attachment.
            db::Transaction &tMain = w.session.tMain();
            tMain.start();
            db::Statement own(tMain, "select current_connection from RDB$DATABASE");
            own.execute();
            const int attachment = own.integer(0);
            own.close();
            tMain.commit();
            db.exec("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?", {attachment});
            QVERIFY(tab.table()->value(0, "DATUMP").isNull());
        } else {
            // Every new attachment meets a row that its own transaction cannot update: the
            // thread of the whole list's keys fails as a workstation does on a held row.
            db.exec("create table ZAMEK (ID integer not null primary key, N integer)");
            db.exec("insert into ZAMEK values (1, 0)");
            db.exec("create trigger T_ZAMEK on connect as begin "
                    "in autonomous transaction do update ZAMEK set N = N + 1 where ID = 1; "
                    "update ZAMEK set N = N + 1 where ID = 1; end");
            tab.ObnovitSeznamKontrol(0);
            QVERIFY(waitForWholeList(tab));
        }
        QVERIFY(QTest::qWaitFor([&] { return !w.messages.shown().isEmpty(); }, 10000));
        QCOMPARE(w.messages.shown().size(), 1);
        QCOMPARE(w.messages.shown().first().kind, QString("error"));
        QVERIFY2(w.messages.shown().first().text.startsWith(lead), qPrintable(w.messages.shown().first().text));
        QCOMPARE(w.session.connectionLost(), lost);
        if (lost) {
            // The next use attaches again and reads.
            db::Transaction &tMain = w.session.tMain();
            QVERIFY(!w.session.connectionLost());
            tMain.start();
            db::Statement count(tMain, "select count(*) from OPRAVY");
            count.execute();
            QVERIFY(count.integer(0) > 0);
            count.close();
            tMain.commit();
        }
    }
};

QTEST_MAIN(TestListLoading)
#include "tst_listloading.moc"
