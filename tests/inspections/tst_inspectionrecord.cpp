// The one routine that inserts inspections, against a real database.

#include "app/session.h"
#include "inspections/inspectionrecord.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QtTest>

using namespace ursa;

// Drives VlozitKontrolu (both the free function and InspectionInsert's member) against a fresh
// test database, and checks four things: the stored columns, the returned keys, what happens to
// the session's tMain transaction, and the single message shown when an insert is refused.
class TestInspectionRecord : public QObject
{
    Q_OBJECT

private:
    // A row the insert accepts: it has a planned date and is not performed. Each test starts from
    // it and changes only the fields it is about, so a refusal can come only from those fields.
    static NovaKontrola sample()
    {
        NovaKontrola k;
        k.sysobj = 7;
        k.datum = QDate(2026, 3, 2);
        k.pracovnik = 0;
        k.typ = 3;
        // The flag is stored as the integer 1, which storesTheRow checks on AUTOGENER.
        k.autogener = true;
        k.kont_cnt = 4;
        k.cena = Money::fromCrowns(1500);
        return k;
    }

private slots:
    // The storage rules: an empty note becomes NULL, while a single space stays text. HOTOVO is
    // stored as 0 or 1. DATUMP is kept only when hotovo is true; for a planned row it is stored as
    // null even if a date was given.
    void storesTheRow_data()
    {
        QTest::addColumn<QString>("pozn");
        QTest::addColumn<bool>("hotovo");
        QTest::addColumn<QDate>("datump");
        QTest::addColumn<Money>("cena");
        QTest::addColumn<QVariant>("storedPozn");
        QTest::addColumn<int>("storedHotovo");
        QTest::addColumn<QDate>("storedDatump");

        const QDate performed(2026, 3, 4);
        QTest::newRow("note with an apostrophe")
            << "Zákazník's klíč u souseda" << false << QDate() << Money::fromCrowns(1500)
            << QVariant("Zákazník's klíč u souseda") << 0 << QDate();
        QTest::newRow("empty note is null")
            << "" << false << QDate() << Money::fromCrowns(1500) << QVariant() << 0 << QDate();
        QTest::newRow("blank note is text")
            << " " << false << QDate() << Money::fromCrowns(1500) << QVariant(" ") << 0 << QDate();
        QTest::newRow("planned row ignores a performed date")
            << "" << false << performed << Money::fromCrowns(1500) << QVariant() << 0 << QDate();
        QTest::newRow("performed row keeps its date")
            << "" << true << performed << Money::fromCrowns(1500) << QVariant() << 1 << performed;
        // 123456 haléře are 1234.56 crowns, and CENA must read back as exactly that Money value.
        QTest::newRow("price 1234.56 stored exactly")
            << "" << false << QDate() << Money::fromHalere(123456) << QVariant() << 0 << QDate();
        // 1234567891 haléře are 12345678.91 crowns. That is ten significant digits, more than a
        // single-precision float carries (about seven), so any pass of the price through a float
        // would change the value read back.
        QTest::newRow("price beyond single precision")
            << "" << false << QDate() << Money::fromHalere(1234567891) << QVariant() << 0 << QDate();
    }

    void storesTheRow()
    {
        QFETCH(QString, pozn);
        QFETCH(bool, hotovo);
        QFETCH(QDate, datump);
        QFETCH(Money, cena);
        QFETCH(QVariant, storedPozn);
        QFETCH(int, storedHotovo);
        QFETCH(QDate, storedDatump);

        // Each data row gets its own database and session, so keys and counts from one row never
        // reach another.
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        NovaKontrola k = sample();
        k.pozn = pozn;
        k.hotovo = hotovo;
        k.datump = datump;
        k.cena = cena;

        // No transaction is started here, so the insert has to run and end its own transaction on
        // tMain. A positive key means success, and the next checks require that tMain is inactive
        // afterwards and that no message was shown.
        const int key = VlozitKontrolu(session, k);
        QVERIFY(key > 0);
        QVERIFY(!session.tMain().isActive());
        QVERIFY(messages.shown().isEmpty());

        // The row is read through the test database's own transaction rather than the session's,
        // so it is checked as the insert left it in the database.
        auto &t = db.transaction();
        t.start();
        db::Statement row(t, "select SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, SLOUCITS, HOTOVO, "
                             "DATUMP, POZN from OPRAVY where MAININDEX = ?");
        row.bind(0, key);
        row.execute();
        QVERIFY(row.hasRow());
        QCOMPARE(row.integer("SYSOBJ"), 7);
        QCOMPARE(row.date("DATUM"), QDate(2026, 3, 2));
        QCOMPARE(row.integer("PRACOVNIK"), 0);
        QCOMPARE(row.integer("TYP"), 3);
        QCOMPARE(row.money("CENA"), cena);
        QCOMPARE(row.integer("AUTOGENER"), 1);
        QCOMPARE(row.integer("KONT_CNT"), 4);
        // NovaKontrola gets no SLOUCITS value in these tests, yet the stored row must hold 0
        // there.
        QCOMPARE(row.integer("SLOUCITS"), 0);
        QCOMPARE(row.integer("HOTOVO"), storedHotovo);
        QCOMPARE(row.date("DATUMP"), storedDatump);
        QCOMPARE(row.value("POZN"), storedPozn);
        row.close();
        t.commit();
    }

    // A row keyed 500 is in the table before the session opens. Two inserts through one
    // InspectionInsert must return two different positive keys. Each key is then checked against
    // its own row, told apart by KONT_CNT 1 and 2.
    void keysComeFromTheInsertedRows()
    {
        TestDatabase db;
        db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, TYP) values (500, 1, '01.01.2026', 3)");
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        NovaKontrola first = sample();
        first.kont_cnt = 1;
        NovaKontrola second = sample();
        second.kont_cnt = 2;
        // One InspectionInsert object is used for both calls, so a second call on the same object
        // is covered as well.
        InspectionInsert insert(session);
        const int firstKey = insert.VlozitKontrolu(first);
        const int secondKey = insert.VlozitKontrolu(second);
        QVERIFY(firstKey > 0 && secondKey > 0 && firstKey != secondKey);
        QCOMPARE(db.scalar("select KONT_CNT from OPRAVY where MAININDEX = ?", {firstKey}).toInt(), 1);
        QCOMPARE(db.scalar("select KONT_CNT from OPRAVY where MAININDEX = ?", {secondKey}).toInt(), 2);
    }

    // When the caller has already started tMain, the insert only adds its row. The transaction
    // stays open, the row is invisible to the database's other connection until a commit, and the
    // caller's rollback removes it.
    void insideCallerTransactionNeitherCommitsNorRollsBack()
    {
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        session.tMain().start();
        const int kept = VlozitKontrolu(session, sample());
        QVERIFY(kept > 0);
        QVERIFY(session.tMain().isActive());
        // Not committed: another connection does not see the row yet.
        QCOMPARE(db.scalar("select count(*) from OPRAVY").toInt(), 0);
        // The count is still 0 after the rollback, which shows the insert committed nothing on its
        // own.
        session.tMain().rollback();
        QCOMPARE(db.scalar("select count(*) from OPRAVY").toInt(), 0);
        QVERIFY(messages.shown().isEmpty());
    }

    // A row the insert does not store: the server refuses it (its message follows the
    // program's), or it breaks the invariants of an inspection and is refused before the
    // database with a notice. Either way one message, nothing written, and a caller's
    // transaction left as it was.
    void failingInsert_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<bool>("hotovo");
        QTest::addColumn<QDate>("datump");
        QTest::addColumn<int>("noteLength");
        QTest::addColumn<bool>("insideCallerTransaction");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");   // the message, or its first line when detail is set
        QTest::addColumn<QString>("detail"); // the server's own message contains this

        const QDate planned(2026, 3, 2);
        const QDate performed(2026, 3, 4);
        // The icons are kept as ints so they fit a data column, and they are compared with
        // int(shown.icon).
        const int error = int(Messages::Icon::Error);
        const int warning = int(Messages::Icon::Warning);
        const QString serverFailed = QStringLiteral("Chyba pri pridavani do databaze");
        const QString noDate = QStringLiteral("Datum plánované kontroly musí být vyplněno.");
        const QString noPerformedDate = QStringLiteral("Provedená kontrola musí mít datum provedení.");
        // POZN holds 2048 characters.
        QTest::newRow("server refuses a long note, own transaction")
            << planned << false << QDate() << 3000 << false << "error" << error << serverFailed << "truncation";
        QTest::newRow("server refuses a long note, caller's transaction")
            << planned << false << QDate() << 3000 << true << "error" << error << serverFailed << "truncation";
        QTest::newRow("planned without a date")
            << QDate() << false << QDate() << 0 << false << "Ursa" << warning << noDate << "";
        // A performed date does not stand in for a missing planned date: the planned-date notice
        // is still shown.
        QTest::newRow("performed without a planned date")
            << QDate() << true << performed << 0 << false << "Ursa" << warning << noDate << "";
        QTest::newRow("performed without a performed date")
            << planned << true << QDate() << 0 << false << "Ursa" << warning << noPerformedDate << "";
        QTest::newRow("performed without a performed date, caller's transaction")
            << planned << true << QDate() << 0 << true << "Ursa" << warning << noPerformedDate << "";
        // A performed row with no dates at all gets the planned-date notice, not the
        // performed-date one. The planned date is therefore checked first.
        QTest::newRow("without any date, caller's transaction")
            << QDate() << true << QDate() << 0 << true << "Ursa" << warning << noDate << "";
    }

    // Each failing row returns -1 and shows exactly one message of kind "notice", whose title and
    // icon depend on the case. tMain is still active afterwards only when the caller had started
    // it, and only the caller's own valid row can end up stored.
    void failingInsert()
    {
        QFETCH(QDate, datum);
        QFETCH(bool, hotovo);
        QFETCH(QDate, datump);
        QFETCH(int, noteLength);
        QFETCH(bool, insideCallerTransaction);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(QString, detail);

        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        if (insideCallerTransaction) {
            session.tMain().start();
            // The caller's earlier, valid row inside the same transaction; it must survive the
            // refused insert that follows.
            QVERIFY(VlozitKontrolu(session, sample()) > 0);
        }
        NovaKontrola refused = sample();
        refused.datum = datum;
        refused.hotovo = hotovo;
        refused.datump = datump;
        // A noteLength of 0 gives an empty note, which is stored as NULL and so plays no part in
        // the date cases.
        refused.pozn = QString(noteLength, QLatin1Char('x'));

        QCOMPARE(VlozitKontrolu(session, refused), -1);

        QCOMPARE(messages.shown().size(), 1);
        const ScriptedMessages::Shown shown = messages.shown().first();
        QCOMPARE(shown.kind, QString("notice"));
        QCOMPARE(shown.title, title);
        QCOMPARE(int(shown.icon), icon);
        if (detail.isEmpty()) {
            QCOMPARE(shown.text, text);
        } else {
            // section('\n', 0, 0) takes the text before the first newline. A server refusal is
            // checked on that line, and the server's own wording only has to appear somewhere in
            // the whole text.
            QCOMPARE(shown.text.section('\n', 0, 0), text);
            QVERIFY2(shown.text.contains(detail), qPrintable(shown.text));
        }
        // The insert ends only a transaction it started itself. The caller's transaction outlives
        // the failure and is committed here, so the count can prove the earlier row was kept.
        QCOMPARE(session.tMain().isActive(), insideCallerTransaction);
        if (insideCallerTransaction)
            session.tMain().commit();
        // The caller's earlier row survives its failed neighbour; nothing else was stored.
        QCOMPARE(db.scalar("select count(*) from OPRAVY").toInt(), insideCallerTransaction ? 1 : 0);
    }
};

// The test runs without a GUI application. Messages go to ScriptedMessages, where shown() lets the
// tests read them back.
QTEST_GUILESS_MAIN(TestInspectionRecord)
#include "tst_inspectionrecord.moc"
