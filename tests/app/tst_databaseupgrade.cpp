// The upgrade of a database of the previous schema version, as the program runs it when it
// opens a file: every row kept, the new setting off, the version raised; other versions
// untouched; a failed step shown with the server's message, and the upgrade can run again.

#include "app/databaseupgrade.h"
#include "app/databaseversion.h"
#include "app/session.h"
#include "app/version.h"
#include "platform/db/statement.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QtTest>

using namespace ursa;

namespace {

// A file as the previous version made it: without URSACFG.SVATKY, DBVERSION 5.
void makePreviousVersion(TestDatabase &db)
{
    db.exec("alter table URSACFG drop SVATKY");
    db.exec("update URSACFG set DBVERSION = 5 where MAININDEX = 1");
}

// Every table of the program with its count of rows, "TABLE n".
QStringList tableCounts(TestDatabase &db)
{
    const QStringList tables =
        db.scalar("select list(trim(RDB$RELATION_NAME), ' ') from (select RDB$RELATION_NAME from RDB$RELATIONS "
                  "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1)")
            .toString()
            .split(' ');
    QStringList counts;
    for (const QString &table : tables)
        counts << table + ' ' + db.scalar("select count(*) from \"" + table + '"').toString();
    return counts;
}

bool hasHolidayColumn(TestDatabase &db)
{
    return db.scalar("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'URSACFG' "
                     "and RDB$FIELD_NAME = 'SVATKY'")
               .toInt()
           == 1;
}

} // namespace

class TestDatabaseUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void previousVersionIsUpgraded_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("empty register") << false;
        QTest::newRow("demo data") << true;
    }

    void previousVersionIsUpgraded()
    {
        QFETCH(bool, demo);
        TestDatabase db(demo ? TestDatabase::Content::Demo : TestDatabase::Content::Schema);
        db.exec("update URSACFG set PLAN_DO = '2026-12-01', DOPREDU = 45, VAROVAT = 9 where MAININDEX = 1");
        makePreviousVersion(db);
        QVERIFY(!hasHolidayColumn(db));
        const QStringList before = tableCounts(db);
        db.disconnect();

        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        QVERIFY(upgradeOpenedDatabase(session));
        QVERIFY(!session.tMain().isActive());
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(readDatabaseVersion(session).matches());
        session.close();

        QCOMPARE(tableCounts(db), before);
        QCOMPARE(db.scalar("select DBVERSION from URSACFG where MAININDEX = 1").toInt(), expectedDatabaseVersion);
        QCOMPARE(db.scalar("select SVATKY from URSACFG where MAININDEX = 1").toInt(), 0);
        QCOMPARE(db.scalar("select PLAN_DO || ' ' || DOPREDU || ' ' || VAROVAT from URSACFG").toString(),
                 QString("2026-12-01 45 9"));
        // A new row of the configuration gets the setting off as well.
        db.exec("insert into URSACFG (MAININDEX, DBVERSION) values (2, 0)");
        QCOMPARE(db.scalar("select SVATKY from URSACFG where MAININDEX = 2").toInt(), 0);
    }

    void otherVersionsAreLeftAsTheyAre_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("outcome");
        QTest::newRow("the program's version") << "6" << int(UpgradeOutcome::Current);
        QTest::newRow("older version 4") << "4" << int(UpgradeOutcome::Refused);
        QTest::newRow("newer version 7") << "7" << int(UpgradeOutcome::Refused);
        QTest::newRow("no version") << "null" << int(UpgradeOutcome::Refused);
    }

    void otherVersionsAreLeftAsTheyAre()
    {
        QFETCH(QString, version);
        QFETCH(int, outcome);
        TestDatabase db;
        if (version != "6")
            makePreviousVersion(db);
        db.exec("update URSACFG set DBVERSION = " + version + " where MAININDEX = 1");
        const QStringList before = tableCounts(db);
        const bool column = hasHolidayColumn(db);
        db.disconnect();

        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        QCOMPARE(int(upgradeDatabase(session.tMain())), outcome);
        QVERIFY(!session.tMain().isActive());
        // The program's gate refuses the versions left as they are.
        QVERIFY(upgradeOpenedDatabase(session));
        QCOMPARE(readDatabaseVersion(session).matches(), outcome == int(UpgradeOutcome::Current));
        QVERIFY(messages.shown().isEmpty());
        session.close();

        QCOMPARE(tableCounts(db), before);
        QCOMPARE(hasHolidayColumn(db), column);
        QCOMPARE(db.scalar("select coalesce(DBVERSION, 'null') from URSACFG").toString(), version);
    }

    // The server refuses the step that fills the new column: the program shows why and does
    // not go on (the version stays 5); once the cause is gone the upgrade runs again and
    // finishes, the column added the first time kept.
    void failedUpgradeIsShownAndRunsAgain()
    {
        TestDatabase db;
        makePreviousVersion(db);
        db.exec("create exception E_NEMENIT 'Konfiguraci nelze měnit.'");
        db.exec("create trigger T_NEMENIT for URSACFG before update as begin exception E_NEMENIT; end");
        db.disconnect();

        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        QVERIFY(!upgradeOpenedDatabase(session));
        QVERIFY(!session.tMain().isActive());
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().at(0).kind, QString("error"));
        const QString text = messages.shown().at(0).text;
        QVERIFY2(text.startsWith(upgradeFailureText() + "\n\n"), qPrintable(text));
        QVERIFY2(text.contains("Konfiguraci nelze měnit."), qPrintable(text));
        QCOMPARE(readDatabaseVersion(session).found, upgradableDatabaseVersion);
        session.close();

        db.exec("drop trigger T_NEMENIT");
        db.disconnect();
        session.open({db.path(), {}, {}});
        QVERIFY(upgradeOpenedDatabase(session));
        QVERIFY(readDatabaseVersion(session).matches());
        QCOMPARE(messages.shown().size(), 1);
        session.close();
        QCOMPARE(db.scalar("select SVATKY from URSACFG").toInt(), 0);
    }

    // The version asked in the middle of a caller's work is read inside it: right, and the
    // caller's uncommitted work neither committed nor lost.
    void versionIsReadInsideTheCallersWork_data()
    {
        QTest::addColumn<bool>("throughSession");
        QTest::newRow("tMain of the session") << true;
        QTest::newRow("the caller's transaction passed in") << false;
    }

    void versionIsReadInsideTheCallersWork()
    {
        QFETCH(bool, throughSession);
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        db::Transaction &t = session.tMain();
        t.start();
        db::Statement::run(t, "insert into PASMA (NAZEV, ZKRATKA) values ('Zlín', 'ZL')");

        const DatabaseVersion version = throughSession ? readDatabaseVersion(session) : readDatabaseVersion(t);
        QCOMPARE(version.found, expectedDatabaseVersion);
        QVERIFY(version.matches());
        QVERIFY(t.isActive());
        QCOMPARE(db.scalar("select count(*) from PASMA where ZKRATKA = 'ZL'").toInt(), 0);
        t.commit();
        QCOMPARE(db.scalar("select count(*) from PASMA where ZKRATKA = 'ZL'").toInt(), 1);
        QVERIFY(messages.shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseUpgrade)
#include "tst_databaseupgrade.moc"
