// Long readings on a thread and an attachment of their own: the value comes back, the
// server's error is shown once, "Storno" stops the query, and tMain is left alone.

#include "app/asidereading.h"
#include "app/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace ursa;

class TestAsideReading : public QObject
{
    Q_OBJECT

private slots:
    // The reading sees what other connections committed, not what tMain has not committed
    // yet, and tMain's own work stays as it was.
    void readsCommittedRowsAndLeavesTMainAlone()
    {
        TestDatabase db;
        db.exec("insert into PASMA (NAZEV, ZKRATKA) values ('Brno', 'BR')");
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        db::Transaction &tMain = session.tMain();
        tMain.start();
        db::Statement::run(tMain, "insert into PASMA (NAZEV, ZKRATKA) values ('Zlín', 'ZL')");

        const std::optional<int> count =
            readAside(session, nullptr, QStringLiteral("Počítá se…"), [](db::Transaction &t) {
                db::Statement statement(t, "select count(*) from PASMA where NAZEV in ('Brno', 'Zlín')");
                statement.execute();
                const int rows = statement.integer(0);
                statement.close();
                return rows;
            });
        QCOMPARE(count, std::optional<int>(1));
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(tMain.isActive());
        tMain.commit();
        QCOMPARE(db.scalar("select count(*) from PASMA where NAZEV in ('Brno', 'Zlín')").toInt(), 2);
    }

    void showsTheServersErrorOnce()
    {
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        const bool done = runAsideReading(session, nullptr, QStringLiteral("Počítá se…"), [](db::Transaction &t) {
            db::Statement statement(t, "select count(*) from NEEXISTUJE");
            statement.execute();
        });
        QVERIFY(!done);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, QString("error"));
        QVERIFY(messages.shown().first().text.contains("NEEXISTUJE"));
        QVERIFY(!session.tMain().isActive());
    }

    // "Storno" in the progress window stops a reading that would run for minutes: nothing
    // is said and the session works on.
    void stornoStopsTheReading()
    {
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        bool progressShown = false;
        QTimer storno;
        QObject::connect(&storno, &QTimer::timeout, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *progress = qobject_cast<QProgressDialog *>(widget); progress && progress->isVisible()) {
                    progressShown = true;
                    const auto buttons = progress->findChildren<QPushButton *>();
                    QCOMPARE(buttons.size(), 1);
                    QCOMPARE(buttons.first()->text(), QString("Storno"));
                    buttons.first()->click();
                }
            }
        });
        storno.start(100);
        const bool done = runAsideReading(session, nullptr, QStringLiteral("Počítá se…"), [](db::Transaction &t) {
            // Hundreds of millions of joined rows: far longer than the test waits.
            db::Statement statement(t, "select count(*) from RDB$FIELDS a, RDB$FIELDS b, RDB$FIELDS c, RDB$FIELDS d");
            statement.execute();
        });
        storno.stop();
        QVERIFY(progressShown);
        QVERIFY(!done);
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(readAside(session, nullptr, QStringLiteral("Počítá se…"),
                           [](db::Transaction &t) {
                               db::Statement statement(t, "select count(*) from RDB$DATABASE");
                               statement.execute();
                               return statement.integer(0);
                           }),
                 std::optional<int>(1));
    }

    // Readings one after another use one attachment, apart from tMain's; when the server
    // ended it meanwhile, the next reading attaches anew and says nothing of it.
    void keepsItsAttachmentAndReplacesALostOne()
    {
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        const auto attachment = [&session] {
            return readAside(session, nullptr, QStringLiteral("Počítá se…"), [](db::Transaction &t) {
                db::Statement statement(t, "select current_connection from RDB$DATABASE");
                statement.execute();
                return statement.integer(0);
            });
        };
        const std::optional<int> first = attachment();
        QVERIFY(first);
        QCOMPARE(attachment(), first);
        db::Transaction &tMain = session.tMain();
        tMain.start();
        db::Statement own(tMain, "select current_connection from RDB$DATABASE");
        own.execute();
        QVERIFY(own.integer(0) != *first);
        own.close();
        db::Statement::run(tMain, "delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?", {*first});
        tMain.commit();

        const std::optional<int> replaced = attachment();
        QVERIFY(replaced);
        QVERIFY(*replaced != *first);
        QCOMPARE(attachment(), replaced);
        QVERIFY(messages.shown().isEmpty());
    }
};

QTEST_MAIN(TestAsideReading)
#include "tst_asidereading.moc"
