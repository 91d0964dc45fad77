// Automatic planning against a real database: how chains continue, what a run writes,
// what a failed or concurrent run leaves behind, and the start-up check and correction.

#include "app/session.h"
#include "data/czechholidays.h"
#include "data/dates.h"
#include "inspections/inspectionrecord.h"
#include "inspections/planning.h"
#include "inspections/planningconfig.h"
#include "planningfixture.h"
#include "platform/db/dberror.h"
#include "platform/db/services.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QtTest>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <sys/resource.h>

using namespace ursa;
using fixture::d;
using fixture::Workstation;

namespace {

std::optional<ChainStart> parseAnswer(const QString &answer)
{
    const QStringList parts = answer.split(' ');
    if (parts.at(0) == QLatin1String("date"))
        return ChainStart{ChainStart::Kind::UseDate, parseDateText(parts.at(1)), 0};
    if (parts.at(0) == QLatin1String("row"))
        return ChainStart{ChainStart::Kind::UseRow, parseDateText(parts.at(1)), parts.at(2).toInt()};
    return std::nullopt;
}

// A row as "sysobj dd.mm.yyyy typ kont_cnt".
QString rowText(int sysobj, const GeneratedInspection &row)
{
    return QStringLiteral("%1 %2 %3 %4").arg(sysobj).arg(dateText(row.datum)).arg(row.typ).arg(row.kontCnt);
}

// The systems of the preview tests: weekly with revisions, monthly across a Saturday end of
// February, daily from a date chosen in the start dialog, one whose start dialog is
// cancelled, one without a revision period, and yearly from 29 February.
void insertPreviewRegister(TestDatabase &db)
{
    fixture::insertRegister(db);
    fixture::insertSystem(db, {1, 1, 4, UnitWeeks, "1500", 1, 1});
    fixture::insertSystem(db, {2, 1, 12, UnitMonths, "800", 2, 2});
    fixture::insertSystem(db, {3, 10, 3, UnitDays, "700", 1, 2});
    fixture::insertSystem(db, {4, 2, 4, UnitWeeks, "600", 2, 1});
    fixture::insertSystem(db, {5, 1, 0, UnitWeeks, "500", 1, 1});
    fixture::insertSystem(db, {6, 1, 2, UnitYears, "400", 2, 2});
    fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
    fixture::insertInspection(db, 2, "31.01.2026 3 11 1");
    fixture::insertInspection(db, 6, "29.02.2024 3 0 1");
}

// The systems of the holiday tests: monthly into Christmas Eve 2026, weekly from a
// Saturday into Easter Monday 2027, weekly into Good Friday 2027; planned from 01.12.2026
// for 130 days.
void insertHolidayRegister(TestDatabase &db)
{
    fixture::insertRegister(db);
    fixture::insertSystem(db, {1, 1, 4, UnitMonths, "1500", 1, 1});
    fixture::insertSystem(db, {2, 1, 4, UnitWeeks, "800", 2, 2});
    fixture::insertSystem(db, {3, 1, 4, UnitWeeks, "700", 1, 2});
    fixture::insertInspection(db, 1, "24.11.2026 3 1 1");
    fixture::insertInspection(db, 2, "20.03.2027 3 1 1");
    fixture::insertInspection(db, 3, "19.03.2027 3 1 1");
    fixture::setPlanning(db, d("01.12.2026"), 130);
}

// With holidays on a date on a public holiday moves to the next working day and the reason
// names the holiday; with them off every date and reason is the weekend rule's alone.
void addHolidayRows()
{
    QTest::addColumn<bool>("holidays");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("reasons"); // of the first row of each system
    QTest::newRow("holidays off") << false << QStringList{"1 24.12.2026 3 2", "1 25.01.2027 3 3", "1 25.02.2027 5 4",
                                                          "1 25.03.2027 3 5", "2 29.03.2027 3 2", "2 05.04.2027 3 3",
                                                          "3 26.03.2027 3 2", "3 02.04.2027 3 3", "3 09.04.2027 5 4"}
                                  << QStringList{"z 24.11.2026 + 1 měsíc → 24.12.2026",
                                                 "z 20.03.2027 + 1 týden → 27.03.2027 (sobota → pondělí 29.03.2027)",
                                                 "z 19.03.2027 + 1 týden → 26.03.2027"};
    QTest::newRow("holidays on")
        << true << QStringList{"1 28.12.2026 3 2", "1 28.01.2027 3 3", "1 01.03.2027 5 4", "1 01.04.2027 3 5",
                               "2 30.03.2027 3 2", "2 06.04.2027 3 3", "3 30.03.2027 3 2", "3 06.04.2027 3 3"}
        << QStringList{"z 24.11.2026 + 1 měsíc → 24.12.2026 (Štědrý den, 1. svátek vánoční, 2. svátek vánoční, "
                       "neděle → pondělí 28.12.2026)",
                       "z 20.03.2027 + 1 týden → 27.03.2027 (sobota, neděle, Velikonoční pondělí → úterý 30.03.2027)",
                       "z 19.03.2027 + 1 týden → 26.03.2027 (Velký pátek, sobota, neděle, Velikonoční pondělí → "
                       "úterý 30.03.2027)"};
}

// The rows of the systems' previews as "sysobj dd.mm.yyyy typ kont_cnt", and the reason of
// each system's first row.
void previewTexts(const QList<SystemPreview> &preview, QStringList &rows, QStringList &firstReasons)
{
    for (const SystemPreview &system : preview) {
        for (const GeneratedInspection &row : system.result.rows)
            rows << rowText(system.system.key, row);
        if (!system.result.rows.isEmpty())
            firstReasons << system.result.rows.first().reason();
    }
}

// The rows the program inserted for systems 1 to 3, in the text of rowText.
QStringList writtenHolidayRows(TestDatabase &db)
{
    QStringList written;
    for (int sysobj = 1; sysobj <= 3; ++sysobj) {
        for (const QString &row : fixture::chain(db, sysobj, true))
            written << QString::number(sysobj) + ' ' + row;
    }
    return written;
}

// The keys of the rows the program inserted for the system, by date and key.
QList<int> newKeys(TestDatabase &db, int sysobj)
{
    return db.integers("select MAININDEX from OPRAVY where SYSOBJ = ? and MAININDEX < 9001 "
                       "order by DATUM, MAININDEX",
                       {sysobj});
}

QList<int> keysOf(const QList<GeneratedInspection> &rows)
{
    QList<int> keys;
    for (const GeneratedInspection &row : rows)
        keys << row.key;
    return keys;
}

} // namespace

class TestPlanning : public QObject
{
    Q_OBJECT

private slots:
    void chainContinues_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("perKontrol");
        QTest::addColumn<int>("perRevizi");
        QTest::addColumn<QStringList>("existing"); // "dd.mm.yyyy typ kont_cnt autogener"
        QTest::addColumn<QString>("answer");       // the start dialog: "", "date D", "row D n"
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("dopredu");
        QTest::addColumn<QStringList>("expected"); // new rows "dd.mm.yyyy typ kont_cnt"

        QTest::newRow("days skip weekends, nothing on the horizon")
            << 1 << 1 << 100 << QStringList{"08.01.2026 3 1 1"} << "" << d("13.01.2026") << 3
            << QStringList{"09.01.2026 3 2", "12.01.2026 3 3", "13.01.2026 3 4", "14.01.2026 3 5", "15.01.2026 3 6"};
        QTest::newRow("weeks keep the weekday, every third a revision")
            << 2 << 1 << 3 << QStringList{"02.01.2026 3 4 1"} << "" << d("20.01.2026") << 14
            << QStringList{"09.01.2026 3 5", "16.01.2026 5 6", "23.01.2026 3 7", "30.01.2026 3 8"};
        QTest::newRow("month end clamps, weekend moves to Monday and carries on")
            << 3 << 1 << 12 << QStringList{"31.03.2006 3 0 1"} << "" << d("01.08.2006") << 10
            << QStringList{"01.05.2006 3 1", "01.06.2006 3 2", "03.07.2006 3 3", "03.08.2006 3 4"};
        QTest::newRow("31 January plus a month is the end of February")
            << 3 << 1 << 12 << QStringList{"31.01.2005 3 0 1"} << "" << d("01.03.2005") << 0
            << QStringList{"28.02.2005 3 1"};
        QTest::newRow("end of February on a Saturday moves to Monday")
            << 3 << 1 << 12 << QStringList{"31.01.2009 3 0 1"} << "" << d("05.03.2009") << 0
            << QStringList{"02.03.2009 3 1"};
        QTest::newRow("chosen date numbers 0, 2, 3, 4 revision")
            << 2 << 1 << 4 << QStringList{} << "date 05.01.2026" << d("02.03.2026") << 0
            << QStringList{"05.01.2026 3 0", "12.01.2026 3 2", "19.01.2026 3 3", "26.01.2026 5 4",
                           "02.02.2026 3 5", "09.02.2026 3 6", "16.02.2026 3 7", "23.02.2026 5 8"};
        QTest::newRow("chosen inspection is continued after")
            << 3 << 1 << 4 << QStringList{"10.03.2026 1 7 0"} << "row 10.03.2026 7" << d("01.06.2026") << 0
            << QStringList{"10.04.2026 5 8", "11.05.2026 3 9"};
        QTest::newRow("PERREVIZI 0 plans nothing and asks nothing")
            << 2 << 1 << 0 << QStringList{} << "" << d("02.03.2026") << 30 << QStringList{};
        QTest::newRow("PERKONTROL 0 plans nothing")
            << 2 << 0 << 4 << QStringList{"05.01.2026 3 1 1"} << "" << d("02.03.2026") << 30 << QStringList{};
        QTest::newRow("anchor on the horizon gives nothing")
            << 1 << 1 << 5 << QStringList{"15.01.2026 3 3 1"} << "" << d("05.01.2026") << 10 << QStringList{};
        QTest::newRow("anchor after the horizon gives nothing")
            << 1 << 1 << 5 << QStringList{"02.02.2026 3 3 1"} << "" << d("05.01.2026") << 10 << QStringList{};
        QTest::newRow("user-entered type-3 row restarts numbering")
            << 2 << 1 << 2 << QStringList{"05.01.2026 3 1 1", "12.01.2026 5 2 1", "14.01.2026 3 0 0"} << ""
            << d("05.02.2026") << 0 << QStringList{"21.01.2026 3 1", "28.01.2026 5 2", "04.02.2026 3 3"};
        QTest::newRow("latest performed or planned type-5 row is the anchor")
            << 2 << 2 << 3 << QStringList{"05.01.2026 3 1 1", "19.01.2026 5 3 1", "09.01.2026 1 0 0"} << ""
            << d("20.02.2026") << 0 << QStringList{"02.02.2026 3 4", "16.02.2026 3 5"};
        QTest::newRow("DOPREDU 0 plans only before today") << 1 << 2 << 100 << QStringList{"05.01.2026 3 0 1"} << ""
                                                           << d("09.01.2026") << 0 << QStringList{"07.01.2026 3 1"};
        QTest::newRow("a unit that names no unit plans nothing")
            << 7 << 1 << 4 << QStringList{"05.01.2026 3 1 1"} << "" << d("02.03.2026") << 30 << QStringList{};
        QTest::newRow("a unit that names no unit asks for no start")
            << 0 << 1 << 4 << QStringList{} << "" << d("02.03.2026") << 30 << QStringList{};
        QTest::newRow("a negative period asks for no start")
            << 2 << -1 << 4 << QStringList{} << "" << d("02.03.2026") << 30 << QStringList{};
    }

    void chainContinues()
    {
        QFETCH(int, unit);
        QFETCH(int, perKontrol);
        QFETCH(int, perRevizi);
        QFETCH(QStringList, existing);
        QFETCH(QString, answer);
        QFETCH(QDate, today);
        QFETCH(int, dopredu);
        QFETCH(QStringList, expected);

        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, perKontrol, perRevizi, unit, "1234.56"});
        for (const QString &row : existing)
            fixture::insertInspection(db, 1, row);
        fixture::setPlanning(db, {}, dopredu);

        Workstation ws(db);
        ScriptedPlanningHost host;
        host.answerNext(parseAnswer(answer));
        QCOMPARE(SpustitPlanovani(ws.session, host, today), 0);

        QCOMPARE(host.asked, answer.isEmpty() ? QList<int>{} : QList<int>{1});
        QCOMPARE(fixture::chain(db, 1, true), expected);
        QCOMPARE(fixture::planDo(db), today.addDays(dopredu));
        QVERIFY(!ws.session.tMain().isActive());
        QCOMPARE(ws.messages.texts(), QStringList());
        // Every generated row is automatic, planned, unassigned, without a note, at the system's price.
        QCOMPARE(db.scalar("select count(*) from OPRAVY where MAININDEX < 9001 and AUTOGENER = 1 and HOTOVO = 0 "
                           "and DATUMP is null and PRACOVNIK = 0 and POZN is null and SLOUCITS = 0 "
                           "and CENA = 1234.56")
                     .toInt(),
                 int(expected.size()));
        // The fixture's rows are never changed.
        QCOMPARE(db.scalar("select count(*) from OPRAVY where MAININDEX >= 9001").toInt(), int(existing.size()));
    }

    void periodAndReasonTexts_data()
    {
        QTest::addColumn<QString>("base"); // empty: the first inspection chosen in the start dialog
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("kontCnt");
        QTest::addColumn<QString>("expected");

        QTest::newRow("month to a Saturday, a revision")
            << "31.01.2026" << 1 << int(UnitMonths) << "28.02.2026"
            << "02.03.2026" << 5 << 12
            << "z 31.01.2026 + 1 měsíc → 28.02.2026 (sobota → pondělí 02.03.2026); 12. kontrola → revize";
        QTest::newRow("2 months, no shift") << "02.01.2026" << 2 << int(UnitMonths) << "02.03.2026"
                                            << "02.03.2026" << 3 << 4 << "z 02.01.2026 + 2 měsíce → 02.03.2026";
        QTest::newRow("5 months") << "02.01.2026" << 5 << int(UnitMonths) << "02.06.2026"
                                  << "02.06.2026" << 3 << 1 << "z 02.01.2026 + 5 měsíců → 02.06.2026";
        QTest::newRow("1 day to a Sunday")
            << "07.03.2026" << 1 << int(UnitDays) << "08.03.2026"
            << "09.03.2026" << 3 << 2 << "z 07.03.2026 + 1 den → 08.03.2026 (neděle → pondělí 09.03.2026)";
        QTest::newRow("3 days") << "02.03.2026" << 3 << int(UnitDays) << "05.03.2026"
                                << "05.03.2026" << 3 << 2 << "z 02.03.2026 + 3 dny → 05.03.2026";
        QTest::newRow("10 days") << "02.03.2026" << 10 << int(UnitDays) << "12.03.2026"
                                 << "12.03.2026" << 3 << 2 << "z 02.03.2026 + 10 dní → 12.03.2026";
        QTest::newRow("1 week") << "02.03.2026" << 1 << int(UnitWeeks) << "09.03.2026"
                                << "09.03.2026" << 3 << 2 << "z 02.03.2026 + 1 týden → 09.03.2026";
        QTest::newRow("4 weeks, a revision")
            << "02.03.2026" << 4 << int(UnitWeeks) << "30.03.2026"
            << "30.03.2026" << 5 << 8 << "z 02.03.2026 + 4 týdny → 30.03.2026; 8. kontrola → revize";
        QTest::newRow("6 weeks") << "02.03.2026" << 6 << int(UnitWeeks) << "13.04.2026"
                                 << "13.04.2026" << 3 << 2 << "z 02.03.2026 + 6 týdnů → 13.04.2026";
        QTest::newRow("1 year from 29 February") << "29.02.2024" << 1 << int(UnitYears) << "28.02.2025"
                                                 << "28.02.2025" << 3 << 1 << "z 29.02.2024 + 1 rok → 28.02.2025";
        QTest::newRow("2 years") << "02.03.2026" << 2 << int(UnitYears) << "02.03.2028"
                                 << "02.03.2028" << 3 << 2 << "z 02.03.2026 + 2 roky → 02.03.2028";
        QTest::newRow("5 years") << "04.03.2026" << 5 << int(UnitYears) << "04.03.2031"
                                 << "04.03.2031" << 3 << 2 << "z 04.03.2026 + 5 let → 04.03.2031";
        QTest::newRow("21 months take the many form")
            << "02.01.2026" << 21 << int(UnitMonths) << "02.10.2027"
            << "04.10.2027" << 3 << 1 << "z 02.01.2026 + 21 měsíců → 02.10.2027 (sobota → pondělí 04.10.2027)";
        QTest::newRow("first inspection chosen in the start dialog")
            << "" << 0 << 0 << ""
            << "05.01.2026" << 3 << 0 << "výchozí kontrola zvolená při plánování";
    }

    void periodAndReasonTexts()
    {
        QFETCH(QString, base);
        QFETCH(int, count);
        QFETCH(int, unit);
        QFETCH(QString, raw);
        QFETCH(QString, datum);
        QFETCH(int, typ);
        QFETCH(int, kontCnt);
        QFETCH(QString, expected);
        const PlanningStep step{parseDateText(base), count, unit, parseDateText(raw)};
        QCOMPARE(planningReason(step, parseDateText(datum), typ, kontCnt), expected);
        if (!base.isEmpty()) {
            // The table's dates are the engine's own arithmetic.
            QCOMPARE(addPeriod(count, unit, step.base), parseDateText(datum));
        }
    }

    // A date moved off public holidays names every day passed over, a holiday followed by a
    // weekend and a weekend followed by holidays alike; the weekend rule alone names its day.
    void holidayReasonTexts_data()
    {
        QTest::addColumn<bool>("holidays");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Good Friday, the weekend and Easter Monday")
            << true << "19.03.2027" << 1 << int(UnitWeeks)
            << "z 19.03.2027 + 1 týden → 26.03.2027 (Velký pátek, sobota, neděle, Velikonoční pondělí → úterý "
               "30.03.2027)";
        QTest::newRow("two July holidays and the weekend after them")
            << true << "05.06.2029" << 1 << int(UnitMonths)
            << "z 05.06.2029 + 1 měsíc → 05.07.2029 (Den slovanských věrozvěstů Cyrila a Metoděje, Den upálení "
               "mistra Jana Husa, sobota, neděle → pondělí 09.07.2029)";
        QTest::newRow("a weekend and two holidays after it")
            << true << "04.06.2026" << 1 << int(UnitMonths)
            << "z 04.06.2026 + 1 měsíc → 04.07.2026 (sobota, Den slovanských věrozvěstů Cyrila a Metoděje, Den "
               "upálení mistra Jana Husa → úterý 07.07.2026)";
        QTest::newRow("a plain weekend with holidays on") << true << "06.02.2027" << 4 << int(UnitWeeks)
                                                          << "z 06.02.2027 + 4 týdny → 06.03.2027 (sobota → pondělí "
                                                             "08.03.2027)";
        QTest::newRow("holidays off pass over the weekend only")
            << false << "20.03.2027" << 1 << int(UnitWeeks)
            << "z 20.03.2027 + 1 týden → 27.03.2027 (sobota → pondělí 29.03.2027)";
    }

    void holidayReasonTexts()
    {
        QFETCH(bool, holidays);
        QFETCH(QString, base);
        QFETCH(int, count);
        QFETCH(int, unit);
        const QDate from = parseDateText(base);
        // The row's date and raw date are the engine's own arithmetic.
        QDate datum = addPeriod(count, unit, from);
        if (holidays)
            datum = nextWorkingDay(datum);
        const QDate raw = unit == UnitWeeks ? from.addDays(7LL * count) : addMonths(count, from);
        const PlanningStep step{from, count, unit, raw, holidays};
        QTEST(planningReason(step, datum, TypeAutomaticInspection, 1), "expected");
    }

    // The preview decides the rows of the run that follows it: the same rows in the same
    // order (the keys the run gives them ascend in its order), with the start dialog asked
    // once, and it writes nothing at all.
    void previewEqualsTheRunAndWritesNothing_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("dopredu");
        QTest::addColumn<bool>("insideTransaction"); // at start-up: inside the caller's transaction
        QTest::newRow("two months ahead") << d("10.02.2026") << 60 << false;
        QTest::newRow("a year ahead") << d("10.02.2026") << 365 << false;
        QTest::newRow("start-up transaction") << d("10.02.2026") << 60 << true;
        QTest::newRow("nothing due") << d("01.01.2026") << 0 << false;
    }

    void previewEqualsTheRunAndWritesNothing()
    {
        QFETCH(QDate, today);
        QFETCH(int, dopredu);
        QFETCH(bool, insideTransaction);
        TestDatabase db;
        insertPreviewRegister(db);
        fixture::setPlanning(db, d("01.01.2026"), dopredu);
        const QStringList before = fixture::allRows(db);

        Workstation ws(db);
        ScriptedPlanningHost scripted;
        scripted.answerNext(ChainStart{ChainStart::Kind::UseDate, d("07.01.2026"), 0});
        scripted.answerNext(std::nullopt);
        RememberedChainStarts host(scripted);
        if (insideTransaction)
            ws.session.tMain().start();
        const std::optional<QList<SystemPreview>> preview = previewPlanning(ws.session, host, today);
        QVERIFY(preview);
        QCOMPARE(ws.session.tMain().isActive(), insideTransaction);
        if (insideTransaction)
            ws.session.tMain().commit();

        QCOMPARE(fixture::allRows(db), before);
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));
        QCOMPARE(scripted.asked, (QList<int>{3, 4}));
        QCOMPARE(scripted.started, 6);
        QCOMPARE(scripted.finished, QList<bool>{true});
        QCOMPARE(scripted.outcomes.value(4), SystemResult::Outcome::Cancelled);
        QCOMPARE(scripted.outcomes.value(5), SystemResult::Outcome::NoPeriod);
        QStringList previewRows;
        QStringList previewReasons;
        for (const SystemPreview &system : *preview) {
            for (const GeneratedInspection &row : system.result.rows) {
                QCOMPARE(row.key, 0);
                previewRows << rowText(system.system.key, row);
                previewReasons << row.reason();
            }
        }

        // The run after it: its answers come from the preview, nothing is asked again.
        QCOMPARE(SpustitPlanovani(ws.session, host, today), 0);
        QCOMPARE(scripted.asked, (QList<int>{3, 4}));
        QStringList written;
        {
            auto &t = db.transaction();
            t.start();
            db::Statement rows(t, "select SYSOBJ, DATUM, TYP, KONT_CNT from OPRAVY where MAININDEX < 9001 "
                                  "order by MAININDEX");
            int expectedKey = 0;
            for (rows.execute(); rows.hasRow(); rows.next())
                written << rowText(rows.integer(0),
                                   {++expectedKey, rows.date(1), rows.integer(2), rows.integer(3), {}});
            rows.close();
            t.commit();
            // The preview took no key: the run's keys start at the first one.
            QCOMPARE(db.scalar("select coalesce(max(MAININDEX), 0) from OPRAVY where MAININDEX < 9001").toInt(),
                     expectedKey);
        }
        QCOMPARE(previewRows, written);
        QCOMPARE(fixture::planDo(db), planningHorizon(today, dopredu));
        QVERIFY(ws.messages.shown().isEmpty());

        if (dopredu == 0) {
            QCOMPARE(previewRows, (QStringList{"3 07.01.2026 3 0", "6 28.02.2025 3 1"}));
            return;
        }
        QVERIFY(previewRows.size() > 10);
        // The reasons name each step; system 2's first row is the weekend case.
        QVERIFY2(previewReasons.contains("z 31.01.2026 + 1 měsíc → 28.02.2026 (sobota → pondělí 02.03.2026); "
                                         "12. kontrola → revize"),
                 qPrintable(previewReasons.join('\n')));
        QCOMPARE(previewReasons.at(previewRows.indexOf("1 12.01.2026 3 2")),
                 QString("z 05.01.2026 + 1 týden → 12.01.2026"));
        QCOMPARE(previewReasons.at(previewRows.indexOf("1 26.01.2026 5 4")),
                 QString("z 19.01.2026 + 1 týden → 26.01.2026; 4. kontrola → revize"));
        QCOMPARE(previewReasons.at(previewRows.indexOf("3 07.01.2026 3 0")),
                 QString("výchozí kontrola zvolená při plánování"));
        QCOMPARE(previewReasons.at(previewRows.indexOf("3 19.01.2026 3 2")),
                 QString("z 07.01.2026 + 10 dní → 17.01.2026 (sobota → pondělí 19.01.2026)"));
    }

    // The engine's holiday rule, decided by a preview and then written by a run of the same
    // systems: the same rows, and the dates and reasons of the table.
    void holidayRuleOfTheEngine_data() { addHolidayRows(); }

    void holidayRuleOfTheEngine()
    {
        QFETCH(bool, holidays);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, reasons);
        TestDatabase db;
        insertHolidayRegister(db);
        const QDate today = d("01.12.2026");
        const QDate horizon = planningHorizon(today, 130);
        const QList<PlannedSystem> systems{{1, 1, 4, UnitMonths, Money::fromCrowns(1500)},
                                           {2, 1, 4, UnitWeeks, Money::fromCrowns(800)},
                                           {3, 1, 4, UnitWeeks, Money::fromCrowns(700)}};
        Workstation ws(db);
        ScriptedPlanningHost host;
        QList<SystemPreview> preview;
        ws.session.tMain().start();
        {
            PlanningRun run(ws.session, host, today, holidays, PlanningRun::Mode::Preview);
            for (const PlannedSystem &system : systems) {
                preview.append({system, {}});
                QCOMPARE(run.NaplanovatSystem(system, horizon, &preview.last().result), 0);
            }
        }
        QStringList previewRows;
        QStringList firstReasons;
        previewTexts(preview, previewRows, firstReasons);
        QCOMPARE(previewRows, rows);
        QCOMPARE(firstReasons, reasons);
        QCOMPARE(writtenHolidayRows(db), QStringList());
        {
            PlanningRun run(ws.session, host, today, holidays);
            for (const PlannedSystem &system : systems)
                QCOMPARE(run.planSystem(system, horizon).outcome, SystemResult::Outcome::Planned);
        }
        ws.session.tMain().commit();
        QCOMPARE(writtenHolidayRows(db), rows);
        QVERIFY(host.asked.isEmpty());
        QVERIFY(ws.messages.shown().isEmpty());
    }

    // URSACFG.SVATKY decides the rule for the program and its preview alike: the preview's
    // rows are the rows the run then writes, with and without holidays.
    void holidaySettingOfTheRun_data() { addHolidayRows(); }

    void holidaySettingOfTheRun()
    {
        QFETCH(bool, holidays);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, reasons);
        TestDatabase db;
        insertHolidayRegister(db);
        db.exec("update URSACFG set SVATKY = ? where MAININDEX = 1", {holidays ? 1 : 0});
        const QDate today = d("01.12.2026");

        Workstation ws(db);
        ScriptedPlanningHost host;
        const std::optional<QList<SystemPreview>> preview = previewPlanning(ws.session, host, today);
        QVERIFY(preview);
        QStringList previewRows;
        QStringList firstReasons;
        previewTexts(*preview, previewRows, firstReasons);
        QCOMPARE(previewRows, rows);
        QCOMPARE(firstReasons, reasons);
        QCOMPARE(writtenHolidayRows(db), QStringList());

        QCOMPARE(SpustitPlanovani(ws.session, host, today), 0);
        QCOMPARE(writtenHolidayRows(db), rows);
        QVERIFY(host.asked.isEmpty());
        QVERIFY(ws.messages.shown().isEmpty());
    }

    void secondRunSameDayAddsNothing()
    {
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 2});
        fixture::insertSystem(db, {2, 1, 4, 3});
        fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
        fixture::setPlanning(db, {}, 60);
        const QDate today = d("10.02.2026");

        Workstation ws(db);
        ScriptedPlanningHost first;
        first.answerNext(ChainStart{ChainStart::Kind::UseDate, d("15.01.2026"), 0});
        QCOMPARE(SpustitPlanovani(ws.session, first, today), 0);
        const QStringList afterFirst = fixture::allRows(db);
        QVERIFY(fixture::chain(db, 1, true).size() > 5);
        QVERIFY(fixture::chain(db, 2, true).size() > 1);
        QCOMPARE(fixture::planDo(db), d("11.04.2026"));

        ScriptedPlanningHost second;
        QCOMPARE(SpustitPlanovani(ws.session, second, today), 0);
        QCOMPARE(second.asked, QList<int>{});
        QCOMPARE(fixture::allRows(db), afterFirst);
        QCOMPARE(fixture::planDo(db), d("11.04.2026"));
    }

    void cancelledStartDialogSkipsOnlyThatSystem()
    {
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 2});
        fixture::insertSystem(db, {2, 1, 4, 2});
        fixture::insertSystem(db, {3, 1, 4, 2});
        fixture::insertSystem(db, {4, 1, 4, 2, "1500", 1, 1, 0});    // not planned
        fixture::insertSystem(db, {5, 1, 4, 2, "1500", 1, 1, 1, 1}); // removed
        fixture::insertInspection(db, 3, "05.01.2026 3 1 1");
        fixture::setPlanning(db, {}, 0);
        const QDate today = d("26.01.2026");

        Workstation ws(db);
        ScriptedPlanningHost host;
        host.answerNext(std::nullopt);
        host.answerNext(ChainStart{ChainStart::Kind::UseDate, d("12.01.2026"), 0});
        QCOMPARE(SpustitPlanovani(ws.session, host, today), 0);
        QCOMPARE(host.asked, (QList<int>{1, 2}));
        QCOMPARE(host.askedToday, (QList<QDate>{today, today}));
        QCOMPARE(host.started, 3);
        QCOMPARE(host.finished, QList<bool>{true});
        QCOMPARE(fixture::chain(db, 1), QStringList());
        QCOMPARE(fixture::chain(db, 2), (QStringList{"12.01.2026 3 0", "19.01.2026 3 2"}));
        QCOMPARE(fixture::chain(db, 3, true), (QStringList{"12.01.2026 3 2", "19.01.2026 3 3"}));
        QCOMPARE(fixture::planDo(db), today);

        // The skipped system asks again at the next run, the others do not.
        ScriptedPlanningHost next;
        QCOMPARE(SpustitPlanovani(ws.session, next, today), 0);
        QCOMPARE(next.asked, QList<int>{1});
    }

    // A refused insert undoes that system's rows of the run, even those before the refused
    // date; the other systems are planned and the horizon stored. Once the cause is gone the
    // next run continues the system from its last row, without a gap.
    void refusedInsertLeavesOnlyThatSystemUnplanned_data()
    {
        QTest::addColumn<bool>("insideCallerTransaction");
        QTest::newRow("run owns the transaction") << false;
        QTest::newRow("run inside the start-up transaction") << true;
    }

    void refusedInsertLeavesOnlyThatSystemUnplanned()
    {
        QFETCH(bool, insideCallerTransaction);
        TestDatabase db;
        fixture::insertRegister(db);
        for (int key : {1, 2, 3}) {
            fixture::insertSystem(db, {key, 1, 4, 2});
            fixture::insertInspection(db, key, "05.01.2026 3 1 1");
        }
        fixture::setPlanning(db, d("01.01.2026"), 0);
        // The system's first new row (12.01.) is stored, the second one refused.
        fixture::refuseInspections(db, 2, d("15.01.2026"));
        const QDate today = d("27.01.2026");
        const QStringList planned{"12.01.2026 3 2", "19.01.2026 3 3", "26.01.2026 5 4"};

        {
            Workstation ws(db);
            if (insideCallerTransaction) {
                ws.session.tMain().start();
                db::Statement::run(ws.session.tMain(), "update ZAKAZNIC set NAZEV = 'Přihlášen' where MAININDEX = 1");
            }
            ScriptedPlanningHost host;
            QCOMPARE(SpustitPlanovani(ws.session, host, today), 0);

            using Outcome = SystemResult::Outcome;
            QCOMPARE(host.outcomes,
                     (QMap<int, Outcome>{{1, Outcome::Planned}, {2, Outcome::NotPlanned}, {3, Outcome::Planned}}));
            QCOMPARE(host.finished, QList<bool>{true});
            QCOMPARE(ws.messages.shown().size(), 1);
            const ScriptedMessages::Shown shown = ws.messages.shown().first();
            QVERIFY2(shown.text.startsWith(insertFailureText() + "\n"), qPrintable(shown.text));
            QVERIFY2(shown.text.contains("E_ODMITNUTO"), qPrintable(shown.text));
            QCOMPARE(shown.title, QString("error"));
            QCOMPARE(shown.icon, Messages::Icon::Error);

            QCOMPARE(ws.session.tMain().isActive(), insideCallerTransaction);
            if (insideCallerTransaction)
                ws.session.tMain().commit();
        }
        QCOMPARE(fixture::chain(db, 1, true), planned);
        QCOMPARE(fixture::chain(db, 2, true), QStringList());
        QCOMPARE(fixture::chain(db, 3, true), planned);
        QCOMPARE(fixture::planDo(db), today);
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(),
                 QString(insideCallerTransaction ? "Přihlášen" : "Novák a syn"));

        fixture::allowInspections(db);
        Workstation ws(db);
        ScriptedPlanningHost host;
        QCOMPARE(SpustitPlanovani(ws.session, host, today), 0);
        QCOMPARE(ws.messages.texts(), QStringList());
        QCOMPARE(fixture::chain(db, 1, true), planned);
        QCOMPARE(fixture::chain(db, 2, true), planned);
        QCOMPARE(fixture::chain(db, 3, true), planned);
    }

    // A refused row undoes its whole system wherever it lies: the start row chosen in the
    // dialog, a row of a chain written by one statement, or a row in the first or second
    // statement of a chain longer than one statement takes. The other systems keep their
    // rows, with the keys the run reported for them.
    void refusedRowUndoesExactlyItsSystem_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("startDialog"); // no anchors: every chain starts on 12.01.2026
        QTest::addColumn<QDate>("refusedFrom");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("statements");       // that one system's chain takes
        QTest::addColumn<int>("refusedStatement"); // the one holding the first refused row
        QTest::newRow("first row of a short chain")
            << int(UnitWeeks) << false << d("12.01.2026") << d("27.01.2026") << 1 << 0;
        QTest::newRow("last row of a short chain")
            << int(UnitWeeks) << false << d("26.01.2026") << d("27.01.2026") << 1 << 0;
        QTest::newRow("start row chosen in the dialog")
            << int(UnitWeeks) << true << d("12.01.2026") << d("27.01.2026") << 1 << 0;
        QTest::newRow("first statement of a long chain")
            << int(UnitDays) << false << d("15.01.2026") << d("31.12.2026") << 2 << 0;
        QTest::newRow("second statement of a long chain")
            << int(UnitDays) << false << d("01.12.2026") << d("31.12.2026") << 2 << 1;
    }

    void refusedRowUndoesExactlyItsSystem()
    {
        QFETCH(int, unit);
        QFETCH(bool, startDialog);
        QFETCH(QDate, refusedFrom);
        QFETCH(QDate, today);
        QFETCH(int, statements);
        QFETCH(int, refusedStatement);
        TestDatabase db;
        fixture::insertRegister(db);
        for (int key : {1, 2, 3}) {
            fixture::insertSystem(db, {key, 1, 5, unit});
            if (!startDialog)
                fixture::insertInspection(db, key, "05.01.2026 3 1 1");
        }
        fixture::setPlanning(db, d("01.01.2026"), 0);
        fixture::refuseInspections(db, 2, refusedFrom);
        const ChainStart start{ChainStart::Kind::UseDate, d("12.01.2026"), 0};

        {
            Workstation ws(db);
            ScriptedPlanningHost host;
            for (int answer = 0; startDialog && answer < 3; ++answer)
                host.answerNext(start);
            QCOMPARE(runPlanning(ws.session, host, today), PlanningOutcome::Completed);
            using Outcome = SystemResult::Outcome;
            QCOMPARE(host.outcomes,
                     (QMap<int, Outcome>{{1, Outcome::Planned}, {2, Outcome::NotPlanned}, {3, Outcome::Planned}}));
            QCOMPARE(ws.messages.shown().size(), 1);
            QVERIFY2(ws.messages.shown().first().text.contains("E_ODMITNUTO"),
                     qPrintable(ws.messages.shown().first().text));
            QVERIFY(host.rows.contains(2) && host.rows.value(2).isEmpty());
            for (int key : {1, 3})
                QCOMPARE(keysOf(host.rows.value(key)), newKeys(db, key));
        }
        QCOMPARE(fixture::chain(db, 2, true), QStringList());
        const QStringList planned = fixture::chain(db, 1, true);
        QCOMPARE(fixture::chain(db, 3, true), planned);
        QCOMPARE(int(planned.size() - 1) / InspectionInsert::maxRowsPerStatement + 1, statements);

        // Once allowed, the next run gives the system the chain of the others.
        fixture::allowInspections(db);
        Workstation ws(db);
        ScriptedPlanningHost host;
        if (startDialog)
            host.answerNext(start);
        QCOMPARE(runPlanning(ws.session, host, today), PlanningOutcome::Completed);
        QCOMPARE(host.asked, startDialog ? QList<int>{2} : QList<int>{});
        QCOMPARE(ws.messages.texts(), QStringList());
        QCOMPARE(fixture::chain(db, 2, true), planned);
        const auto refused = std::find_if(planned.cbegin(), planned.cend(), [&](const QString &row) {
            return fixture::d(qPrintable(row.left(10))) >= refusedFrom;
        });
        QVERIFY(refused != planned.cend());
        QCOMPARE(int(refused - planned.cbegin()) / InspectionInsert::maxRowsPerStatement, refusedStatement);
    }

    // The anchors of all systems come from one reading at the start of the run, by the rule
    // of the single system: automatic types only, a date required, the latest date, among
    // rows of one date the one entered last (not the highest counter). A system that was not
    // marked for planning is still planned from its own anchor when asked for, and a system
    // planned twice in one run continues after the rows of its first time.
    void anchorsOfAllSystemsReadTogether()
    {
        TestDatabase db;
        fixture::insertRegister(db);
        for (int key = 1; key <= 4; ++key)
            fixture::insertSystem(db, {key, 1, 4, UnitWeeks});
        fixture::insertSystem(db, {5, 1, 4, UnitWeeks, "1500", 1, 1, 0}); // not marked for planning
        // 1: two rows of one date, the later entered has the higher counter.
        fixture::insertInspection(db, 1, "05.01.2026 3 6 1");
        fixture::insertInspection(db, 1, "05.01.2026 3 7 1");
        // 2: two rows of one date, the later entered has the lower counter.
        fixture::insertInspection(db, 2, "05.01.2026 5 8 1");
        fixture::insertInspection(db, 2, "05.01.2026 3 2 1");
        // 3: a later row of another type, an earlier date entered last, a row without a date.
        fixture::insertInspection(db, 3, "05.01.2026 3 1 1");
        fixture::insertInspection(db, 3, "20.01.2026 1 0 0");
        fixture::insertInspection(db, 3, "01.01.2026 5 12 1");
        db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, SLOUCITS, "
                "HOTOVO) values (9500, 3, null, 0, 3, 100, 1, 20, 0, 0)");
        // 4: no automatic row: the start dialog.
        fixture::insertInspection(db, 4, "10.01.2026 1 0 0");
        // 5: not marked for planning, with an anchor of its own.
        fixture::insertInspection(db, 5, "29.12.2025 3 3 1");
        fixture::setPlanning(db, d("01.01.2026"), 0);

        const QDate today = d("27.01.2026");
        Workstation ws(db);
        ScriptedPlanningHost host;
        for (int answer = 0; answer < 2; ++answer) // the preview's and the run's
            host.answerNext(ChainStart{ChainStart::Kind::UseDate, d("12.01.2026"), 0});
        const std::optional<QList<SystemPreview>> preview = previewPlanning(ws.session, host, today);
        QVERIFY(preview);
        QCOMPARE(SpustitPlanovani(ws.session, host, today), 0);
        QCOMPARE(host.asked, (QList<int>{4, 4}));
        const QMap<int, QStringList> expected{
            {1, {"12.01.2026 5 8", "19.01.2026 3 9", "26.01.2026 3 10"}},
            {2, {"12.01.2026 3 3", "19.01.2026 5 4", "26.01.2026 3 5"}},
            {3, {"12.01.2026 3 2", "19.01.2026 3 3", "26.01.2026 5 4"}},
            {4, {"12.01.2026 3 0", "19.01.2026 3 2", "26.01.2026 3 3"}},
        };
        QMap<int, QStringList> previewed;
        for (const SystemPreview &system : *preview) {
            for (const GeneratedInspection &row : system.result.rows)
                previewed[system.system.key] << rowText(system.system.key, row).mid(2);
        }
        QCOMPARE(previewed, expected);
        for (auto system = expected.cbegin(); system != expected.cend(); ++system)
            QCOMPARE(fixture::chain(db, system.key(), true), system.value());
        QCOMPARE(fixture::chain(db, 5, true), QStringList());

        // A week later, in one run: system 5 twice, then system 1.
        const QDate later = d("03.02.2026");
        const PlannedSystem unmarked{5, 1, 4, UnitWeeks, Money::fromCrowns(1500)};
        const PlannedSystem first{1, 1, 4, UnitWeeks, Money::fromCrowns(1500)};
        ws.session.tMain().start();
        {
            PlanningRun run(ws.session, host, later, false);
            QCOMPARE(run.planSystem(unmarked, later).rows.size(), 5);
            QCOMPARE(run.planSystem(unmarked, later).rows.size(), 0);
            QCOMPARE(run.planSystem(first, later).rows.size(), 1);
        }
        ws.session.tMain().commit();
        QCOMPARE(fixture::chain(db, 5, true), (QStringList{"05.01.2026 5 4", "12.01.2026 3 5", "19.01.2026 3 6",
                                                           "26.01.2026 3 7", "02.02.2026 5 8"}));
        QCOMPARE(fixture::chain(db, 1, true).last(), QString("02.02.2026 3 11"));
        QVERIFY(ws.messages.shown().isEmpty());
    }

    // The rows of one statement are stored as given, whichever columns they share: one
    // value for all, a few columns that differ (a chain), every column different, and as
    // many rows as one statement takes. The keys come back in the rows' order.
    void insertRowsStoresEachRowAsGiven_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("differing"); // what differs from row to row
        QTest::newRow("one row") << 1 << "nothing";
        QTest::newRow("a chain: date, type, counter") << 5 << "chain";
        QTest::newRow("every column") << 7 << "everything";
        QTest::newRow("every column, a full statement") << InspectionInsert::maxRowsPerStatement << "everything";
    }

    void insertRowsStoresEachRowAsGiven()
    {
        QFETCH(int, count);
        QFETCH(QString, differing);
        TestDatabase db;
        QList<NovaKontrola> rows;
        for (int index = 0; index < count; ++index) {
            NovaKontrola row;
            row.sysobj = 7;
            row.datum = d("05.01.2026").addDays(differing == "nothing" ? 0 : index);
            row.typ = 3;
            row.cena = Money::fromCrowns(1500);
            row.autogener = true;
            row.kont_cnt = differing == "nothing" ? 0 : index;
            if (differing != "nothing")
                row.typ = index % 2 == 0 ? 3 : 5;
            if (differing == "everything") {
                row.sysobj = 100 + index;
                row.pracovnik = index;
                row.cena = index % 3 == 0 ? std::nullopt : std::optional<Money>(Money::fromCrowns(index));
                row.autogener = index % 2 == 1;
                row.hotovo = index % 2 == 0;
                row.datump = row.hotovo ? row.datum.addDays(1) : QDate();
                row.pozn = index % 4 == 0 ? QString() : QStringLiteral("Poznámka č. %1").arg(index);
            }
            rows << row;
        }

        Workstation ws(db);
        ws.session.tMain().start();
        QList<int> keys;
        URSA_VERIFY_DB(keys = InspectionInsert(ws.session).insertRows(rows));
        ws.session.tMain().commit();
        QCOMPARE(keys.size(), count);

        auto &t = db.transaction();
        t.start();
        db::Statement stored(t, "select " + inspectionColumns("O") + " from OPRAVY O where O.MAININDEX = ?");
        for (int index = 0; index < count; ++index) {
            stored.bind(0, keys.at(index));
            stored.execute();
            QVERIFY(stored.hasRow());
            const InspectionRow row = readInspectionRow(stored);
            stored.close();
            const NovaKontrola &given = rows.at(index);
            QCOMPARE(row.sysobj, given.sysobj);
            QCOMPARE(row.datum, given.datum);
            QCOMPARE(row.pracovnik, given.pracovnik);
            QCOMPARE(row.typ, given.typ);
            QCOMPARE(row.cena, given.cena);
            QCOMPARE(row.autogener, given.autogener);
            QCOMPARE(row.kont_cnt, given.kont_cnt);
            QCOMPARE(row.hotovo, given.hotovo);
            QCOMPARE(row.datump, given.datump);
            QCOMPARE(row.pozn, given.pozn);
        }
        t.commit();
        QCOMPARE(db.scalar("select count(*) from OPRAVY").toInt(), count);
        QVERIFY(std::is_sorted(keys.cbegin(), keys.cend()));
    }

    void insertRowsTakesOneStatementsRows()
    {
        TestDatabase db;
        Workstation ws(db);
        NovaKontrola row;
        row.sysobj = 1;
        row.datum = d("05.01.2026");
        InspectionInsert insert(ws.session);
        ws.session.tMain().start();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, insert.insertRows({}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, insert.insertRows(QList<NovaKontrola>(
                                                            InspectionInsert::maxRowsPerStatement + 1, row)));
        ws.session.tMain().commit();
        QCOMPARE(db.scalar("select count(*) from OPRAVY").toInt(), 0);
    }

    // The stored horizon only moves forward: a run with an earlier today or fewer days
    // ahead plans what is due and leaves PLAN_DO as it is.
    void horizonNeverMovesBackwards_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("dopredu");
        QTest::addColumn<QDate>("planDo");
        QTest::newRow("earlier today") << d("20.01.2026") << 14 << d("10.02.2026");
        QTest::newRow("fewer days ahead") << d("27.01.2026") << 0 << d("10.02.2026");
        QTest::newRow("same horizon") << d("27.01.2026") << 14 << d("10.02.2026");
        QTest::newRow("later horizon moves it") << d("01.02.2026") << 14 << d("15.02.2026");
    }

    void horizonNeverMovesBackwards()
    {
        QFETCH(QDate, today);
        QFETCH(int, dopredu);
        QFETCH(QDate, planDo);
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 2});
        fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
        fixture::setPlanning(db, d("10.02.2026"), dopredu);
        Workstation ws(db);
        ScriptedPlanningHost host;
        QCOMPARE(SpustitPlanovani(ws.session, host, today), 0);
        QCOMPARE(fixture::planDo(db), planDo);
        const QStringList chain = fixture::chain(db, 1, true);
        QVERIFY(!chain.isEmpty());
        QVERIFY(fixture::d(qPrintable(chain.last().left(10))) < today.addDays(dopredu));
    }

    // A database file that can no longer grow (a full disk) fails every further insert of
    // the run: the run ends at the first, undoes that system, keeps the systems planned
    // before it and says so once. PLAN_DO stays, so the next run continues every system.
    void ioFailureEndsTheRunOnce_data()
    {
        QTest::addColumn<bool>("insideCallerTransaction");
        QTest::newRow("run owns the transaction") << false;
        QTest::newRow("run inside the start-up transaction") << true;
    }

    void ioFailureEndsTheRunOnce()
    {
        QFETCH(bool, insideCallerTransaction);
        constexpr int systemCount = 20;
        TestDatabase db;
        fixture::insertRegister(db);
        for (int key = 1; key <= systemCount; ++key) {
            fixture::insertSystem(db, {key, 1, 5, 1}); // daily: about 250 rows each
            fixture::insertInspection(db, key, "05.01.2026 3 1 1");
        }
        fixture::setPlanning(db, d("01.01.2026"), 0);
        const QDate today = d("31.12.2026");

        PlanningOutcome outcome = PlanningOutcome::Completed;
        QMap<int, SystemResult::Outcome> planned;
        {
            Workstation ws(db);
            if (insideCallerTransaction) {
                ws.session.tMain().start();
                db::Statement::run(ws.session.tMain(), "update ZAKAZNIC set NAZEV = 'Přihlášen' where MAININDEX = 1");
            }
            ScriptedPlanningHost host;
            // After the second system the file may not grow any more: the engine's next
            // new page fails with an I/O error, as on a full disk.
            rlimit unlimited = {};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
            const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            host.onSystemPlanned = [&](const PlannedSystem &system) {
                if (system.key != 2)
                    return;
                const rlimit limit = {rlim_t(QFileInfo(db.path()).size()), unlimited.rlim_max};
                QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            };
            outcome = runPlanning(ws.session, host, today);
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            std::signal(SIGXFSZ, previousHandler);

            planned = host.outcomes;
            QVERIFY2(planned.size() >= 2 && planned.size() < systemCount, qPrintable(QString::number(planned.size())));
            QCOMPARE(host.finished, QList<bool>{false});
            QCOMPARE(ws.messages.shown().size(), 1);
            const QString text = ws.messages.shown().first().text;
            QVERIFY2(text.startsWith(planningInterruptedText(int(planned.size()), systemCount, 0, true).left(60)),
                     qPrintable(text));
            QVERIFY2(text.contains(QString("Naplánované systémy: %1 z %2").arg(planned.size()).arg(systemCount)),
                     qPrintable(text));
            QVERIFY2(text.contains("I/O error"), qPrintable(text));
            QCOMPARE(ws.session.tMain().isActive(), insideCallerTransaction);
            if (insideCallerTransaction)
                ws.session.tMain().commit();
        }
        QCOMPARE(outcome, PlanningOutcome::Interrupted);

        // The systems reported as planned are whole, the others untouched, PLAN_DO stays.
        const QStringList fullChain = fixture::chain(db, 1, true);
        QVERIFY(fullChain.size() > 200);
        for (int key = 1; key <= systemCount; ++key)
            QCOMPARE(fixture::chain(db, key, true), planned.contains(key) ? fullChain : QStringList());
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(),
                 QString(insideCallerTransaction ? "Přihlášen" : "Novák a syn"));

        Workstation ws(db);
        ScriptedPlanningHost host;
        QCOMPARE(runPlanning(ws.session, host, today), PlanningOutcome::Completed);
        QCOMPARE(ws.messages.texts(), QStringList());
        for (int key = 1; key <= systemCount; ++key)
            QCOMPARE(fixture::chain(db, key, true), fullChain);
        QCOMPARE(fixture::planDo(db), today);
    }

    // A connection lost in the middle of a system (here: the database shut down while its
    // start dialog is open) ends the run with one message; nothing can be kept then.
    void lostConnectionEndsTheRunOnce()
    {
        TestDatabase db;
        fixture::insertRegister(db);
        for (int key : {1, 2, 3})
            fixture::insertSystem(db, {key, 1, 4, 2});
        fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
        fixture::insertInspection(db, 3, "05.01.2026 3 1 1");
        fixture::setPlanning(db, d("01.01.2026"), 0);
        db.disconnect();

        Workstation ws(db);
        ScriptedPlanningHost host;
        const db::Services services({db.path(), {}, {}});
        host.onAsked = [&](const PlannedSystem &) { services.shutdown(db.path()); };
        host.answerNext(ChainStart{ChainStart::Kind::UseDate, d("12.01.2026"), 0});
        QCOMPARE(runPlanning(ws.session, host, d("27.01.2026")), PlanningOutcome::Failed);
        services.bringOnline(db.path());

        QCOMPARE(host.asked, QList<int>{2});
        QCOMPARE(host.outcomes.keys(), QList<int>{1});
        QCOMPARE(host.finished, QList<bool>{false});
        QCOMPARE(ws.messages.shown().size(), 1);
        const QString text = ws.messages.shown().first().text;
        QVERIFY2(text.contains("Spojení s databází bylo přerušeno")
                     && text.contains(planningInterruptedText(1, 3, 3, false)),
                 qPrintable(text));
        QVERIFY(ws.session.connectionLost());
        QVERIFY(!ws.session.tMain().isActive());
        QCOMPARE(db.scalar("select count(*) from OPRAVY where MAININDEX < 9001").toInt(), 0);
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));
    }

    // Any other failure ends the whole run: nothing of it is kept, PLAN_DO stays, and the
    // transaction is left as the run found it, whichever way the failure leaves the run.
    void failedRunKeepsNothing_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("insideCallerTransaction");
        QTest::newRow("database refuses the horizon, own transaction") << "database" << false;
        QTest::newRow("database refuses the horizon, start-up transaction") << "database" << true;
        QTest::newRow("front end throws, own transaction") << "exception" << false;
        QTest::newRow("front end throws, start-up transaction") << "exception" << true;
    }

    void failedRunKeepsNothing()
    {
        QFETCH(QString, cause);
        QFETCH(bool, insideCallerTransaction);
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 2});
        fixture::insertSystem(db, {2, 1, 4, 2});
        fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
        fixture::insertInspection(db, 2, "05.01.2026 3 1 1");
        fixture::setPlanning(db, d("01.01.2026"), 30);
        if (cause == "database") {
            db.exec("create exception E_KONFIGURACE 'Konfigurace je uzamčena'");
            db.exec("create trigger T_KONFIGURACE for URSACFG before update as begin exception E_KONFIGURACE; end");
        }

        Workstation ws(db);
        if (insideCallerTransaction) {
            ws.session.tMain().start();
            db::Statement::run(ws.session.tMain(), "update ZAKAZNIC set NAZEV = 'Přihlášen' where MAININDEX = 1");
        }
        ScriptedPlanningHost host;
        int planned = 0;
        host.onSystemPlanned = [&](const PlannedSystem &system) {
            ++planned;
            if (cause == "exception" && system.key == 2)
                throw std::runtime_error("the window failed");
        };
        if (cause == "exception") {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, SpustitPlanovani(ws.session, host, d("20.01.2026")));
            QVERIFY(ws.messages.shown().isEmpty());
        } else {
            QCOMPARE(SpustitPlanovani(ws.session, host, d("20.01.2026")), -1);
            QCOMPARE(ws.messages.shown().size(), 1);
            QVERIFY2(ws.messages.shown().first().text.contains("E_KONFIGURACE"),
                     qPrintable(ws.messages.shown().first().text));
        }

        QCOMPARE(planned, 2);
        QCOMPARE(host.finished, QList<bool>{false});
        QCOMPARE(ws.session.tMain().isActive(), insideCallerTransaction);
        if (insideCallerTransaction)
            ws.session.tMain().commit();
        QCOMPARE(db.scalar("select count(*) from OPRAVY where MAININDEX < 9001").toInt(), 0);
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(),
                 QString(insideCallerTransaction ? "Přihlášen" : "Novák a syn"));
    }

    // Without the configuration row the horizon can be neither read nor stored: the run
    // fails instead of planning up to today and claiming success.
    void missingConfigurationRowFails()
    {
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 2});
        fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
        db.exec("delete from URSACFG");
        Workstation ws(db);
        ScriptedPlanningHost host;
        QCOMPARE(SpustitPlanovani(ws.session, host, d("20.01.2026")), -1);
        QCOMPARE(ws.messages.shown().size(), 1);
        QVERIFY2(ws.messages.shown().first().text.contains("URSACFG"), qPrintable(ws.messages.shown().first().text));
        QVERIFY(!ws.session.tMain().isActive());
        QCOMPARE(fixture::chain(db, 1, true), QStringList());
    }

    void horizonCheck_data()
    {
        QTest::addColumn<QDate>("planDo");
        QTest::addColumn<int>("dopredu");
        QTest::addColumn<QDate>("horizon");
        QTest::addColumn<bool>("warn");
        QTest::newRow("never planned") << QDate() << 30 << d("09.04.2026") << true;
        QTest::newRow("a day short of the horizon") << d("08.04.2026") << 30 << d("09.04.2026") << true;
        QTest::newRow("at the horizon") << d("09.04.2026") << 30 << d("09.04.2026") << false;
        QTest::newRow("beyond the horizon") << d("01.05.2026") << 30 << d("09.04.2026") << false;
        QTest::newRow("DOPREDU grew") << d("20.03.2026") << 60 << d("09.05.2026") << true;
        QTest::newRow("DOPREDU 0, planned to yesterday") << d("09.03.2026") << 0 << d("10.03.2026") << true;
    }

    void horizonCheck()
    {
        QFETCH(QDate, planDo);
        QFETCH(int, dopredu);
        QFETCH(QDate, horizon);
        QFETCH(bool, warn);
        TestDatabase db;
        fixture::setPlanning(db, planDo, dopredu);
        Workstation ws(db);
        const PlanningCheck check = checkPlanningHorizon(ws.session, d("10.03.2026"));
        QCOMPARE(check.warn, warn);
        QCOMPARE(check.planDo, planDo);
        QCOMPARE(check.horizon, horizon);
        QVERIFY(!ws.session.tMain().isActive());
    }

    void flagCorrection_data()
    {
        QTest::addColumn<bool>("insideCallerTransaction");
        QTest::newRow("own transaction") << false;
        QTest::newRow("start-up transaction") << true;
    }

    void flagCorrection()
    {
        QFETCH(bool, insideCallerTransaction);
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 0, 4, 2});               // no inspection period: cleared
        fixture::insertSystem(db, {2, 1, 0, 2});               // no revision period: kept
        fixture::insertSystem(db, {3, 2, 4, 3});               // both periods: kept
        fixture::insertSystem(db, {4, 0, 4, 2, "0", 1, 1, 0}); // not planned anyway

        Workstation ws(db);
        if (insideCallerTransaction)
            ws.session.tMain().start();
        correctPlanningFlag(ws.session);
        QCOMPARE(ws.session.tMain().isActive(), insideCallerTransaction);
        if (insideCallerTransaction) {
            // Not committed by the correction: another connection still sees the old flag.
            QCOMPARE(db.scalar("select PLANOVAT from SYSOBJ where MAININDEX = 1").toInt(), 1);
            ws.session.tMain().commit();
        }
        const auto flag = [&](int key) {
            return db.scalar("select PLANOVAT from SYSOBJ where MAININDEX = ?", {key}).toInt();
        };
        QCOMPARE((QList<int>{flag(1), flag(2), flag(3), flag(4)}), (QList<int>{0, 1, 1, 0}));
        QVERIFY(ws.messages.shown().isEmpty());
    }

    // A second workstation starts planning while the first one's run is still working (here:
    // between two systems) and does not end within the lock timeout: the second is told
    // and writes nothing; the first run's chain is the only one.
    void secondRunDuringARunReportsBusy()
    {
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 2});
        fixture::insertSystem(db, {2, 1, 4, 2});
        fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
        fixture::insertInspection(db, 2, "05.01.2026 3 1 1");
        fixture::setPlanning(db, d("01.01.2026"), 0);
        const QDate today = d("27.01.2026");

        Workstation first(db);
        Workstation second(db);
        second.session.tMain().setLockTimeoutSeconds(1); // the wait ends, whatever its length
        ScriptedPlanningHost firstHost;
        ScriptedPlanningHost secondHost;
        int secondResult = 0;
        firstHost.onSystemPlanned = [&](const PlannedSystem &system) {
            if (system.key == 1)
                secondResult = SpustitPlanovani(second.session, secondHost, today);
        };
        QCOMPARE(SpustitPlanovani(first.session, firstHost, today), 0);

        QCOMPARE(secondResult, -1);
        QCOMPARE(second.messages.texts(), QStringList{planningBusyText()});
        QCOMPARE(secondHost.started, -1);
        QVERIFY(!second.session.tMain().isActive());
        QCOMPARE(first.messages.texts(), QStringList());
        const QStringList single{"12.01.2026 3 2", "19.01.2026 3 3", "26.01.2026 5 4"};
        QCOMPARE(fixture::chain(db, 1, true), single);
        QCOMPARE(fixture::chain(db, 2, true), single);
    }

    // Two runs at the same time: the second starts while the first holds the planning lock
    // (between its two systems), waits for it, then continues the chains after the first
    // one's rows, so nothing is doubled. The order is forced, not timed: the first run goes
    // on only once the server shows the second one's lock request waiting (or the second
    // got past the lock, which fails the test).
    void concurrentRunWaitsAndDoesNotDouble()
    {
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 2});
        fixture::insertSystem(db, {2, 1, 4, 1});
        fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
        fixture::insertInspection(db, 2, "05.01.2026 3 1 1");
        fixture::setPlanning(db, d("01.01.2026"), 0);
        const QDate today = d("27.01.2026");

        Workstation first(db);
        Workstation second(db);
        const int secondAttachment = [&] {
            db::TransactionScope scope(second.session.tMain());
            db::Statement id(second.session.tMain(), "select current_connection from RDB$DATABASE");
            id.execute();
            const int value = id.integer(0);
            id.close();
            scope.commit();
            return value;
        }();
        ScriptedPlanningHost firstHost;
        ScriptedPlanningHost secondHost;
        std::atomic<bool> secondPassedLock = false;
        std::atomic<bool> secondReturned = false;
        int secondResult = 1;
        int firstRowsSeenBySecond = -1;
        secondHost.onSystemPlanned = [&](const PlannedSystem &system) {
            if (system.key != 1)
                return;
            secondPassedLock = true;
            // In the second run's own transaction, before it reaches system 2.
            db::Statement rows(second.session.tMain(),
                               "select count(*) from OPRAVY where SYSOBJ = 2 and MAININDEX < 9001");
            rows.execute();
            firstRowsSeenBySecond = rows.integer(0);
            rows.close();
        };
        std::thread other;
        bool sawSecondWaiting = false;
        const auto secondWaits = [&] {
            return db.scalar("select count(*) from MON$STATEMENTS where MON$STATE = 1 and MON$ATTACHMENT_ID = ? "
                             "and MON$SQL_TEXT containing 'with lock'",
                             {secondAttachment})
                       .toInt()
                   > 0;
        };
        firstHost.onSystemPlanned = [&](const PlannedSystem &system) {
            if (system.key != 1)
                return;
            other = std::thread([&] {
                secondResult = SpustitPlanovani(second.session, secondHost, today);
                secondReturned = true;
            });
            // Handshake with the server's view of the second connection.
            while (!(sawSecondWaiting = secondWaits()) && !secondPassedLock && !secondReturned)
                QThread::yieldCurrentThread();
        };
        const int firstResult = SpustitPlanovani(first.session, firstHost, today);
        if (other.joinable())
            other.join();

        QCOMPARE(firstResult, 0);
        QVERIFY(sawSecondWaiting);
        QCOMPARE(secondResult, 0);
        QCOMPARE(second.messages.texts(), QStringList());
        // Past the lock the second run saw the first one's committed work.
        QCOMPARE(firstRowsSeenBySecond, 15);
        QCOMPARE(fixture::chain(db, 1, true), (QStringList{"12.01.2026 3 2", "19.01.2026 3 3", "26.01.2026 5 4"}));
        QCOMPARE(fixture::chain(db, 2, true).size(), 15);
        QCOMPARE(db.scalar("select count(*) from (select SYSOBJ, DATUM from OPRAVY group by SYSOBJ, DATUM "
                           "having count(*) > 1)")
                     .toInt(),
                 0);
        QCOMPARE(fixture::planDo(db), today);
    }
};

QTEST_GUILESS_MAIN(TestPlanning)
#include "tst_planning.moc"
