// The table of the code lists: every list names a real table and real columns, pages
// map back to their lists, and a picker over a list shows the column asked for.

#include "data/codelist.h"
#include "platform/db/dberror.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QtTest>

using namespace ursa;

Q_DECLARE_METATYPE(ursa::CodeList)

class TestCodeList : public QObject
{
    Q_OBJECT

private slots:
    void everyListNamesItsTableAndColumns_data()
    {
        QTest::addColumn<CodeList>("list");
        for (const CodeList list :
             {CodeList::SecurityDegrees, CodeList::SystemTypes, CodeList::Systems, CodeList::Zones,
              CodeList::Technicians, CodeList::MonitoringFirms, CodeList::InspectionTypes, CodeList::ObjectTypes,
              CodeList::Elements, CodeList::ZoneTypes, CodeList::Units, CodeList::Levels})
            QTest::newRow(codeListInfo(list).table) << list;
    }

    // A misspelt table or column would only show when its picker is filled.
    void everyListNamesItsTableAndColumns()
    {
        QFETCH(CodeList, list);
        TestDatabase db;
        const CodeListInfo &info = codeListInfo(list);
        QString columns = QStringLiteral("MAININDEX, %1").arg(QLatin1String(info.nameColumn));
        if (info.abbreviationColumn)
            columns += QStringLiteral(", ") + QLatin1String(info.abbreviationColumn);
        URSA_VERIFY_DB(db.scalar(QStringLiteral("select first 1 %1 from %2").arg(columns, codeListTable(list))));
        if (info.settingsPage > 0) {
            QVERIFY(info.settingsPage != settingsNodePage);
            QVERIFY(codeListOfPage(info.settingsPage));
            QCOMPARE(*codeListOfPage(info.settingsPage), list);
        }
    }

    void pagesWithoutAListHaveNone()
    {
        QVERIFY(!codeListOfPage(0));
        QVERIFY(!codeListOfPage(settingsNodePage));
        QVERIFY(!codeListOfPage(10));
    }

    void pickerShowsTheColumnAskedFor_data()
    {
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("usual (abbreviation)") << int(PickerText::Usual) << "BR";
        QTest::newRow("name") << int(PickerText::Name) << "Brno";
        QTest::newRow("abbreviation") << int(PickerText::Abbreviation) << "BR";
    }

    void pickerShowsTheColumnAskedFor()
    {
        QFETCH(int, text);
        QFETCH(QString, shown);
        TestDatabase db;
        db.exec("insert into PASMA (NAZEV, ZKRATKA) values ('Brno', 'BR')");
        QComboBox picker;
        fillCodeListPicker(&picker, db.transaction(), CodeList::Zones, PickerText(text));
        QVERIFY(picker.findText(shown) >= 0);

        // A list without an abbreviation shows its name whatever is asked.
        QComboBox technicians;
        db.exec("insert into PRAC (PRACOVNIK, ENABLED) values ('Jan Novák', 1)");
        fillCodeListPicker(&technicians, db.transaction(), CodeList::Technicians, PickerText(text), true);
        QCOMPARE(technicians.itemText(0), QString("neurčen"));
        QVERIFY(technicians.findText("Jan Novák") > 0);
    }
};

QTEST_MAIN(TestCodeList)
#include "tst_codelist.moc"
