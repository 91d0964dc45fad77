// Text tests of numeric and named fields, and the digit key filter.

#include "data/texttests.h"

#include <QLineEdit>
#include <QtTest>

using namespace ursa;

class TestTextTests : public QObject
{
    Q_OBJECT

private slots:
    void tests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("letterOrDigit");
        QTest::addColumn<bool>("decimal");

        QTest::newRow("12") << "12" << true << true << true;
        QTest::newRow("blanks around") << " 3 " << true << true << true;
        QTest::newRow("empty") << "" << false << false << false;
        QTest::newRow("blanks only") << "   " << false << false << false;
        QTest::newRow("1.5") << "1.5" << false << true << true;
        QTest::newRow("2a") << "2a" << false << true << false;
        QTest::newRow("12.50") << "12.50" << false << true << true;
        QTest::newRow("1 200") << "1 200" << true << true << true;
        QTest::newRow("12,50") << "12,50" << false << true << false;
        QTest::newRow("lone full stop") << "." << false << false << false;
        QTest::newRow("Č1") << "Č1" << false << true << false;
        QTest::newRow("accented letters only") << "Čěň" << false << false << false;
        QTest::newRow("dashes") << "--" << false << false << false;
        QTest::newRow("one letter") << "a" << false << true << false;
        QTest::newRow("accented capitals") << "ŠŽŘ" << false << false << false;
        QTest::newRow("Arabic-Indic digit") << "٣" << false << false << false;
    }

    void tests()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(bool, letterOrDigit);
        QFETCH(bool, decimal);
        QCOMPARE(isNumberText(text), number);
        QCOMPARE(hasLetterOrDigit(text), letterOrDigit);
        QCOMPARE(isDecimalText(text), decimal);
    }

    void digitKeyFilter()
    {
        QLineEdit edit;
        installDigitKeyFilter(&edit);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, "1-2,3.4a 5");
        QCOMPARE(edit.text(), QString("12345"));
        // Backspace passes, so a numeric field can be cleared.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QString("1234"));
        // Pasted text is not filtered.
        edit.clear();
        edit.insert("7a");
        QCOMPARE(edit.text(), QString("7a"));
    }
};

QTEST_MAIN(TestTextTests)
#include "tst_texttests.moc"
