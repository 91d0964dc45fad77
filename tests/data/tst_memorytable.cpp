// In-memory tables: copying by position, the current record and its reaction.

#include "data/listgrid.h"
#include "data/memorytable.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <stdexcept>

using namespace ursa;

// Each slot loads PCO rows from a TestDatabase into a MemoryTable of pcoFields and checks its
// values, its current row, an attached view, or its reading of records on demand.
class TestMemoryTable : public QObject
{
    Q_OBJECT

    static QList<FieldDef> pcoFields()
    {
        // Fields are addressed by name or by position here; NAZEV is cut to 10 characters, and
        // UPPER, marked by the last flag, is not among the selected columns and gets its value
        // from a calculator.
        return {{"MAININDEX", FieldType::Integer},
                {"NAZEV", FieldType::Text, 10},
                {"TEL", FieldType::Text, 64},
                {"UPPER", FieldType::Text, 0, true}};
    }

    // Three rows keyed 1 to 3: the first name is longer than ten characters and the second row has
    // a null TEL.
    static void fill(TestDatabase &db)
    {
        db.exec("insert into PCO (MAININDEX, NAZEV, TEL) values (1, 'Alfa ochrana s.r.o.', '111')");
        db.exec("insert into PCO (MAININDEX, NAZEV, TEL) values (2, 'Beta', null)");
        db.exec("insert into PCO (MAININDEX, NAZEV, TEL) values (3, 'Gama', '333')");
    }

private slots:
    void copiesByPositionAndCutsText()
    {
        TestDatabase db;
        fill(db);
        MemoryTable table(pcoFields());
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Only these fields become grid columns, in this order, so model column 1 is TEL and
        // column 2 has the header Velkým.
        table.setColumns({{"NAZEV", "Název"}, {"TEL", "Telefon"}, {"UPPER", "Velkým"}});
        // The calculator writes field 3, UPPER, from field 1, NAZEV, hence GAMA from Gama.
        table.setCalculator([](Record &r) { r[3] = r.at(1).toString().toUpper(); });
        // The last argument is the key to position on; 0 matches no key, and the first row becomes
        // current.
        table.reload(db.transaction(), "select MAININDEX, NAZEV, TEL from PCO where MAININDEX > 0 order by MAININDEX",
                     0);
        QCOMPARE(table.size(), 3);
        QCOMPARE(table.value(0, "NAZEV").toString(), QString("Alfa ochra")); // cut to 10 characters
        QVERIFY(table.value(1, "TEL").isNull());
        QCOMPARE(table.value(2, "UPPER").toString(), QString("GAMA"));
        QCOMPARE(table.currentRow(), 0);
        QCOMPARE(table.data(table.index(0, 1)).toString(), QString("111"));
        QCOMPARE(table.headerData(2, Qt::Horizontal).toString(), QString("Velkým"));
    }

    void reloadPositionsAndReacts()
    {
        TestDatabase db;
        fill(db);
        MemoryTable table(pcoFields());
        QStringList shown;
        // Records the name of the current record each time the table reports a scroll.
        table.setAfterScroll([&] { shown << table.current("NAZEV").toString(); });
        const QString sql = "select MAININDEX, NAZEV, TEL from PCO where MAININDEX > 0 order by MAININDEX";

        // Keys 1, 2 and 3 lie on rows 0, 1 and 2, so key 3 makes row 2 current.
        table.reload(db.transaction(), sql, 3);
        QCOMPARE(table.currentRow(), 2);
        QCOMPARE(shown.last(), QString("Gama")); // the page shows the asked record

        shown.clear();
        table.reload(db.transaction(), sql, 99);
        QCOMPARE(table.currentRow(), 0);                 // a key that is gone leaves the first record
        QCOMPARE(shown.count(QString("Alfa ochra")), 2); // once by the copy, once more after it
        QCOMPARE(shown.size(), 2);
        // No transaction is left active after reload.
        QVERIFY(!db.transaction().isActive());
    }

    void copyGoesToEndOrKey()
    {
        TestDatabase db;
        fill(db);
        MemoryTable table(pcoFields());
        auto &t = db.transaction();
        // The statement runs in a transaction started here and committed after both copies.
        t.start();
        db::Statement q(t, "select MAININDEX, NAZEV, TEL from PCO where MAININDEX > 0 order by MAININDEX");
        q.execute();
        // Key 0 with the last argument true leaves the last of the three rows current; key 2 in
        // the second copy makes row 1 current.
        table.copyRows(q, 0, true);
        QCOMPARE(table.currentRow(), 2);
        q.execute();
        table.copyRows(q, 2, true);
        QCOMPARE(table.currentRow(), 1);
        t.commit();
    }

    void viewFollowsCurrentRecord()
    {
        TestDatabase db;
        fill(db);
        MemoryTable table(pcoFields());
        table.setColumns({{"NAZEV", "Název"}});
        QTableView view;
        table.attachView(&view);
        table.reload(db.transaction(), "select MAININDEX, NAZEV, TEL from PCO where MAININDEX > 0 order by MAININDEX",
                     2);
        // The key 2 given to reload makes row 1 current in the attached view as well.
        QCOMPARE(view.currentIndex().row(), 1);
        // Changing the view's current index moves the table's current row in turn, here to key 3.
        view.setCurrentIndex(table.index(2, 0));
        QCOMPARE(table.currentRow(), 2);
        QCOMPARE(table.current("MAININDEX").toInt(), 3);
    }

    // A list grid is one stop of the Tab key: the arrows choose the row, Tab goes on.
    void tabLeavesAListGrid()
    {
        TestDatabase db;
        fill(db);
        MemoryTable table(pcoFields());
        table.setColumns({{"NAZEV", "Název"}, {"TEL", "Tel"}});
        QWidget window;
        auto *view = new QTableView(&window);
        auto *next = new QPushButton(QStringLiteral("Dále"), &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        layout->addWidget(next);
        // Prepares the view as a list grid before the table is attached to it.
        setUpListGrid(view);
        table.attachView(view);
        table.reload(db.transaction(), "select MAININDEX, NAZEV, TEL from PCO where MAININDEX > 0 order by MAININDEX",
                     1);
        window.show();
        window.activateWindow();
        // Key events reach the grid only once the window is active and the view has focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(table.current("MAININDEX").toInt(), 2);
        // Tab leaves the grid for the button without changing the current record.
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(table.current("MAININDEX").toInt(), 2);
    }

    // Removing a row under a grid: the current record stays current, or the next row
    // takes the removed one's place; the grid shows the same row as the table.
    void removeKeepsTheCurrentRecord_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("currentKey"); // 0: no current row

        // Rows hold keys 1, 2 and 3; removing the current row 1 (key 2) moves key 3 up into row 1,
        // where it becomes current.
        QTest::newRow("the current row, in the middle") << 1 << 1 << 3;
        // Removing the last row while it is current falls back to the row before it, key 2.
        QTest::newRow("the current row, the last") << 2 << 2 << 2;
        // Removing row 0 moves the current key 3 from row 2 up to row 1.
        QTest::newRow("a row before the current one") << 2 << 0 << 3;
        QTest::newRow("a row after the current one") << 0 << 2 << 1;
    }

    void removeKeepsTheCurrentRecord()
    {
        QFETCH(int, current);
        QFETCH(int, removed);
        QFETCH(int, currentKey);

        TestDatabase db;
        fill(db);
        MemoryTable table(pcoFields());
        table.setColumns({{"NAZEV", "Název"}});
        QTableView view;
        table.attachView(&view);
        view.show();
        table.reload(db.transaction(), "select MAININDEX, NAZEV, TEL from PCO where MAININDEX > 0 order by MAININDEX",
                     0);
        // Setting the view's index makes that row current in the table.
        view.setCurrentIndex(table.index(current, 0));
        QStringList shown;
        // The hook is set after positioning, so it records only the reactions to the removal.
        table.setAfterScroll([&] { shown << table.current("NAZEV").toString(); });

        table.removeRecord(removed);
        QCOMPARE(table.size(), 2);
        QCOMPARE(table.current("MAININDEX").toInt(), currentKey);
        QCOMPARE(view.currentIndex().row(), table.currentRow());
        QVERIFY(view.selectionModel()->isRowSelected(table.currentRow(), {}));
        // The last reaction saw the record that ended up current.
        QCOMPARE(shown.last(), table.current("NAZEV").toString());
    }

    // Each row names one way of using a misspelt field name, and each must throw
    // std::invalid_argument.
    void misspeltFieldNameThrows_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("read") << "value";
        QTest::newRow("read of the current row") << "current";
        QTest::newRow("write") << "setValue";
        QTest::newRow("write outside the table") << "setValueOutside";
        QTest::newRow("column of the grid") << "setColumns";
    }

    // A misspelt field is a programming error, not an empty value: it must not read as
    // null nor write nowhere. The stored values stay as they were.
    void misspeltFieldNameThrows()
    {
        QFETCH(QString, use);
        TestDatabase db;
        fill(db);
        MemoryTable table(pcoFields());
        table.setObjectName("tabPco");
        table.setColumns({{"NAZEV", "Název"}});
        table.reload(db.transaction(), "select MAININDEX, NAZEV, TEL from PCO where MAININDEX > 0 order by MAININDEX",
                     0);
        // Every branch uses a name that no field has; setValue at row -1 must reject the name too.
        try {
            if (use == "value")
                table.value(0, "NAZV");
            else if (use == "current")
                table.current("MAININDX");
            else if (use == "setValue")
                table.setValue(0, "NAZV", "Omega");
            else if (use == "setValueOutside")
                table.setValue(-1, "NAZV", "Omega");
            else
                table.setColumns({{"NAZEV", "Název"}, {"TELEFON", "Telefon"}});
            // Reached only when no exception was thrown.
            QFAIL("the misspelt name passed unnoticed");
        } catch (const std::invalid_argument &error) {
            // The message carries the table's object name, which points to the table at fault.
            QVERIFY2(QString::fromStdString(error.what()).contains("tabPco"), error.what());
        }
        // Field names match regardless of case, so nazev finds NAZEV.
        QVERIFY(table.hasField("nazev"));
        QVERIFY(!table.hasField("NAZV"));
        QCOMPARE(table.value(0, "NAZEV").toString(), QString("Alfa ochra"));
        // The failing setColumns left the single column set before it.
        QCOMPARE(table.columnCount(), 1);
    }

    void failedFetchKeepsTheTableWhole()
    {
        TestDatabase db;
        fill(db);
        MemoryTable table(pcoFields());
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        table.setColumns({{"NAZEV", "Název"}});
        const QString all = "select MAININDEX, NAZEV, TEL from PCO where MAININDEX > 0 order by MAININDEX";
        // Positions on key 2, which must still be current after the failed reload.
        table.reload(db.transaction(), all, 2);
        // Both spies start after the first reload, so they count only the reloads that follow.
        QSignalSpy aboutToReset(&table, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(&table, &QAbstractItemModel::modelReset);

        // The third row divides by zero: the fetch fails after two rows were read.
        try {
            // 1 / (3 - MAININDEX) gives 1/2 and 1/1 for keys 1 and 2 and divides by zero for key
            // 3.
            table.reload(db.transaction(),
                         "select MAININDEX, NAZEV, 1 / (3 - MAININDEX) from PCO where MAININDEX > 0 "
                         "order by MAININDEX",
                         0);
            QFAIL("the failing fetch was not reported");
        } catch (const db::DbError &) {}
        // Each reset that was announced is also completed.
        QCOMPARE(aboutToReset.count(), reset.count());
        // The three rows held before the failure remain, with key 2 current.
        QCOMPARE(table.size(), 3);
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.current("MAININDEX").toInt(), 2);
        QVERIFY(!db.transaction().isActive());

        table.reload(db.transaction(), all, 0); // and the table works on
        QCOMPARE(table.size(), 3);
        QCOMPARE(aboutToReset.count(), reset.count());
    }

    // Five hundred monitoring firms for a table that reads its records on demand; the reader
    // keeps the keys of every call.
    static void fillMany(TestDatabase &db)
    {
        // A database block inserts keys 1 to 500 with names Firma 1 to Firma 500 and TEL ten times
        // the key, so key 251 has TEL 2510.
        db.exec("execute block as declare i int = 1; begin while (i <= 500) do begin "
                "insert into PCO (MAININDEX, NAZEV, TEL) values (:i, 'Firma ' || :i, :i * 10); i = i + 1; end end");
    }

    // The reader captures db, table and calls by reference, so all three must outlive the table's
    // use of it.
    static RecordReader pcoReader(TestDatabase &db, const MemoryTable &table, QList<QList<int>> &calls)
    {
        // Given a list of keys, it logs the list and reads those rows with one statement holding
        // one marker per key; a key with no row gives no record.
        return [&db, &table, &calls](const QList<int> &keys) {
            calls.append(keys);
            QStringList marks;
            QVariantList values;
            for (const int key : keys) {
                marks << "?";
                values << key;
            }
            // Each call reads inside its own ReadScope, which is committed once the rows are
            // taken.
            db::ReadScope reading(db.transaction());
            db::Statement statement(reading, "select MAININDEX, NAZEV, TEL from PCO where MAININDEX in ("
                                                 + marks.join(',') + ")");
            statement.bindAll(values);
            statement.execute();
            QList<Record> records;
            for (; statement.hasRow(); statement.next())
                records.append(table.readRecord(statement));
            statement.close();
            reading.commit();
            return records;
        };
    }

    // Both ends are included: keysFrom(1, 3) gives 1, 2 and 3.
    static QVector<int> keysFrom(int first, int last)
    {
        QVector<int> keys;
        for (int key = first; key <= last; ++key)
            keys.append(key);
        return keys;
    }

    // Only the rows asked for are read, a page around them at a time, each once; a key whose
    // row is gone shows its key only.
    void readsRowsOnDemand()
    {
        TestDatabase db;
        fillMany(db);
        MemoryTable table(pcoFields());
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        table.setColumns({{"NAZEV", "Název"}, {"TEL", "Telefon"}});
        QList<QList<int>> calls;
        QVector<int> keys = keysFrom(1, 500);
        // Key 999 has no row, so the reader returns nothing for it.
        keys.append(999); // deleted meanwhile
        // Key 0 with the last argument true makes the last row current, as with copyRows.
        table.setKeys(keys, pcoReader(db, table, calls), 0, true);
        QCOMPARE(table.size(), 501);
        QCOMPARE(table.currentRow(), 500);
        QCOMPARE(table.keyOf(500), 999);
        // The model tester may already have read some pages, so later call counts are measured
        // from here.
        const qsizetype before = calls.size(); // the model tester looks at a few rows

        // Row 249 holds key 250; reading it makes exactly one call of at most 100 keys that
        // includes 250.
        QCOMPARE(table.value(249, "NAZEV").toString(), QString("Firma 250"));
        QCOMPARE(calls.size(), before + 1);
        QVERIFY(calls.last().size() <= 100);
        QVERIFY(calls.last().contains(250));
        // Row 250, key 251, came with the same page, so no further call is made.
        QCOMPARE(table.value(250, "TEL").toString(), QString("2510")); // read with its page
        QCOMPARE(table.data(table.index(248, 0)).toString(), QString("Firma 249"));
        QCOMPARE(calls.size(), before + 1);

        // No record was found for key 999: only its key is filled and the other fields are null.
        QVERIFY(table.value(500, "NAZEV").isNull());
        QCOMPARE(table.value(500, "MAININDEX").toInt(), 999);
        QCOMPARE(table.value(0, "NAZEV").toString(), QString("Firma 1"));
        // Across all calls, each page has at most 100 keys and no key is asked for twice.
        QSet<int> asked;
        for (const QList<int> &call : std::as_const(calls)) {
            QVERIFY(call.size() <= 100);
            for (const int key : call) {
                QVERIFY2(!asked.contains(key), qPrintable(QString("key %1 read twice").arg(key)));
                asked.insert(key);
            }
        }
        // locate finds key 400 on row 399 from the key list alone.
        QVERIFY(table.locate(400)); // found by its key without reading it
        QCOMPARE(table.currentRow(), 399);
    }

    // The whole list replacing its last rows keeps the current row, the selection and every
    // record read so far.
    void fullerKeysKeepCurrentAndSelection()
    {
        TestDatabase db;
        fillMany(db);
        MemoryTable table(pcoFields());
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        table.setColumns({{"NAZEV", "Název"}});
        QTableView view;
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        table.attachView(&view);
        view.resize(300, 300);
        view.show();
        QList<QList<int>> calls;
        // The short list puts keys 401 to 500 on rows 0 to 99.
        table.setKeys(keysFrom(401, 500), pcoReader(db, table, calls), 0, true);
        QCOMPARE(table.value(99, "NAZEV").toString(), QString("Firma 500"));
        // Row 90 holds key 491, which also ends up among the selected keys along with rows 49 and
        // 79.
        table.setCurrentRow(90); // key 491
        QItemSelectionModel *selection = view.selectionModel();
        selection->select(table.index(49, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); // key 450
        selection->select(table.index(79, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); // key 480
        // The view is scrolled away from the top, so its first visible row holds a key past 401.
        const int topKey = table.keyOf(view.indexAt(QPoint(1, 1)).row());
        QVERIFY(topKey > 401);

        // The old keys are the last 100 of the new list, so each old row n moves to row n + 400.
        table.replaceKeys(keysFrom(1, 500));
        // The rows in view stay in view, though they are far from the top of the fuller list.
        QTRY_COMPARE(table.keyOf(view.indexAt(QPoint(1, 1)).row()), topKey);
        QCOMPARE(table.size(), 500);
        // Key 491 moves from row 90 to row 490 and stays current.
        QCOMPARE(table.currentRow(), 490);
        QCOMPARE(table.current("MAININDEX").toInt(), 491);
        QCOMPARE(view.currentIndex().row(), 490);
        QList<int> selectedKeys;
        for (const QModelIndex &index : selection->selectedRows())
            selectedKeys.append(table.keyOf(index.row()));
        std::sort(selectedKeys.begin(), selectedKeys.end());
        QCOMPARE(selectedKeys, (QList<int>{450, 480, 491}));
        // Key 450 was read before the replacement and is kept; key 10 is new and is read on
        // demand.
        QCOMPARE(table.value(449, "NAZEV").toString(), QString("Firma 450"));
        QCOMPARE(table.value(9, "NAZEV").toString(), QString("Firma 10"));
        QSet<int> asked; // what was read before is kept, not read again
        for (const QList<int> &call : std::as_const(calls)) {
            for (const int key : call) {
                QVERIFY2(!asked.contains(key), qPrintable(QString("key %1 read twice").arg(key)));
                asked.insert(key);
            }
        }
    }
};

// A full application is made, as the views and the focus checks need widgets.
QTEST_MAIN(TestMemoryTable)
#include "tst_memorytable.moc"
