// Text tests of numeric and named fields, money texts and prices, the digit and price key
// filters and Tab in a multi-line field.

#include "data/texttests.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace ursa;

// Checks the text tests, the money reading and showing rules, Tab handling in a plain text edit
// and the key filters of line edits.
class TestTextTests : public QObject
{
    Q_OBJECT

private slots:
    // Each row runs tests() once with the same text through all three checks.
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
        // Blanks between digits still count as a whole number, whereas "1.5" does not.
        QTest::newRow("1 200") << "1 200" << true << true << true;
        // Only the full stop makes a decimal text; a comma, as in "12,50", does not.
        QTest::newRow("12,50") << "12,50" << false << true << false;
        QTest::newRow("lone full stop") << "." << false << false << false;
        QTest::newRow("Č1") << "Č1" << false << true << false;
        // Accented letters alone give false, while "a" gives true, so only unaccented letters
        // count here.
        QTest::newRow("accented letters only") << "Čěň" << false << false << false;
        QTest::newRow("dashes") << "--" << false << false << false;
        QTest::newRow("one letter") << "a" << false << true << false;
        QTest::newRow("accented capitals") << "ŠŽŘ" << false << false << false;
        // A digit of another script counts as neither a number, a digit nor a decimal.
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

    // Money as the program reads and shows it, in one table: Money::parse reads any amount,
    // parsePrice is the one rule of every price field (an amount, never with a sign),
    // toCzechString and priceInputText show it in the Czech form, which parsePrice reads
    // back as the same amount.
    void prices_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("amount");   // Money::parse reads it
        QTest::addColumn<qint64>("halere"); // what it reads
        QTest::addColumn<bool>("price");    // parsePrice takes it
        QTest::addColumn<QString>("shown"); // the Czech form, blanks standing for U+00A0

        // 1500 crowns are 150000 haléře, one crown being 100 haléře, and are shown grouped by
        // thousands with two decimals.
        QTest::newRow("whole crowns") << "1500" << true << qint64(150000) << true << "1 500,00";
        QTest::newRow("zero") << "0" << true << qint64(0) << true << "0,00";
        QTest::newRow("five haléře") << "0,05" << true << qint64(5) << true << "0,05";
        QTest::newRow("decimal comma, one decimal") << "1234,5" << true << qint64(123450) << true << "1 234,50";
        QTest::newRow("decimal comma") << "1234,50" << true << qint64(123450) << true << "1 234,50";
        QTest::newRow("decimal point") << "1234.50" << true << qint64(123450) << true << "1 234,50";
        QTest::newRow("decimal point, blanks") << " 1 234.50 " << true << qint64(123450) << true << "1 234,50";
        QTest::newRow("spaces between thousands")
            << "1 234 567,89" << true << qint64(123456789) << true << "1 234 567,89";
        QTest::newRow("no-break spaces between thousands")
            << QString::fromUtf8("1\u00A0234\u00A0567,89") << true << qint64(123456789) << true << "1 234 567,89";
        QTest::newRow("thin spaces between thousands")
            << QString::fromUtf8("1\u2009234\u202F567,89") << true << qint64(123456789) << true << "1 234 567,89";
        // Blanks are dropped wherever they stand: "12 34" reads as 1234 crowns.
        QTest::newRow("blanks anywhere") << "12 34" << true << qint64(123400) << true << "1 234,00";
        QTest::newRow("no whole crowns") << ",5" << true << qint64(50) << true << "0,50";
        // Thirteen whole digits with two decimals are the widest amount read; the fourteen-digit
        // row is refused by both parsers.
        QTest::newRow("thirteen digits") << "9999999999999.99" << true << qint64(999999999999999) << true
                                         << "9 999 999 999 999,99";
        QTest::newRow("fourteen digits") << "12345678901234" << false << qint64(0) << false << "";
        // Money::parse reads a leading minus, but parsePrice refuses any signed amount, as its
        // false column shows.
        QTest::newRow("negative") << "-100" << true << qint64(-10000) << false << "-100,00";
        QTest::newRow("negative with thousands") << "-1234,56" << true << qint64(-123456) << false << "-1 234,56";
        QTest::newRow("negative haléře") << "-0,05" << true << qint64(-5) << false << "-0,05";
        // Minus zero reads as zero and is shown without a sign.
        QTest::newRow("negative zero") << "-0" << true << qint64(0) << false << "0,00";
        QTest::newRow("minus inside") << "1-00" << false << qint64(0) << false << "";
        QTest::newRow("plus sign") << "+100" << false << qint64(0) << false << "";
        // Mixing the comma and the full stop, in either order, is refused rather than read as
        // thousands.
        QTest::newRow("comma, then full stop") << "1,234.50" << false << qint64(0) << false << "";
        QTest::newRow("full stop, then comma") << "1.234,50" << false << qint64(0) << false << "";
        QTest::newRow("two decimal commas") << "1,2,3" << false << qint64(0) << false << "";
        // More than two decimals is refused, not rounded.
        QTest::newRow("three decimals") << "1,005" << false << qint64(0) << false << "";
        QTest::newRow("three decimals after a full stop") << "1.005" << false << qint64(0) << false << "";
        QTest::newRow("empty") << "" << false << qint64(0) << false << "";
        QTest::newRow("lone comma") << "," << false << qint64(0) << false << "";
        QTest::newRow("letters") << "abc" << false << qint64(0) << false << "";
        QTest::newRow("a letter after digits") << "12a" << false << qint64(0) << false << "";
        QTest::newRow("currency after the amount") << "100 Kč" << false << qint64(0) << false << "";
        QTest::newRow("Arabic-Indic digit") << "٣" << false << qint64(0) << false << "";
    }

    void prices()
    {
        QFETCH(QString, text);
        QFETCH(bool, amount);
        QFETCH(qint64, halere);
        QFETCH(bool, price);
        QFETCH(QString, shown);
        // Every space becomes U+00A0 so that the expected text matches what toCzechString returns
        // character for character.
        shown.replace(QLatin1Char(' '), QChar(0x00A0));

        const std::optional<Money> read = Money::parse(text);
        QCOMPARE(read.has_value(), amount);
        if (read) {
            QCOMPARE(read->halere(), halere);
            QCOMPARE(read->toCzechString(), shown);
        }
        const std::optional<Money> typed = parsePrice(text);
        QCOMPARE(typed.has_value(), price);
        // A refused price gives an empty input text.
        QCOMPARE(priceInputText(typed), price ? shown : QString());
        if (typed) {
            // Dereferencing read is sound here: every row that parsePrice takes is also read by
            // Money::parse.
            QCOMPARE(*typed, *read);
            // What a price input shows reads back as the same amount.
            QCOMPARE(parsePrice(priceInputText(typed)), typed);
        }
    }

    // Tab leaves a multi-line field as it leaves any other; Ctrl+Tab types a tab.
    void tabInAMultiLineField()
    {
        // The three fields are created in this order, which gives the focus chain before, note,
        // after.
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
        // Focus changes and key events are checked only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        note->setFocus();
        QTest::keyClicks(note, "a");
        // Ctrl+Tab inserts a tab character and keeps the focus in the note.
        QTest::keyClick(note, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClicks(note, "b");
        QCOMPARE(note->toPlainText(), QString("a\tb"));
        QVERIFY(note->hasFocus());
        QTest::keyClick(note, Qt::Key_Tab);
        QVERIFY(after->hasFocus());
        note->setFocus();
        // Shift+Backtab moves focus back to the field before.
        QTest::keyClick(note, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(before->hasFocus());
        // Neither Tab nor Backtab typed anything into the note.
        QCOMPARE(note->toPlainText(), QString("a\tb"));
    }

    void digitKeyFilter_data()
    {
        // Both rows type the same keys; the row decides which filter is installed.
        QTest::addColumn<bool>("price");
        QTest::addColumn<QString>("typed");

        // The digit filter drops the minus, comma, full stop, letter and blank from "1-2,3.4a 5".
        QTest::newRow("digits") << false << "12345";
        // A price field also takes the blank, the decimal comma and the full stop.
        QTest::newRow("price") << true << "12,3.4 5";
    }

    void digitKeyFilter()
    {
        QFETCH(bool, price);
        QFETCH(QString, typed);
        QLineEdit edit;
        if (price)
            installPriceKeyFilter(&edit);
        else
            installDigitKeyFilter(&edit);
        edit.show();
        // Key clicks reach the field only once its window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, "1-2,3.4a 5");
        QCOMPARE(edit.text(), typed);
        // Backspace passes, so a numeric field can be cleared.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        // For the two rows that leaves "1234" and "12,3.4 ".
        QCOMPARE(edit.text(), typed.chopped(1));
        // Pasted text is not filtered.
        edit.clear();
        // insert() goes round the key filter, which sees only typed keys.
        edit.insert("7a");
        QCOMPARE(edit.text(), QString("7a"));
    }
};

QTEST_MAIN(TestTextTests)
#include "tst_texttests.moc"
