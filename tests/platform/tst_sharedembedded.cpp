// Two processes open the same embedded database file at once.

#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QProcess>
#include <QtTest>

using namespace ursa::db;

class TestSharedEmbedded : public QObject
{
    Q_OBJECT

private slots:
    void twoProcessesShareOneFile()
    {
        TestDatabase db;
        db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV) values (1, 'původní')");
        // The test's own connection stays open while the other process attaches.
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("původní"));

        QProcess other;
        other.start(ATTACH_HELPER, {db.path(), QString("Žluťoučký kůň")});
        QVERIFY(other.waitForStarted());
        QVERIFY2(other.waitForReadyRead(30000), other.readAllStandardError().constData());
        QCOMPARE(other.readLine().trimmed(), QByteArray("attached"));

        const qint64 otherPid = other.processId();
        auto &t = db.transaction();
        t.start();
        Statement attachments(t, "select distinct MON$SERVER_PID from MON$ATTACHMENTS "
                                 "where MON$SYSTEM_FLAG = 0");
        QSet<qint64> pids;
        for (attachments.execute(); attachments.hasRow(); attachments.next())
            pids.insert(attachments.integer64(0));
        t.commit();
        QVERIFY2(pids.contains(QCoreApplication::applicationPid()), "this process is not attached");
        QVERIFY2(pids.contains(otherPid), "the other process is not attached");

        // Czech text written by the other process reads back unchanged here.
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("Žluťoučký kůň"));

        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSharedEmbedded)
#include "tst_sharedembedded.moc"
