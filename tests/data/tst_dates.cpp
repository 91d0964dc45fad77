// Period arithmetic: every worked example of the planning rules.

#include "data/dates.h"

#include <QtTest>

using namespace ursa;

// Each slot compares one date helper with dates worked out by hand.
class TestDates : public QObject
{
    Q_OBJECT

private slots:
    // The unit codes as the rows use them are 1 days, 2 weeks, 3 months and 4 years, while unit 7
    // keeps the date. addPeriod moves a result that falls on a Saturday or Sunday to the next
    // Monday.
    void addPeriod_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QDate>("expected");

        QTest::newRow("31 Jan 2005 + 1 month: 28 Feb, a Monday") << QDate(2005, 1, 31) << 1 << 3 << QDate(2005, 2, 28);
        QTest::newRow("31 Jan 2008 + 1 month: leap 29 Feb, a Friday")
            << QDate(2008, 1, 31) << 1 << 3 << QDate(2008, 2, 29);
        QTest::newRow("31 Mar 2006 + 1 month: Sunday 30 Apr -> Monday")
            << QDate(2006, 3, 31) << 1 << 3 << QDate(2006, 5, 1);
        // June is month 6, so 6 + 18 = 24 must land on December 2006, not on a month 0 of 2007.
        QTest::newRow("15 Jun 2005 + 18 months: month sum exactly 24")
            << QDate(2005, 6, 15) << 18 << 3 << QDate(2006, 12, 15);
        QTest::newRow("15 Jan 2005 + 12 months: Sunday -> Monday")
            << QDate(2005, 1, 15) << 12 << 3 << QDate(2006, 1, 16);
        // 2009 has no 29 February, so the day is cut to 28, a Saturday, and then moved on to
        // Monday 2 March.
        QTest::newRow("29 Feb 2008 + 1 year: Saturday 28 Feb -> Monday")
            << QDate(2008, 2, 29) << 1 << 4 << QDate(2009, 3, 2);
        QTest::newRow("29 Feb 2008 + 4 years: leap day kept") << QDate(2008, 2, 29) << 4 << 4 << QDate(2012, 2, 29);
        QTest::newRow("Wednesday + 3 weeks keeps the weekday") << QDate(2006, 3, 1) << 3 << 2 << QDate(2006, 3, 22);
        // Even a zero count leaves the weekend: Saturday 4 March goes to Monday 6 March.
        QTest::newRow("0 days on a Saturday -> Monday") << QDate(2006, 3, 4) << 0 << 1 << QDate(2006, 3, 6);
        QTest::newRow("Friday + 1 day -> Monday") << QDate(2006, 3, 3) << 1 << 1 << QDate(2006, 3, 6);
        QTest::newRow("Monday + 1 day is Tuesday") << QDate(2006, 3, 6) << 1 << 1 << QDate(2006, 3, 7);
        QTest::newRow("unit 7 keeps the date") << QDate(2006, 3, 8) << 5 << 7 << QDate(2006, 3, 8);
        QTest::newRow("unit 7 still leaves the weekend") << QDate(2006, 3, 5) << 5 << 7 << QDate(2006, 3, 6);
        // 10 January 2026 is a Saturday, so the result moves on to Monday the 12th.
        QTest::newRow("December + 1 month rolls the year") << QDate(2025, 12, 10) << 1 << 3 << QDate(2026, 1, 12);
        // 30 months from August 2024 is February 2027; day 30 is cut to 28, a Sunday, so the
        // result is Monday 1 March.
        QTest::newRow("30 months to a Sunday month end") << QDate(2024, 8, 30) << 30 << 3 << QDate(2027, 3, 1);
    }

    void addPeriod()
    {
        QFETCH(QDate, start);
        QFETCH(int, count);
        QFETCH(int, unit);
        QFETCH(QDate, expected);
        // The argument order is count, unit, then the start date.
        QCOMPARE(ursa::addPeriod(count, unit, start), expected);
    }

    // Each row gives a year, a month and a day that may be too large, with the day the clamp
    // should return.
    void clampDay_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("expected");
        QTest::newRow("February of a leap year") << 2008 << 2 << 31 << 29;
        // 1900 divides by 100 but not by 400, so its February has 28 days; 2000 divides by 400 and
        // keeps 29.
        QTest::newRow("February 1900 is not leap") << 1900 << 2 << 29 << 28;
        QTest::newRow("February 2000 is leap") << 2000 << 2 << 30 << 29;
        QTest::newRow("April has 30") << 2006 << 4 << 31 << 30;
        QTest::newRow("a smaller day stays") << 2006 << 4 << 12 << 12;
    }

    void clampDay()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, expected);
        QCOMPARE(ursa::clampDay(year, month, day), expected);
    }

    void monthsAndYearsDoNotShiftWeekends()
    {
        // The plain steps leave a weekend date alone; only addPeriod moves it.
        QCOMPARE(addMonths(1, QDate(2006, 3, 31)), QDate(2006, 4, 30));
        // The result is Saturday 28 February 2009, kept where addPeriod would move it to Monday.
        QCOMPARE(addYears(1, QDate(2008, 2, 29)), QDate(2009, 2, 28));
    }

    // Dates are written with two-digit day and month and dots; an invalid date gives an empty
    // string. Parsing accepts single digits and surrounding spaces but rejects an impossible day
    // and fields left blank.
    void dateText()
    {
        QCOMPARE(ursa::dateText(QDate(2006, 3, 1)), QString("01.03.2006"));
        QCOMPARE(ursa::dateText(QDate()), QString());
        QCOMPARE(parseDateText("1.3.2006"), QDate(2006, 3, 1));
        QCOMPARE(parseDateText(" 01.03.2006 "), QDate(2006, 3, 1));
        QVERIFY(!parseDateText("31.02.2006").isValid());
        QVERIFY(!parseDateText("  .  .    ").isValid());
    }
};

// Only a core application is made, with no widgets.
QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
