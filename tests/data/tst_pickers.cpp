// Pickers filled from the database and read by key.

#include "data/pickers.h"
#include "platform/db/dberror.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QtTest>

using namespace ursa;

// Each private slot runs as one test; every test that reads tables builds its own TestDatabase, so
// rows inserted in one test never reach another.
class TestPickers : public QObject
{
    Q_OBJECT

private slots:
    void fillersListRowsByText()
    {
        TestDatabase db;
        db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Černý', 1)");
        db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (2, 'Bílý', 1)");
        // Row 3 is disabled, so only a filter with a condition drops it; the plain filler lists
        // it.
        db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (3, 'Cihlář', 0)");

        QComboBox all;
        fillPicker(&all, db.transaction(), "PRAC", "PRACOVNIK");
        QCOMPARE(all.count(), 4); // the row 0 "neurčen" is listed too
        // The filler leaves the first item current, so a fresh picker always has a selection when
        // it has items.
        QCOMPARE(all.currentIndex(), 0);
        // Sorted by text, the four items are Bílý, Cihlář, Černý and the row 0 text, which here
        // sorts among the others after Č.
        QCOMPARE(all.itemText(1), QString("Cihlář"));
        QCOMPARE(all.itemText(2), QString("Černý")); // Czech order: C before Č

        QComboBox technicians;
        fillPickerWithUnassigned(&technicians, db.transaction(), "PRAC", "PRACOVNIK");
        // Still four: the unassigned row is moved to the front, not added a second time.
        QCOMPARE(technicians.count(), 4);
        QCOMPARE(technicians.itemText(0), QString("neurčen"));
        QCOMPARE(technicians.itemData(0).toInt(), 0);
        QCOMPARE(technicians.findText("neurčen"), 0); // and only once
        QCOMPARE(pickerItems(&technicians).last().text, QString("Černý"));

        QComboBox active;
        // The condition drops the disabled row 3 and the row with key 0, leaving Bílý (2) and
        // Černý (1); Bílý comes first and is selected, hence key 2.
        fillPickerWhere(&active, db.transaction(), "PRAC", "PRACOVNIK", "ENABLED=1 and MAININDEX>0");
        QCOMPARE(active.count(), 2);
        QCOMPARE(selectedKey(&active), 2);
    }

    void joinedFiller()
    {
        TestDatabase db;
        db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací', 'EZS')");
        db.exec(
            "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (1, 'Jablotron', 1, 1, 1, 0)");
        db.exec(
            "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (2, 'Galaxy', 1, 1, 1, 0)");
        db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (10, 5, 1)");
        db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (11, 6, 2)");
        QComboBox systems;
        // The text comes from SYSTEMY.NAZEV through SYSOBJ.SYSTEM, while the item data is the
        // SYSOBJ key; Galaxy sorts first and so carries 11, not its SYSTEMY key 2.
        fillJoinedPicker(&systems, db.transaction(), "SYSOBJ", "SYSTEM", "SYSTEMY", "NAZEV", QString());
        QCOMPARE(systems.count(), 2);
        QCOMPARE(systems.itemText(0), QString("Galaxy"));
        QCOMPARE(systems.itemData(0).toInt(), 11); // the key of the installed system
        fillJoinedPicker(&systems, db.transaction(), "SYSOBJ", "SYSTEM", "SYSTEMY", "NAZEV", "OBJEKT=5");
        // Refilling the same picker replaces its items: only the one row with OBJEKT=5 remains.
        QCOMPARE(systems.count(), 1);
        QCOMPARE(selectedKey(&systems), 10);
    }

    void transactionIsLeftAsFound()
    {
        TestDatabase db;
        QComboBox picker;
        auto &t = db.transaction();
        fillPicker(&picker, t, "JEDNOTKY", "TEXT");
        QVERIFY(!t.isActive()); // started and committed by the filler
        t.start();
        fillPicker(&picker, t, "JEDNOTKY", "TEXT");
        QVERIFY(t.isActive()); // the caller's transaction stays open
        t.commit();
        // Two fills, yet the count is that of one fill's rows, because each fill clears what was
        // there.
        QCOMPARE(picker.count(), 4);
    }

    void emptyPicker()
    {
        TestDatabase db;
        QComboBox picker;
        fillPicker(&picker, db.transaction(), "PASMA", "ZKRATKA");
        QCOMPARE(picker.count(), 0);
        QCOMPARE(selectedKey(&picker), -1);
        // With no items the filter value is -1 too.
        QCOMPARE(filterValue(&picker, true, 1), -1);
    }

    void selectionByKey()
    {
        QComboBox picker;
        // Items are set directly, without the database; key 2 appears twice on purpose.
        setPickerItems(&picker, {{"a", 1}, {"b", 2}, {"c", 2}, {"neurčen", 0}});
        QCOMPARE(selectedKey(&picker), -1); // nothing selected yet
        QVERIFY(selectByKey(&picker, 2));
        QCOMPARE(picker.currentIndex(), 2); // the last item with the key
        QVERIFY(!selectByKey(&picker, 99));
        QCOMPARE(picker.currentIndex(), 2); // unchanged
        // With the flag false the result is -1 even though key 2 is selected.
        QCOMPARE(filterValue(&picker, false, 1), -1);
        QCOMPARE(filterValue(&picker, true, 1), 2);
        selectByKey(&picker, 0);
        // Traced: selected key 0 with third argument 1 gives -1, while the same selection with
        // third argument 0 gives 0.
        QCOMPARE(filterValue(&picker, true, 1), -1);
        QCOMPARE(filterValue(&picker, true, 0), 0);
    }

    void failingFillerRaises()
    {
        TestDatabase db;
        QComboBox picker;
        // The macro passes only if fillPicker throws a DbError for the unknown table.
        QVERIFY_THROWS_EXCEPTION(db::DbError, fillPicker(&picker, db.transaction(), "NO_TABLE", "NAZEV"));
        QVERIFY(!db.transaction().isActive()); // what the filler started is rolled back
    }
};

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
