// Czech public holidays against the published dates, and the next working day.

#include "data/czechholidays.h"

#include <QtTest>

using namespace ursa;

// Each slot checks czechHolidayName, easterSunday or nextWorkingDay against fixed dates; no
// database or widget is used.
class TestCzechHolidays : public QObject
{
    Q_OBJECT

private slots:
    // Good Friday and Easter Monday as published for 2024 to 2030.
    void easterHolidays_data()
    {
        // Each row gives a year with its Good Friday and Easter Monday; Easter Sunday is derived
        // from them, not given as a column.
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("goodFriday");
        QTest::addColumn<QDate>("easterMonday");
        QTest::newRow("2024") << 2024 << QDate(2024, 3, 29) << QDate(2024, 4, 1);
        QTest::newRow("2025") << 2025 << QDate(2025, 4, 18) << QDate(2025, 4, 21);
        QTest::newRow("2026") << 2026 << QDate(2026, 4, 3) << QDate(2026, 4, 6);
        QTest::newRow("2027") << 2027 << QDate(2027, 3, 26) << QDate(2027, 3, 29);
        QTest::newRow("2028") << 2028 << QDate(2028, 4, 14) << QDate(2028, 4, 17);
        QTest::newRow("2029") << 2029 << QDate(2029, 3, 30) << QDate(2029, 4, 2);
        QTest::newRow("2030") << 2030 << QDate(2030, 4, 19) << QDate(2030, 4, 22);
    }

    void easterHolidays()
    {
        QFETCH(int, year);
        QFETCH(QDate, goodFriday);
        QFETCH(QDate, easterMonday);
        // Easter Sunday falls two days after Good Friday, e.g. in 2026, 3 April + 2 = 5 April, the
        // day before Easter Monday on 6 April.
        QCOMPARE(easterSunday(year), goodFriday.addDays(2));
        QCOMPARE(czechHolidayName(goodFriday), QString("Velký pátek"));
        QCOMPARE(czechHolidayName(easterMonday), QString("Velikonoční pondělí"));
        QVERIFY(czechHolidayName(easterMonday.addDays(-1)).isEmpty()); // Easter Sunday is no public holiday
        QVERIFY(czechHolidayName(goodFriday.addDays(-1)).isEmpty());   // nor Maundy Thursday

        // Thirteen public holidays a year, the eleven fixed ones on their days.
        const QList<QDate> fixed = {QDate(year, 1, 1),   QDate(year, 5, 1),   QDate(year, 5, 8),   QDate(year, 7, 5),
                                    QDate(year, 7, 6),   QDate(year, 9, 28),  QDate(year, 10, 28), QDate(year, 11, 17),
                                    QDate(year, 12, 24), QDate(year, 12, 25), QDate(year, 12, 26)};
        QList<QDate> holidays;
        // Walks every day until addDays crosses into the next year, so any named day missing from
        // the expected list makes the comparison fail.
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            if (!czechHolidayName(day).isEmpty())
                holidays.append(day);
        }
        QList<QDate> expected = fixed;
        expected << goodFriday << easterMonday;
        // In these rows Good Friday and Easter Monday fall between 1 January and 1 May, so the
        // appended pair must be sorted into place to match the day-by-day order.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(holidays, expected);
    }

    // Good Friday is named only from 2016, while Easter Monday already is in 2015.
    void goodFridayIsAHolidayFrom2016()
    {
        QVERIFY(czechHolidayName(QDate(2015, 4, 3)).isEmpty());
        QCOMPARE(czechHolidayName(QDate(2016, 3, 25)), QString("Velký pátek"));
        QCOMPARE(czechHolidayName(QDate(2015, 4, 6)), QString("Velikonoční pondělí"));
    }

    // Each row gives a day and the first day on or after it that is neither a weekend nor a
    // holiday, e.g. from Thursday 24 December 2026: the 25th and Saturday the 26th are holidays
    // and the 27th is a Sunday, so Monday the 28th.
    void nextWorkingDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("working");
        QTest::newRow("a working day stays") << QDate(2026, 12, 16) << QDate(2026, 12, 16);
        QTest::newRow("saturday") << QDate(2026, 2, 28) << QDate(2026, 3, 2);
        QTest::newRow("christmas into the weekend") << QDate(2026, 12, 24) << QDate(2026, 12, 28);
        QTest::newRow("good friday over easter") << QDate(2026, 4, 3) << QDate(2026, 4, 7);
        QTest::newRow("a sunday and the july holiday after it") << QDate(2026, 7, 5) << QDate(2026, 7, 7);
        QTest::newRow("new year on a friday") << QDate(2027, 1, 1) << QDate(2027, 1, 4);
        QTest::newRow("17 november, a tuesday") << QDate(2026, 11, 17) << QDate(2026, 11, 18);
    }

    void nextWorkingDay()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, working);
        // Qualified with ursa:: because the slot's own name would hide the free function.
        QCOMPARE(ursa::nextWorkingDay(day), working);
    }
};

// No application object is made, as none of these checks needs one.
QTEST_APPLESS_MAIN(TestCzechHolidays)
#include "tst_czechholidays.moc"
