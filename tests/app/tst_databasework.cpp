// Units of database work: what is kept, what is undone and what the user is told.

#include "app/databasework.h"
#include "app/session.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/statementhelpers.h"
#include "platform/db/transaction.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QtTest>

using namespace ursa;

namespace {

// Counts PASMA rows whose NAZEV equals name. It reads through the TestDatabase and not the
// session, so the tests check what another connection sees.
int zones(TestDatabase &db, const QString &name)
{
    return db.scalar("select count(*) from PASMA where NAZEV = ?", {name}).toInt();
}

// Inserts one PASMA row named name, with the fixed ZKRATKA 'X', inside the given transaction. The
// row is kept only if that transaction is later committed.
void insertZone(db::Transaction &t, const QString &name)
{
    db::Statement::run(t, "insert into PASMA (NAZEV, ZKRATKA) values (?, 'X')", {name});
}

} // namespace

// Drives runWork and readValue against a fresh TestDatabase and Session for each case, then checks
// the WorkOutcome returned, the PASMA rows left behind and the messages ScriptedMessages recorded.
class TestDatabaseWork : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an ending the unit is driven to with the expected outcome, the message kind
    // and a piece of the shown text; an empty kind means no message at all. "row gone" and "update
    // of no row" both end as Missing with the same text: one stops explicitly with stopAsMissing,
    // the other through requireChangedRow.
    void unitEndsAsItsWorkSays_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shownText");

        QTest::newRow("written") << "none" << int(WorkOutcome::Written) << QString() << QString();
        QTest::newRow("refused") << "refuse" << int(WorkOutcome::Refused) << "notice"
                                 << "Nelze.";
        QTest::newRow("in use") << "inUse" << int(WorkOutcome::InUse) << "notice"
                                << "Pásmo je používáno.";
        QTest::newRow("row gone") << "missing" << int(WorkOutcome::Missing) << "notice"
                                  << "Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na jiné"
                                     " pracovní stanici.";
        QTest::newRow("update of no row") << "noRow" << int(WorkOutcome::Missing) << "notice"
                                          << "Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na"
                                             " jiné pracovní stanici.";
        QTest::newRow("server refuses") << "server" << int(WorkOutcome::Failed) << "error"
                                        << "NO_SUCH_TABLE";
        QTest::newRow("character the file cannot hold")
            << "character" << int(WorkOutcome::Failed) << "error"
            << "Text obsahuje znak, který databáze neumí uložit (kódování Windows-1250). Změna nebyla uložena;"
               " nahraďte tento znak jiným.";
    }

    // A unit of its own (no transaction running) and a unit inside a caller's
    // transaction: the same outcome, the same one message, and nothing of the unit kept
    // unless it was written. The caller's earlier work always stays.
    void unitEndsAsItsWorkSays()
    {
        QFETCH(QString, ending);
        QFETCH(int, outcome);
        QFETCH(QString, kind);
        QFETCH(QString, shownText);

        // Each row runs twice, each time with its own database and session: first as a unit of its
        // own, then inside a transaction the caller has already started on tMain.
        for (const bool insideCallersTransaction : {false, true}) {
            TestDatabase db;
            ScriptedMessages messages;
            Session session(messages);
            session.open({db.path(), {}, {}});
            if (insideCallersTransaction) {
                // The caller's own insert of "Dřívější" comes before the unit, and it must survive
                // whatever ending the unit takes.
                session.tMain().start();
                insertZone(session.tMain(), "Dřívější");
            }
            // The unit always inserts "Jednotka" first. So every ending other than "none" has to
            // undo a row that was already written.
            const WorkOutcome result = runWork(session, "TEST_UNIT", [&](db::Transaction &t) {
                insertZone(t, "Jednotka");
                if (ending == "refuse")
                    refuseWork("Nelze.");
                if (ending == "inUse")
                    refuseInUse("Pásmo je používáno.");
                if (ending == "missing")
                    stopAsMissing();
                // No row has MAININDEX -5, so the update changes zero rows and requireChangedRow
                // turns that into the Missing outcome.
                if (ending == "noRow")
                    requireChangedRow(db::changeRows(t, "update PASMA set NAZEV = 'x' where MAININDEX = -5"));
                if (ending == "server")
                    db::Statement::run(t, "insert into NO_SUCH_TABLE values (1)");
                // The snowman is outside Windows-1250, so this insert fails and is reported with
                // the text about the unstorable character, as an error.
                if (ending == "character")
                    insertZone(t, QString::fromUtf8("Sněhulák ☃"));
            });
            QCOMPARE(int(result), outcome);
            // runWork leaves tMain as it found it: still active when the caller had started it,
            // inactive otherwise. The test then commits the caller's transaction itself so that
            // "Dřívější" can be counted.
            QCOMPARE(session.tMain().isActive(), insideCallersTransaction);
            if (insideCallersTransaction)
                session.tMain().commit();
            // For example, "refuse" gives Refused, so the count of "Jednotka" must be 0 even
            // though the insert ran.
            QCOMPARE(zones(db, "Jednotka"), result == WorkOutcome::Written ? 1 : 0);
            QCOMPARE(zones(db, "Dřívější"), insideCallersTransaction ? 1 : 0);
            // Only the "written" row has an empty kind, and then no message may be shown.
            if (kind.isEmpty()) {
                QVERIFY(messages.shown().isEmpty());
                continue;
            }
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().first().kind, kind);
            // contains, not equality, so the message may carry more words around the expected
            // text; the full text is printed if the check fails.
            QVERIFY2(messages.shown().first().text.contains(shownText), qPrintable(messages.shown().first().text));
        }
    }

    // The fourth argument of runWork gives a lead text and a title. The one message then has that
    // title, and its text is the lead, a blank line, then the server's words naming NO_SUCH_TABLE.
    void failureLeadComesBeforeTheServersMessage()
    {
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        const WorkOutcome result =
            runWork(session, "TEST_UNIT",
                    [](db::Transaction &t) { db::Statement::run(t, "insert into NO_SUCH_TABLE values (1)"); },
                    {QStringLiteral("Data nelze uložit."), QStringLiteral("error")});
        QCOMPARE(result, WorkOutcome::Failed);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().title, QString("error"));
        QVERIFY(messages.shown().first().text.startsWith("Data nelze uložit.\n\n"));
        QVERIFY(messages.shown().first().text.contains("NO_SUCH_TABLE"));
    }

    // Another workstation holds the row: the wait ends in a Czech message with the
    // server's words, and the unit keeps nothing.
    void heldLockEndsInACzechMessage()
    {
        TestDatabase db;
        db.exec("insert into PASMA (NAZEV, ZKRATKA) values ('Brno', 'B')");
        db::Database other;
        other.attach({db.path(), {}, {}});
        db::Transaction holder(other);
        holder.start();
        db::Statement::run(holder, "update PASMA set ZKRATKA = 'J' where NAZEV = 'Brno'");

        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        // A one-second lock wait keeps the test short: the unit's update waits on the row that
        // holder has changed, then fails.
        session.tMain().setLockTimeoutSeconds(1);
        const WorkOutcome result = runWork(session, "TEST_UNIT", [](db::Transaction &t) {
            db::Statement::run(t, "update PASMA set ZKRATKA = 'S' where NAZEV = 'Brno'");
        });
        QCOMPARE(result, WorkOutcome::Failed);
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.shown().first().text.startsWith("Záznam právě mění jiná pracovní stanice"),
                 qPrintable(messages.shown().first().text));
        // holder's change is rolled back and the unit kept nothing, so ZKRATKA is still the
        // inserted 'B'.
        holder.rollback();
        QCOMPARE(db.scalar("select ZKRATKA from PASMA where NAZEV = 'Brno'").toString(), QString("B"));
    }

    // readValue returns the lambda's result wrapped in an optional and leaves tMain inactive. When
    // the read throws, it returns an empty optional and shows one error message.
    void readingHandsBackItsValueOrNothing()
    {
        TestDatabase db;
        db.exec("insert into PASMA (NAZEV, ZKRATKA) values ('Brno', 'B')");
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});

        const std::optional<int> count = readValue(session, [](db::Transaction &t) {
            db::Statement statement(t, "select count(*) from PASMA");
            statement.execute();
            return statement.integer(0);
        });
        QCOMPARE(count, std::optional<int>(1));
        QVERIFY(!session.tMain().isActive());

        const std::optional<int> failed = readValue(session, [](db::Transaction &t) {
            db::Statement statement(t, "select count(*) from NO_SUCH_TABLE");
            statement.execute();
            return statement.integer(0);
        });
        QVERIFY(!failed.has_value());
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, QString("error"));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseWork)
#include "tst_databasework.moc"
