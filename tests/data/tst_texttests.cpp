// Text tests of numeric and named fields, prices, the digit key filter and Tab in a
// multi-line field.

#include "data/texttests.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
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

    // One rule for every price field of the program: an amount, never with a sign.
    void prices_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount"); // empty: refused

        QTest::newRow("whole crowns") << "1500"
                                      << "1500";
        QTest::newRow("decimal comma") << "1234,5"
                                       << "1234.5";
        QTest::newRow("decimal point, blanks") << " 1 234.50 "
                                               << "1234.5";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("negative") << "-100"
                                  << "";
        QTest::newRow("negative zero") << "-0"
                                       << "";
        QTest::newRow("minus inside") << "1-00"
                                      << "";
        QTest::newRow("plus sign") << "+100"
                                   << "";
        QTest::newRow("three decimals") << "1,005"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters") << "abc"
                                 << "";
    }

    void prices()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        const std::optional<Money> price = parsePrice(text);
        QCOMPARE(price ? price->toString() : QString(), amount);
    }

    // Tab leaves a multi-line field as it leaves any other; Ctrl+Tab types a tab.
    void tabInAMultiLineField()
    {
        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *note = new QPlainTextEdit(&window);
        auto *after = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *field :
             {static_cast<QWidget *>(before), static_cast<QWidget *>(note), static_cast<QWidget *>(after)})
            layout->addWidget(field);
        setTabMovesFocus(note);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        note->setFocus();
        QTest::keyClicks(note, "a");
        QTest::keyClick(note, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClicks(note, "b");
        QCOMPARE(note->toPlainText(), QString("a\tb"));
        QVERIFY(note->hasFocus());
        QTest::keyClick(note, Qt::Key_Tab);
        QVERIFY(after->hasFocus());
        note->setFocus();
        QTest::keyClick(note, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(before->hasFocus());
        QCOMPARE(note->toPlainText(), QString("a\tb"));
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
