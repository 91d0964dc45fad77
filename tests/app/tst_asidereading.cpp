// Long readings on a thread and an attachment of their own: the value comes back, the
// server's error is shown once, "Storno" stops the query (also while the reading still
// attaches, and just after it ended), the program's end stops it, and tMain is left alone.

#include "app/asidereading.h"
#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"
#include "support/testserver.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace ursa;

namespace {

// A server that takes connections and never answers: a loopback port listened on whose
// connections wait in the queue, never accepted. Closing it resets them (the client's attach
// fails then); it closes by itself after a minute, so that a client that waits for it ends.
class SilentServer
{
public:
    explicit SilentServer(int port)
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        const int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_listening =
            ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && ::listen(m_socket, 8) == 0;
        m_guard = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (!m_closed.wait_for(lock, std::chrono::minutes(1), [this] { return m_socket < 0; })) {
                m_closedByTimeLimit = true;
                closeSocket();
            }
        });
    }

    ~SilentServer()
    {
        close();
        m_guard.join();
    }

    bool listening() const { return m_listening; }
    // A client has connected and waits for an answer (the time limit has not closed it).
    bool hasWaitingClient()
    {
        const std::lock_guard lock(m_mutex);
        pollfd waiting{m_socket, POLLIN, 0};
        return !m_closedByTimeLimit && m_socket >= 0 && ::poll(&waiting, 1, 0) == 1;
    }

    void close()
    {
        const std::lock_guard lock(m_mutex);
        closeSocket();
        m_closed.notify_all();
    }

private:
    void closeSocket()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    std::mutex m_mutex;
    std::condition_variable m_closed;
    int m_socket;
    bool m_listening = false;
    bool m_closedByTimeLimit = false;
    std::thread m_guard;
};

// A session on a test database of its own.
struct OpenSession
{
    TestDatabase db;
    ScriptedMessages messages;
    Session session{messages};
    OpenSession() { session.open({db.path(), {}, {}}); }
};

// Presses "Storno" of the aside reading's progress window (shown or not yet).
void pressStorno()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *progress = qobject_cast<QProgressDialog *>(widget)) {
            for (QPushButton *button : progress->findChildren<QPushButton *>())
                button->click();
        }
    }
}

// The attachment the session's aside readings use now.
std::optional<int> asideAttachment(Session &session)
{
    return readAside(session, nullptr, QStringLiteral("Počítá se…"), [](db::Transaction &t) {
        db::Statement statement(t, "select current_connection from RDB$DATABASE");
        statement.execute();
        return statement.integer(0);
    });
}

} // namespace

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

    // "Storno" that comes when the reading has already ended at the server (pressed just as
    // the result came) leaves no cancel behind on the kept attachment: the next reading works.
    void stornoAfterTheReadingEndedLeavesTheNextOneWorking()
    {
        OpenSession o;
        auto &[db, messages, session] = o;
        const std::optional<int> first = asideAttachment(session);
        QVERIFY(first);

        const bool done = runAsideReading(session, nullptr, QStringLiteral("Počítá se…"), [](db::Transaction &t) {
            db::Statement statement(t, "select count(*) from RDB$DATABASE");
            statement.execute();
            statement.close();
            t.commit(); // the reading is over at the server
            QMetaObject::invokeMethod(qApp, &pressStorno, Qt::BlockingQueuedConnection);
        });
        QVERIFY(!done);
        const std::optional<int> next = asideAttachment(session);
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));
        QVERIFY(next);
        QCOMPARE(asideAttachment(session), next);
        // The attachment that got the cancel is gone.
        QCOMPARE(db.scalar("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?", {*first}).toInt(), 0);
    }

    // "Storno" while the reading still attaches (to a server that takes the connection and
    // never answers) gives the window back at once; the reading never runs, nothing is said,
    // and the attach ends by itself once the server goes.
    void stornoWhileAttachingAnswersAtOnce()
    {
        TestServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        TestDatabase db;
        db.disconnect();
        ScriptedMessages messages;
        Session session(messages);
        URSA_VERIFY_DB(session.open({server.connectionString(db.path()), "SYSDBA", server.password()}));
        server.stop();
        SilentServer silent(server.port());
        QVERIFY(silent.listening());

        QTimer storno;
        QObject::connect(&storno, &QTimer::timeout, [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<QProgressDialog *>(widget) && widget->isVisible())
                    pressStorno();
            }
        });
        storno.start(100);
        bool ran = false;
        const bool done =
            runAsideReading(session, nullptr, QStringLiteral("Počítá se…"), [&ran](db::Transaction &) { ran = true; });
        storno.stop();
        QVERIFY(!done);
        // The window is back while the attach still waits for the server.
        QVERIFY2(silent.hasWaitingClient() && !waitForAsideReadings(0), "the window waited for the attach to end");
        QVERIFY(messages.shown().isEmpty());

        silent.close();
        QVERIFY(waitForAsideReadings(60000));
        QVERIFY(!ran);
        QVERIFY(messages.shown().isEmpty());
    }

    // The program's end (kill, Ctrl+C, the main window closed) during a reading stops the
    // reading at the server instead of waiting for it: here a reading that waits for a row
    // tMain holds would otherwise end in a lock error after the lock timeout.
    void programEndStopsTheReading()
    {
        OpenSession o;
        auto &[db, messages, session] = o;
        db.exec("insert into PASMA (NAZEV, ZKRATKA) values ('Brno', 'BR')");
        db::Transaction &tMain = session.tMain();
        tMain.start();
        db::Statement::run(tMain, "update PASMA set NAZEV = 'Brno-město' where ZKRATKA = 'BR'");

        // The program is told to end as the reading starts.
        setAsideReadingStartHook([] {
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        });
        bool done = true;
        QTimer::singleShot(0, [&] {
            done = runAsideReading(session, nullptr, QStringLiteral("Počítá se…"), [](db::Transaction &t) {
                db::Statement::run(t, "update PASMA set NAZEV = 'Brno' where ZKRATKA = 'BR'");
            });
        });
        QCoreApplication::exec();
        setAsideReadingStartHook({});
        QVERIFY(!done);
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('\n')));
        tMain.commit();
        QCOMPARE(db.scalar("select NAZEV from PASMA where ZKRATKA = 'BR'").toString(), QString("Brno-město"));
    }
};

QTEST_MAIN(TestAsideReading)
#include "tst_asidereading.moc"
