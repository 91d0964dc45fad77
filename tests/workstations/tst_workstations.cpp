// Several workstations on one Firebird server: what one writes the other sees, two
// saves of one record keep both users' changes field by field and say when both
// changed the same field, new keys stay right under concurrent inserts, a held lock ends in a bounded wait and a
// message, and a server that goes away and comes back costs a message, not a crash.

#include "app/session.h"
#include "codelists/backupgroup.h"
#include "codelists/backupoutput.h"
#include "codelists/backuprestore.h"
#include "customers/customerrecord.h"
#include "customers/customerstab.h"
#include "customers/customertree.h"
#include "customers/customerwizardwrite.h"
#include "inspections/planningfixture.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/services.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ursaregistry.h"
#include "support/childwidget.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"
#include "support/testfiles.h"
#include "support/testserver.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace ursa;

namespace {

// One workstation: its own messages and session on the server's database, and the
// customer its panel shows.
struct Workstation
{
    ScriptedMessages messages;
    Session session{messages};
    CustomerRecord shown;
    int quitRequests = 0;
    explicit Workstation(const QString &connection)
    {
        session.quitProgram = [this] { ++quitRequests; };
        session.open({connection, {}, {}});
    }

    // Shows the customer as the panel does: the values the user's changes are measured against.
    void show(int key)
    {
        db::Transaction &t = session.tMain();
        t.start();
        shown = readCustomer(t, key).value_or(CustomerRecord{});
        t.commit();
    }
    // "Zapsat" of the panel: afterwards it holds what is stored.
    WorkOutcome save(const CustomerRecord &edited)
    {
        const RecordSave saved = saveCustomer(session, shown, edited);
        if (saved.outcome == WorkOutcome::Written) {
            if (saved.storedDiffers)
                show(edited.key);
            else
                shown = edited;
        }
        return saved.outcome;
    }
    WorkOutcome saveName(const QString &name)
    {
        CustomerRecord edited = shown;
        edited.name = name;
        return save(edited);
    }
};

// A main window that hosts the customer tab and nothing else.
class NoLists : public MainServices
{
public:
    void reloadFilterPickers(int, int) override {}
};

CustomerRecord customerNamed(int key, const QString &name)
{
    CustomerRecord c;
    c.key = key;
    c.name = name;
    c.active = true;
    return c;
}

} // namespace

class TestWorkstations : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TestDatabase> m_db;
    QString m_connection;

    QVariant stored(const QString &sql, const QVariantList &values = {})
    {
        Workstation check(m_connection);
        db::Transaction &t = check.session.tMain();
        t.start();
        db::Statement q(t, sql);
        q.bindAll(values);
        q.execute();
        const QVariant value = q.hasRow() ? QVariant(q.text(0)) : QVariant();
        q.close();
        t.commit();
        return value;
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY2(m_server->error().isEmpty(), qPrintable(m_server->error()));
        qputenv("ISC_USER", "SYSDBA");
        qputenv("ISC_PASSWORD", m_server->password().toUtf8());
    }

    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_db->exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (1, 'Bartoš', 1)");
        m_db->exec("alter table ZAKAZNIC alter column MAININDEX restart with 100");
        m_db->disconnect();
        m_connection = m_server->connectionString(m_db->path());
    }

    void cleanup() { m_db.reset(); }

    void cleanupTestCase()
    {
        m_server.reset();
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
    }

    // Two workstations edit the same customer: each save writes only the fields its user
    // changed, so both changes survive; a field both changed keeps the first save, and
    // the second workstation is told so while its other changes are written.
    void theOtherWorkstationSeesANewCustomerAndSavesMergeFieldByField()
    {
        Workstation first(m_connection);
        Workstation second(m_connection);
        WizardRows rows;
        rows.customer = customerNamed(0, "Nováková");
        WrittenKeys keys;
        URSA_VERIFY_DB(keys = writeWizardRows(first.session.tMain(), rows));

        // The second workstation reloads its tree and finds the new customer.
        db::Transaction &t = second.session.tMain();
        t.start();
        const QList<CustomerRow> customers = readCustomerRows(t);
        t.commit();
        QVERIFY(std::any_of(customers.begin(), customers.end(), [&](const CustomerRow &row) {
            return row.key == keys.customer && row.name == "Nováková";
        }));

        // Different fields: both survive, nobody is asked anything.
        first.show(keys.customer);
        second.show(keys.customer);
        CustomerRecord contact = first.shown;
        contact.contact = "Jana Nováková";
        CustomerRecord phone = second.shown;
        phone.phone = "603 111 222";
        QCOMPARE(second.save(phone), WorkOutcome::Written);
        QCOMPARE(first.save(contact), WorkOutcome::Written);
        QVERIFY(first.messages.shown().isEmpty());
        QVERIFY(second.messages.shown().isEmpty());
        QCOMPARE(stored("select ODPOSOBA || '|' || TEL from ZAKAZNIC where MAININDEX = ?", {keys.customer}).toString(),
                 QString("Jana Nováková|603 111 222"));

        // The same field: the first save stays, the second workstation is told and shows it.
        first.show(keys.customer);
        second.show(keys.customer);
        QCOMPARE(first.saveName("Nováková Jana"), WorkOutcome::Written);
        CustomerRecord renamed = second.shown;
        renamed.name = "Nováková J.";
        renamed.email = "jana@novakova.cz";
        QCOMPARE(second.save(renamed), WorkOutcome::Written);
        QVERIFY(first.messages.shown().isEmpty());
        QCOMPARE(second.messages.texts(),
                 QStringList{"Jiná pracovní stanice mezitím změnila údaje, které jste také upravili: Název. Tyto údaje"
                             " nebyly zapsány a formulář ukazuje jejich uložené hodnoty. Ostatní změny byly zapsány."});
        QCOMPARE(second.messages.shown().first().icon, Messages::Icon::Warning);
        QCOMPARE(stored("select NAZEV || '|' || EMAIL || '|' || ODPOSOBA || '|' || TEL from ZAKAZNIC"
                        " where MAININDEX = ?",
                        {keys.customer})
                     .toString(),
                 QString("Nováková Jana|jana@novakova.cz|Jana Nováková|603 111 222"));
        QCOMPARE(second.shown.name, QString("Nováková Jana"));
    }

    // Two processes insert at the same time: every key they get back names their own row.
    void newKeysStayRightUnderConcurrentInserts()
    {
        const int count = 150;
        QList<QProcess *> workers;
        for (const char *prefix : {"A", "B"}) {
            auto *worker = new QProcess(this);
            worker->start(INSERT_WORKER, {m_connection, QString::number(count), prefix});
            workers << worker;
        }
        QMap<int, QString> written;
        for (QProcess *worker : workers) {
            QVERIFY(worker->waitForFinished(120000));
            QVERIFY2(worker->exitCode() == 0, worker->readAllStandardError().constData());
            for (const QByteArray &line : worker->readAllStandardOutput().split('\n')) {
                if (line.isEmpty())
                    continue;
                const QList<QByteArray> parts = line.split('\t');
                QVERIFY(!written.contains(parts.at(0).toInt()));
                written.insert(parts.at(0).toInt(), QString::fromUtf8(parts.at(1)));
            }
        }
        QCOMPARE(written.size(), 2 * count);
        Workstation check(m_connection);
        db::Transaction &t = check.session.tMain();
        t.start();
        db::Statement q(t, "select MAININDEX, NAZEV from ZAKAZNIC where MAININDEX >= 100");
        int rows = 0;
        for (q.execute(); q.hasRow(); q.next(), ++rows)
            QCOMPARE(q.text(1), written.value(q.integer(0)));
        q.close();
        t.commit();
        QCOMPARE(rows, 2 * count);
    }

    // Two planning runs at the same moment, from two processes: one chain per system.
    void twoPlanningRunsAtOnceDoNotDouble()
    {
        TestDatabase db;
        fixture::insertRegister(db);
        for (int key = 1; key <= 6; ++key) {
            fixture::insertSystem(db, {key, 1, 4, 2});
            fixture::insertInspection(db, key, "05.01.2026 3 1 1");
        }
        fixture::setPlanning(db, fixture::d("01.01.2026"), 0);
        db.disconnect();
        const QString connection = m_server->connectionString(db.path());
        QList<QProcess *> runs;
        for (int i = 0; i < 2; ++i) {
            auto *run = new QProcess(this);
            run->start(URSA_PLAN, {"--database", connection, "--today", "01.07.2027"});
            runs << run;
        }
        for (QProcess *run : runs) {
            QVERIFY(run->waitForFinished(120000));
            QVERIFY2(run->exitCode() == 0, run->readAllStandardError().constData());
        }
        Workstation check(connection);
        db::Transaction &t = check.session.tMain();
        t.start();
        db::Statement doubled(t, "select count(*) from (select SYSOBJ, DATUM from OPRAVY group by SYSOBJ, DATUM "
                                 "having count(*) > 1)");
        doubled.execute();
        QCOMPARE(doubled.integer(0), 0);
        doubled.close();
        db::Statement perSystem(t, "select count(*) from OPRAVY group by SYSOBJ");
        QList<int> counts;
        for (perSystem.execute(); perSystem.hasRow(); perSystem.next())
            counts << perSystem.integer(0);
        perSystem.close();
        t.commit();
        QCOMPARE(counts.size(), 6);
        QVERIFY(counts.first() > 1);
        QVERIFY(std::all_of(counts.begin(), counts.end(), [&](int c) { return c == counts.first(); }));
    }

    // Another workstation holds the row: the save waits a bounded time, then says so
    // and writes nothing; once the lock is gone the same save goes through.
    void aHeldLockEndsInAMessage()
    {
        db::Database other;
        other.attach({m_connection, {}, {}});
        db::Transaction holder(other);
        holder.start();
        db::Statement::run(holder, "update ZAKAZNIC set NAZEV = 'Drží jiná stanice' where MAININDEX = 1");

        Workstation w(m_connection);
        w.session.tMain().setLockTimeoutSeconds(1); // the wait ends, whatever its length
        w.show(1);
        QCOMPARE(w.saveName("Bartoš a syn"), WorkOutcome::Failed);
        QCOMPARE(w.messages.shown().size(), 1);
        QCOMPARE(w.messages.shown().first().kind, QString("error"));
        QVERIFY(!w.session.tMain().isActive());

        holder.rollback();
        QCOMPARE(stored("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("Bartoš"));
        QCOMPARE(w.saveName("Bartoš a syn"), WorkOutcome::Written);
        QCOMPARE(stored("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("Bartoš a syn"));
    }

    // The server stops in the middle of a session and comes back: the save in between
    // is reported as a lost connection, and the next one works on a new connection.
    void aServerThatGoesAwayAndComesBack()
    {
        Workstation w(m_connection);
        w.show(1);
        QCOMPARE(w.saveName("Před výpadkem"), WorkOutcome::Written);
        // A transaction left open when the server goes is undone by the server.
        w.session.tMain().start();
        db::Statement::run(w.session.tMain(), "update ZAKAZNIC set NAZEV = 'Rozepsáno' where MAININDEX = 1");

        m_server->stop();
        QCOMPARE(w.saveName("Během výpadku"), WorkOutcome::Failed);
        QVERIFY(w.session.connectionLost());
        QCOMPARE(w.messages.shown().size(), 1);
        QVERIFY2(w.messages.shown().first().text.startsWith("Spojení s databází bylo přerušeno."),
                 qPrintable(w.messages.shown().first().text));

        // While the server is away every attempt says the same, and nothing crashes.
        w.messages.clear();
        QCOMPARE(w.saveName("Stále bez serveru"), WorkOutcome::Failed);
        QCOMPARE(w.messages.shown().size(), 1);
        QVERIFY(w.messages.shown().first().text.startsWith("Spojení s databází bylo přerušeno."));

        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        w.messages.clear();
        QCOMPARE(w.saveName("Po výpadku"), WorkOutcome::Written);
        QVERIFY2(w.messages.shown().isEmpty(), qPrintable(w.messages.texts().join('\n')));
        QVERIFY(!w.session.connectionLost());
        QCOMPARE(stored("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("Po výpadku"));
    }

    // The server goes away while the user moves to another customer: that customer
    // cannot be shown, and the panel still holds the one shown before. "Zapsat" then
    // writes nothing, lest the first customer's data land in the second one's row.
    void aRecordThatCouldNotBeShownIsNotWritten()
    {
        Workstation w(m_connection);
        db::Transaction &t = w.session.tMain();
        t.start();
        db::Statement::run(t, "insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (2, 'Cibulka', 1)");
        t.commit();
        NoLists lists;
        CustomersTab tab(w.session, lists);
        tab.showCustomerPanel();
        tab.loadTree([] {});
        w.session.state().startupFinished = true;
        QVERIFY(tab.selectNode(LevelCustomer, 1));
        QCOMPARE(tab.findChild<QLineEdit *>("zakNazev")->text(), QString("Bartoš"));

        m_server->stop();
        QVERIFY(tab.selectNode(LevelCustomer, 2));
        QVERIFY(w.session.connectionLost());
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        w.messages.clear();
        // A field that both customers hold alike (empty), so only the panel could tell them apart.
        tab.findChild<QLineEdit *>("zakTel")->setText("777 888 999");
        tab.findChild<QPushButton *>("ButtonZapsatZakaznik")->click();

        QCOMPARE(w.messages.texts(),
                 QStringList{"Záznam se nepodařilo načíst, proto jej nelze zapsat. Vyberte jej ve stromu znovu."});
        QCOMPARE(stored("select count(*) from ZAKAZNIC where TEL is not null").toString(), QString("0"));

        // Shown again, the customer is saved as usual.
        w.messages.clear();
        tab.showCurrentDetails();
        QCOMPARE(tab.findChild<QLineEdit *>("zakNazev")->text(), QString("Cibulka"));
        tab.findChild<QLineEdit *>("zakNazev")->setText("Cibulka a dcera");
        tab.findChild<QPushButton *>("ButtonZapsatZakaznik")->click();
        QVERIFY2(w.messages.shown().isEmpty(), qPrintable(w.messages.texts().join('\n')));
        QCOMPARE(stored("select NAZEV from ZAKAZNIC where MAININDEX = 2").toString(), QString("Cibulka a dcera"));
    }

    // A backup to a file of the server never goes over an older one: the files of the
    // server cannot be renamed from a workstation, so each backup gets a new name beside
    // the chosen one, and a failed or stopped backup can harm nothing but itself.
    void serverBackupsGoToNewNames()
    {
        const db::ConnectionSettings connection{m_connection, {}, {}};
        QTemporaryDir backups;
        const QString chosen = backups.filePath("zaloha.gbk");
        QVERIFY(writeFile(chosen, "starší záloha"));
        const QDateTime moment(QDate(2026, 12, 18), QTime(4, 35, 12, 345));

        const QString first = backupDatabase(connection, chosen, {}, moment);
        QCOMPARE(first, backups.filePath("zaloha-20261218-043512-345.gbk"));
        QCOMPARE(backupFileFor(connection, chosen, moment), first);
        QVERIFY(QFileInfo(first).size() > 1000);
        const QByteArray firstBackup = fileDigest(first);
        const QString second = backupDatabase(connection, chosen, {}, moment.addMSecs(1));
        QCOMPARE(second, backups.filePath("zaloha-20261218-043512-346.gbk"));
        QVERIFY(QFileInfo(second).size() > 1000);
        QCOMPARE(fileDigest(first), firstBackup);
        QCOMPARE(contentOf(chosen), QByteArray("starší záloha"));
    }

    // The box "Zálohování" on a server: the question names the new file the backup goes to,
    // nothing asks about overwriting (nothing is overwritten), and the bookkeeping keeps
    // the file that was written.
    void theBoxBacksUpOnAServerToANewName()
    {
        Workstation w(m_connection);
        w.session.state().accessLevel = 0;
        QTemporaryDir folder;
        TUrsaRegistry settings(folder.filePath("ursa.ini"));
        w.session.setSettings(&settings);
        BackupGroup box(w.session);
        box.load();
        const QString chosen = folder.filePath("zaloha.gbk");
        QVERIFY(writeFile(chosen, "starší záloha"));
        child<QRadioButton>(&box, "RadioGroup1Soubor")->setChecked(true);
        child<QLineEdit>(&box, "ZalohaFileEdit")->setText(chosen);

        QSignalSpy finished(&box, &BackupGroup::finished);
        w.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(&box, "Button37")->click();
        QVERIFY(finished.wait(300000));

        const QString written = settings.lastBackupFile;
        QVERIFY2(
            QRegularExpression("^" + QRegularExpression::escape(folder.path()) + "/zaloha-\\d{8}-\\d{6}-\\d{3}\\.gbk$")
                .match(written)
                .hasMatch(),
            qPrintable(written));
        QCOMPARE(w.messages.texts(),
                 QStringList({QString("Bude provedena záloha do souboru %1. Pokračovat?").arg(written),
                              "Zálohování bylo úspěšně provedeno"}));
        QVERIFY(QFileInfo(written).size() > 1000);
        QCOMPARE(contentOf(chosen), QByteArray("starší záloha"));
    }

    // The server's administrator puts a restored database in place while a workstation
    // has a customer on its panel: after the lost connection, its "Zapsat" finds the
    // restored file and writes nothing of what it read from the file before; it says why
    // and ends the program.
    void aFormFilledBeforeARestoreOnTheServerIsNotWritten()
    {
        const db::ConnectionSettings connection{m_connection, {}, {}};
        QTemporaryDir backups;
        const QString backupFile = backupDatabase(connection, backups.filePath("zaloha.gbk"), {});
        Workstation w(m_connection);
        w.show(1);

        SafeRestore restore(connection, QDateTime::currentDateTime());
        restore.restoreAndValidate(backupFile, {});
        // The administrator's steps on the server.
        db::Services(connection).shutdown(restore.livePath());
        QVERIFY(QFile::rename(restore.livePath(), restore.keptPath()));
        QVERIFY(QFile::rename(restore.restoredPath(), restore.livePath()));

        QCOMPARE(w.saveName("Před obnovením"), WorkOutcome::Failed);
        QVERIFY(w.messages.shown().first().text.startsWith("Spojení s databází bylo přerušeno."));
        w.messages.clear();
        QCOMPARE(w.saveName("Před obnovením"), WorkOutcome::Failed);
        QCOMPARE(w.messages.shown().size(), 1);
        QVERIFY2(w.messages.shown().first().text.startsWith("Databáze byla mezitím obnovena ze zálohy"),
                 qPrintable(w.messages.texts().join('\n')));
        QCOMPARE(w.quitRequests, 1);
        QCOMPARE(stored("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("Bartoš"));
        QFile::remove(restore.keptPath());
    }
};

QTEST_MAIN(TestWorkstations)
#include "tst_workstations.moc"
