// The headless planning tool ursa-plan, run as a program on a real database.

#include "app/databaseversion.h"
#include "app/session.h"
#include "data/dates.h"
#include "inspections/formprubehplanovani.h"
#include "inspections/formvolbavychozikontroly.h"
#include "inspections/inspectionrecord.h"
#include "inspections/planning.h"
#include "inspections/windowplanninghost.h"
#include "planningfixture.h"
#include "platform/db/statement.h"
#include "support/scriptedmessages.h"
#include "support/smalldisk.h"
#include "support/testdatabase.h"
#include "support/toolrun.h"

#include <QApplication>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <csignal>

using namespace ursa;
using fixture::d;
using fixture::Workstation;

namespace {

ToolRun runTool(const QStringList &arguments)
{
    return runTool(QStringLiteral(URSA_PLAN), arguments);
}

// System 1 has a chain, system 2 would need the start dialog, system 3 has no revision period.
void insertSample(TestDatabase &db)
{
    fixture::insertRegister(db);
    fixture::insertSystem(db, {1, 1, 4, 2, "1500", 1, 1});
    fixture::insertSystem(db, {2, 1, 4, 3, "800", 2, 2});
    fixture::insertSystem(db, {3, 1, 0, 2, "900", 2, 1});
    fixture::insertInspection(db, 1, "05.01.2026 3 1 1");
    fixture::setPlanning(db, d("01.01.2026"), 14);
}

// Systems 1 ... count planned daily from 05.01.2026, about 250 rows each up to the end of
// 2026 (keys of the new rows stay below the fixture's own from 9001 for up to 35
// systems); PLAN_DO 01.01.2026, DOPREDU 0.
void insertDailySystems(TestDatabase &db, int count)
{
    fixture::insertRegister(db);
    for (int key = 1; key <= count; ++key) {
        fixture::insertSystem(db, {key, 1, 5, 1, "900", 1 + key % 2, 1 + key % 2});
        fixture::insertInspection(db, key, "05.01.2026 3 1 1");
    }
    fixture::setPlanning(db, d("01.01.2026"), 0);
}

} // namespace

class TestUrsaPlan : public QObject
{
    Q_OBJECT

private slots:
    void sameRowsAsTheWindowedRunAndSkippedListed()
    {
        const QDate today = d("27.01.2026");
        TestDatabase headless;
        insertSample(headless);
        headless.disconnect();
        const ToolRun run = runTool({"--database", headless.path(), "--today", "27.01.2026"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        const int skippedHeader = lines.indexOf(QRegularExpression("^Přeskočeno.*"));
        QVERIFY2(skippedHeader >= 0, qPrintable(run.out));
        QCOMPARE(lines.mid(skippedHeader + 1, 1), QStringList{"  Novák a syn / Kancelář Praha / Jablotron 100"});
        QVERIFY2(lines.contains("Novák a syn / Sklad Brno / Galaxy 48: 5"), qPrintable(run.out));
        QVERIFY2(lines.contains("  26.01.2026  revize    4"), qPrintable(run.out));
        QCOMPARE(lines.last(), QString("Kontroly naplánovány do: 10.02.2026"));

        // The same data planned in the program, the start dialog closed with "Storno".
        TestDatabase windowed;
        insertSample(windowed);
        Workstation ws(windowed);
        WindowPlanningHost host(ws.session, nullptr);
        int progressMaximum = -1;
        QTimer storno;
        connect(&storno, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<TFormVolbaVychoziKontroly *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (host.progressWindow() && host.progressWindow()->isVisible())
                progressMaximum = host.progressWindow()->progressBar()->maximum();
            QTest::mouseClick(dialog->findChild<QPushButton *>("ButtonStorno"), Qt::LeftButton);
        });
        storno.start(0);
        QCOMPARE(SpustitPlanovani(ws.session, host, today), 0);
        QCOMPARE(progressMaximum, 3);
        QVERIFY(ws.messages.shown().isEmpty());
        QVERIFY(!host.progressWindow());

        QCOMPARE(fixture::allRows(headless), fixture::allRows(windowed));
        QCOMPARE(fixture::chain(headless, 2), QStringList());
        QCOMPARE(fixture::planDo(headless), fixture::planDo(windowed));
    }

    // --dry-run prints the rows the run then writes, in its order, and writes nothing.
    void dryRunPrintsTheRowsTheRunWrites()
    {
        const ToolRun help = runTool({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.contains("[--dry-run]") && help.out.contains("--dry-run nic nezapíše"), qPrintable(help.out));

        TestDatabase db;
        insertSample(db);
        fixture::insertSystem(db, {4, 1, 12, 3, "700", 1, 2});
        fixture::insertInspection(db, 4, "31.12.2025 3 11 1");
        const QStringList before = fixture::allRows(db);
        db.disconnect();
        const QStringList arguments{"--database", db.path(), "--today", "27.01.2026"};
        const ToolRun dry = runTool(arguments + QStringList{"--dry-run"});
        QVERIFY2(dry.exitCode == 0, qPrintable(dry.err));
        QCOMPARE(fixture::allRows(db), before);
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));

        const QStringList lines = dry.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.first(), QString("1\t12.01.2026\t3\t2\tz 05.01.2026 + 1 týden → 12.01.2026"));
        QVERIFY2(lines.contains("1\t26.01.2026\t5\t4\tz 19.01.2026 + 1 týden → 26.01.2026; 4. kontrola → revize"),
                 qPrintable(dry.out));
        QCOMPARE(lines.last(), QString("4\t02.02.2026\t5\t12\tz 31.12.2025 + 1 měsíc → 31.01.2026 "
                                       "(sobota → pondělí 02.02.2026); 12. kontrola → revize"));
        QVERIFY2(dry.err.contains("Přeskočeno") && dry.err.contains("  Novák a syn / Kancelář Praha / Jablotron 100"),
                 qPrintable(dry.err));

        const ToolRun run = runTool(arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QStringList written;
        auto &t = db.transaction();
        t.start();
        ursa::db::Statement rows(t, "select SYSOBJ, DATUM, TYP, KONT_CNT from OPRAVY where MAININDEX < 9001 "
                                    "order by MAININDEX");
        for (rows.execute(); rows.hasRow(); rows.next()) {
            written << QStringLiteral("%1\t%2\t%3\t%4")
                           .arg(rows.integer(0))
                           .arg(dateText(rows.date(1)))
                           .arg(rows.integer(2))
                           .arg(rows.integer(3));
        }
        rows.close();
        t.commit();
        QStringList printed;
        for (const QString &line : lines)
            printed << line.section('\t', 0, 3);
        QCOMPARE(printed, written);
        QCOMPARE(fixture::planDo(db), d("10.02.2026"));
    }

    // ursa-plan follows URSACFG.SVATKY: the dry run and the run move a date off Christmas Eve
    // only with it on, and the printed reason names the holiday.
    void followsTheHolidaySetting_data()
    {
        QTest::addColumn<int>("svatky");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("holidays off") << 0
                                      << QStringList{"1\t24.12.2026\t3\t2\tz 24.11.2026 + 1 měsíc → 24.12.2026",
                                                     "1\t25.01.2027\t3\t3\tz 24.12.2026 + 1 měsíc → 24.01.2027 "
                                                     "(neděle → pondělí 25.01.2027)"};
        QTest::newRow("holidays on") << 1
                                     << QStringList{"1\t28.12.2026\t3\t2\tz 24.11.2026 + 1 měsíc → 24.12.2026 "
                                                    "(Štědrý den, 1. svátek vánoční, 2. svátek vánoční, neděle → "
                                                    "pondělí 28.12.2026)",
                                                    "1\t28.01.2027\t3\t3\tz 28.12.2026 + 1 měsíc → 28.01.2027"};
    }

    void followsTheHolidaySetting()
    {
        QFETCH(int, svatky);
        QFETCH(QStringList, lines);
        TestDatabase db;
        fixture::insertRegister(db);
        fixture::insertSystem(db, {1, 1, 4, 3, "1500", 1, 1});
        fixture::insertInspection(db, 1, "24.11.2026 3 1 1");
        fixture::setPlanning(db, d("01.12.2026"), 60);
        db.exec("update URSACFG set SVATKY = ? where MAININDEX = 1", {svatky});
        db.disconnect();
        const QStringList arguments{"--database", db.path(), "--today", "01.12.2026"};
        const ToolRun dry = runTool(arguments + QStringList{"--dry-run"});
        QVERIFY2(dry.exitCode == 0, qPrintable(dry.err));
        QCOMPARE(dry.out.split('\n', Qt::SkipEmptyParts), lines);
        QCOMPARE(fixture::chain(db, 1, true), QStringList());

        const ToolRun run = runTool(arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QStringList written;
        for (const QString &row : fixture::chain(db, 1, true))
            written << "1\t" + QString(row).replace(' ', '\t');
        QStringList printed;
        for (const QString &line : lines)
            printed << line.section('\t', 0, 3);
        QCOMPARE(written, printed);
    }

    // A system whose inserts the database refuses is listed as not planned, with the
    // refusal on the error output; the others are planned and PLAN_DO is stored. The exit
    // code is 1, so that a nightly job notices the system.
    void refusedSystemListedAsNotPlanned()
    {
        TestDatabase db;
        insertSample(db);
        fixture::insertSystem(db, {4, 1, 4, 2, "700", 2, 1});
        fixture::insertInspection(db, 4, "05.01.2026 3 1 1");
        fixture::refuseInspections(db, 1);
        db.disconnect();
        const ToolRun run = runTool({"--database", db.path(), "--today", "27.01.2026"});
        QVERIFY2(run.exitCode == 1, qPrintable(run.err));

        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        const int notPlannedHeader = lines.indexOf(QRegularExpression("^Nenaplánováno.*"));
        QVERIFY2(notPlannedHeader >= 0, qPrintable(run.out));
        QCOMPARE(lines.mid(notPlannedHeader + 1, 1), QStringList{"  Novák a syn / Sklad Brno / Galaxy 48"});
        QVERIFY2(lines.contains("Novák a syn / Kancelář Praha / Galaxy 48: 5"), qPrintable(run.out));
        QVERIFY2(!run.out.contains("Sklad Brno / Galaxy 48:"), qPrintable(run.out));
        QCOMPARE(lines.last(), QString("Kontroly naplánovány do: 10.02.2026"));
        QVERIFY2(run.err.contains("Chyba pri pridavani do databaze") && run.err.contains("E_ODMITNUTO"),
                 qPrintable(run.err));
        QCOMPARE(fixture::chain(db, 1, true), QStringList());
        QCOMPARE(fixture::chain(db, 4, true).size(), 5);
        QCOMPARE(fixture::planDo(db), d("10.02.2026"));
    }

    void failureExitsNonZero_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing database")
            << "missing" << 1 << "Databázi @ nelze otevřít: soubor neexistuje.\nI/O error during \"open\"";
        QTest::newRow("planning already running") << "busy" << 1 << planningBusyText();
        QTest::newRow("no database named") << "usage" << 2 << "Použití: ursa-plan";
        QTest::newRow("date not understood") << "baddate" << 2 << "Použití: ursa-plan";
        QTest::newRow("today in year 1") << "today 01.01.0001" << 2
                                         << "Datum 01.01.0001 za --today nelze použít: ursa-plan přijímá dny od "
                                            "01.01.1900 do 31.12.2099.";
        QTest::newRow("today before 1900") << "today 31.12.1899" << 2 << "Datum 31.12.1899 za --today nelze použít";
        QTest::newRow("today after 2099") << "today 01.01.2100" << 2 << "Datum 01.01.2100 za --today nelze použít";
        QTest::newRow("schema version 4") << "version 4" << 1 << versionMismatchText();
        QTest::newRow("schema version 5 (ursa-db upgrade)") << "version 5" << 1 << versionMismatchText();
        QTest::newRow("schema version 7") << "version 7" << 1 << versionMismatchText();
        QTest::newRow("schema version empty") << "version null" << 1 << versionMismatchText();
    }

    void failureExitsNonZero()
    {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TestDatabase db;
        insertSample(db);
        QStringList arguments{"--database", db.path()};
        auto &other = db.transaction();
        std::unique_ptr<ursa::db::Statement> lock;
        if (kind == "missing") {
            arguments = QStringList{"--database", db.path() + ".none"};
        } else if (kind == "busy") {
            other.start();
            lock = std::make_unique<ursa::db::Statement>(other,
                                                         "select MAININDEX from URSACFG where MAININDEX = 1 with lock");
            lock->execute();
        } else if (kind == "usage") {
            arguments = QStringList{"--today", "27.01.2026"};
        } else if (kind.startsWith("today ")) {
            arguments << "--today" << kind.mid(6);
        } else if (kind.startsWith("version ")) {
            db.exec("update URSACFG set DBVERSION = " + kind.mid(8) + " where MAININDEX = 1");
            arguments << "--today"
                      << "27.01.2026";
        } else {
            arguments << "--today"
                      << "31.02.2026";
        }

        const ToolRun run = runTool(arguments);
        if (lock) {
            lock->close();
            other.rollback();
        }
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!run.err.trimmed().isEmpty());
        QVERIFY2(run.err.contains(message.replace('@', arguments.value(1))), qPrintable(run.err));
        QCOMPARE(fixture::chain(db, 1, true), QStringList());
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));
    }

    // kill, Ctrl+C or a logout cancel the run: nothing of it is kept, PLAN_DO stays.
    void signalCancelsTheRun_data() { addStopSignalRows(); }

    void signalCancelsTheRun()
    {
        QFETCH(int, signalNumber);
        TestDatabase db;
        insertSample(db);
        db.disconnect();
        // The signal is raised before the tool starts, held back (blocked, as a job runner
        // may start a program) until the tool's own handlers are in place after the
        // database is open: it then arrives before the first system, whatever the speed
        // of the machine.
        QProcess tool;
        holdSignalInTool(tool, signalNumber, true);
        tool.start(QStringLiteral(URSA_PLAN), {"--database", db.path(), "--today", "27.01.2026"});
        QVERIFY(tool.waitForFinished(120000));
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == 1, qPrintable(QString("exit %1: %2").arg(tool.exitCode()).arg(err)));
        QVERIFY2(err.contains("Plánování bylo zrušeno signálem k ukončení; nic z něj se neuložilo."), qPrintable(err));
        QCOMPARE(tool.readAllStandardOutput(), QByteArray());
        QCOMPARE(fixture::chain(db, 1, true), QStringList());
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));
    }

    // A full disk: the tool refuses the database at open with a Czech message instead of
    // dying of SIGBUS when the engine first touches its lock files.
    void fullDiskIsRefusedAtOpen()
    {
        TestDatabase db;
        insertSample(db);
        db.disconnect();
        const ToolRun run =
            runOnSmallDisk(db.path(), {0, db.path()}, URSA_PLAN, {"--database", "%DB", "--today", "27.01.2026"});
        QVERIFY2(run.exitCode == 1, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        QVERIFY2(run.err.contains("není dost místa"), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QCOMPARE(fixture::chain(db, 1, true), QStringList());
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));
    }

    // The disk fills up during the run: the run ends at the first failing insert with one
    // message (not one per remaining system), PLAN_DO stays and the exit code says that
    // the run did not complete. What was planned before is kept only when the database
    // can still commit it (a full disk mostly cannot take even that); the report and the
    // file agree either way.
    void fullDiskDuringTheRunEndsItOnce()
    {
        constexpr int systemCount = 30;
        TestDatabase db;
        insertDailySystems(db, systemCount);
        db.disconnect();
        // Room for the lock folder's reservation at open (some 12 MiB), and a little more.
        const ToolRun run =
            runOnSmallDisk(db.path(), {12640, db.path()}, URSA_PLAN, {"--database", "%DB", "--today", "31.12.2026"});
        QVERIFY2(run.exitCode == 1, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        QCOMPARE(run.err.count("přerušeno chybou databáze"), 1);
        QVERIFY2(run.err.contains("No space left on device"), qPrintable(run.err));
        QVERIFY2(!run.err.contains(insertFailureText()), qPrintable(run.err));
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));

        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        const QRegularExpression systemLine("^Novák a syn / .*: (\\d+)$");
        int reportedSystems = 0;
        int reportedRows = 0;
        for (const QString &line : lines) {
            if (const QRegularExpressionMatch match = systemLine.match(line); match.hasMatch()) {
                ++reportedSystems;
                reportedRows += match.captured(1).toInt();
            }
        }
        if (run.err.contains("Nic z tohoto plánování se neuložilo")) {
            QCOMPARE(run.out, QString());
        } else {
            QVERIFY2(lines.contains(QString("Vygenerováno kontrol: %1").arg(reportedRows)),
                     qPrintable(run.out.right(600)));
            QVERIFY2(lines.contains("Plánování skončilo předčasně; zbylé systémy naplánuje příští plánování."),
                     qPrintable(run.out.right(600)));
            QCOMPARE(lines.last(), QString("Kontroly naplánovány do: 01.01.2026"));
        }
        QVERIFY(reportedSystems < systemCount);
        QCOMPARE(db.scalar("select count(*) from OPRAVY where MAININDEX < 9001").toInt(), reportedRows);
        QCOMPARE(db.scalar("select count(distinct SYSOBJ) from OPRAVY where MAININDEX < 9001").toInt(),
                 reportedSystems);

        // Once there is room, the next run plans every system whole. (The failed inserts
        // used up keys; the new ones start above the fixture's rows.)
        db.exec("alter table OPRAVY alter column MAININDEX restart with 20000");
        db.disconnect();
        const ToolRun next = runTool({"--database", db.path(), "--today", "31.12.2026"});
        QVERIFY2(next.exitCode == 0, qPrintable(next.err));
        const QStringList fullChain = fixture::chain(db, 1);
        QVERIFY(fullChain.size() > 200);
        for (int key = 2; key <= systemCount; ++key)
            QCOMPARE(fixture::chain(db, key), fullChain);
        QCOMPARE(fixture::planDo(db), d("31.12.2026"));
    }

    // The lock folder becomes read-only after the run has committed, while the report is
    // written: the engine could not leave the database and would abort the tool. It ends
    // with a message and exit code 1, and what it committed stays.
    void lockFolderLostAfterTheCommit()
    {
        constexpr int systemCount = 30;
        TestDatabase db;
        insertDailySystems(db, systemCount);
        db.disconnect();
        SmallDisk disk{18432, db.path()}; // the lock folder's reservation at open and room for the run
        disk.lockFolderReadOnlyAtReport = true;
        const ToolRun run = runOnSmallDisk(db.path(), disk, URSA_PLAN, {"--database", "%DB", "--today", "31.12.2026"});
        QVERIFY2(run.exitCode == 1, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        QVERIFY2(run.err.contains("Do složky zámků") && run.err.contains("už nelze zapisovat"), qPrintable(run.err));
        QVERIFY2(run.out.endsWith("Kontroly naplánovány do: 31.12.2026\n"), qPrintable(run.out.right(300)));
        // More report than a pipe holds: the tool was still writing it when the folder changed.
        QVERIFY(run.out.size() > 200000);

        const QStringList fullChain = fixture::chain(db, 1, true);
        QVERIFY(fullChain.size() > 200);
        for (int key = 2; key <= systemCount; ++key)
            QCOMPARE(fixture::chain(db, key, true), fullChain);
        QCOMPARE(fixture::planDo(db), d("31.12.2026"));
    }
};

QTEST_MAIN(TestUrsaPlan)
#include "tst_ursaplan.moc"
