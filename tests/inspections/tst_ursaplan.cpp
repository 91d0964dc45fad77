// The headless planning tool ursa-plan, run as a program on a real database.

#include "app/session.h"
#include "data/dates.h"
#include "inspections/formprubehplanovani.h"
#include "inspections/formvolbavychozikontroly.h"
#include "inspections/planning.h"
#include "inspections/windowplanninghost.h"
#include "planningfixture.h"
#include "platform/db/statement.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"
#include "support/toolrun.h"

#include <QApplication>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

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

    // A system whose inserts the database refuses is listed as not planned, with the
    // refusal on the error output; the others are planned and PLAN_DO is stored.
    void refusedSystemListedAsNotPlanned()
    {
        TestDatabase db;
        insertSample(db);
        fixture::insertSystem(db, {4, 1, 4, 2, "700", 2, 1});
        fixture::insertInspection(db, 4, "05.01.2026 3 1 1");
        fixture::refuseInspections(db, 1);
        db.disconnect();
        const ToolRun run = runTool({"--database", db.path(), "--today", "27.01.2026"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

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
        QTest::newRow("missing database") << "missing" << 1 << "";
        QTest::newRow("planning already running") << "busy" << 1 << planningBusyText();
        QTest::newRow("no database named") << "usage" << 2 << "Použití: ursa-plan";
        QTest::newRow("date not understood") << "baddate" << 2 << "Použití: ursa-plan";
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
            lock = std::make_unique<ursa::db::Statement>(other, "select MAININDEX from URSACFG where MAININDEX = 1 with lock");
            lock->execute();
        } else if (kind == "usage") {
            arguments = QStringList{"--today", "27.01.2026"};
        } else {
            arguments << "--today" << "31.02.2026";
        }

        const ToolRun run = runTool(arguments);
        if (lock) {
            lock->close();
            other.rollback();
        }
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!run.err.trimmed().isEmpty());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(fixture::chain(db, 1, true), QStringList());
        QCOMPARE(fixture::planDo(db), d("01.01.2026"));
    }
};

QTEST_MAIN(TestUrsaPlan)
#include "tst_ursaplan.moc"
