// The database made from db/schema.sql: tables, column order, fixed rows, storage.

#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QtTest>

using namespace ursa;
using namespace ursa::db;

// m_db is shared by the read-only tests (columns, table count, fixed rows); each test that inserts
// rows opens its own TestDatabase, so the shared file keeps only its fixed rows.
class TestSchema : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Reads the column names from the system table RDB$RELATION_FIELDS in stored position order;
    // trim removes the padding of the system names so they compare as plain text. An unknown or
    // lower-case table name returns an empty list, which makes the comparison fail and shows an
    // empty result.
    QStringList columnsOf(const QString &table)
    {
        auto &t = m_db.transaction();
        TransactionScope scope(t);
        Statement q(t, "select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                       "where RDB$RELATION_NAME = ? order by RDB$FIELD_POSITION");
        q.bind(0, table).execute();
        QStringList columns;
        // hasRow is checked before each read, so a query with no rows adds nothing.
        for (; q.hasRow(); q.next())
            columns << q.text(0);
        scope.commit();
        return columns;
    }

private slots:
    void tablesAndColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // Each row's data tag is the table name, and the column list is split on single spaces.
        const auto row = [](const char *table, const char *columns) {
            QTest::newRow(table) << QString(table) << QString(columns).split(' ');
        };
        // Tables read by position must keep exactly this column order.
        row("ZAKAZNIC",
            "MAININDEX NAZEV ADRESA1 ADRESA2 ADRESA3 PSC ICO DIC ODPOSOBA TEL GSM FAX EMAIL SMLOUVA ENABLED");
        row("OBJEKTY", "MAININDEX NAZEV ADRESA1 ADRESA2 ADRESA3 PSC KONTOSOBA TEL GSM FAX EMAIL KATEGORIE PASMO "
                       "ZAKAZNIK SMLOUVA ENABLED TYP");
        row("SYSOBJ", "MAININDEX OBJEKT SYSTEM UVEDENI PERKONTROL PERREVIZI JEDNOTKY CENA CENAR POSLPLAN POPIS "
                      "POZNAMKA DISABLED PLANOVAT MASTERSYS PCO PCO_OD PCO_FIRMA PCO_NR PCO_SUB_NR PCO_TEL PCO_GSM "
                      "PCO_RADIO PCO_TEL_NR PCO_GSM_NR PCO_RADIO_CODE");
        row("OPRAVY", "MAININDEX SYSOBJ DATUM PRACOVNIK TYP CENA AUTOGENER KONT_CNT SLOUCITS HOTOVO DATUMP POZN");
        row("TYPYOPR", "MAININDEX NAZEV ZKRATKA DPH");
        row("KATEGOR", "MAININDEX NAZEV ZKRATKA PERIODAKON PERIODAREV PRVNIKONT JEDNOTKY JEDNOTKY1");
        row("JEDNOTKY", "MAININDEX TEXT");
        row("PASMA", "MAININDEX NAZEV ZKRATKA");
        row("TYPYSYS", "MAININDEX NAZEV ZKRATKA");
        row("TYPYOBJ", "MAININDEX ZKRATKA POPIS");
        row("PRAC", "MAININDEX PRACOVNIK ENABLED");
        row("SYSTEMY", "MAININDEX NAZEV TYP POPIS ENABLED ALLOW_PCO SUBSYS");
        row("PCO", "MAININDEX NAZEV TEL ADRESA1 ADRESA2 ADRESA3 PSC KONTAKT FAX EMAIL WEB ICO DIC");
        row("USERS", "MAININDEX USERNAME HESLO OPRAVNENI");
        row("LEVELS", "MAININDEX POPIS");
        // SVATKY is the column that the upgrade test drops to imitate a version-5 file.
        row("URSACFG", "MAININDEX DBVERSION PLAN_DO DOPREDU VAROVAT SVATKY");
        row("GRPPRVKYEZS", "MAININDEX PARENT NAZEV ZKRATKA");
        row("PRVKYEZS", "MAININDEX GROUP NAZEV POPIS");
        row("TYPYZONEZS", "MAININDEX NAZEV");
        row("SYSTYPYZON", "MAININDEX SYSTEM KOD NAZEV");
        row("EZSTABLE", "MAININDEX SYSOBJ NR TYP BLOK UMISTENI POZN");
        row("EZSPRVKY", "MAININDEX ZONA PRVEK POCET");
        row("EZSINFO", "MAININDEX SYSOBJ POZN STAVKEDNI PRVKY VYSVETLIVKY");
    }

    void tablesAndColumns()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QCOMPARE(columnsOf(table), columns);
    }

    void exactlyTheProgramsTables()
    {
        // Counts only user tables, whose system flag is 0 or null; 23 equals the number of rows in
        // tablesAndColumns_data, so together the two tests rule out any extra table.
        const QVariant count = m_db.scalar("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
        QCOMPARE(count.toInt(), 23);
    }

    void fixedRows_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariant>("expected");
        // Numbers are given as qint64 and strings as QString; fixedRows chooses how to compare by
        // this type.
        QTest::newRow("schema version") << "select DBVERSION from URSACFG where MAININDEX = 1" << QVariant(qint64(6));
        QTest::newRow("no planning yet") << "select count(*) from URSACFG where MAININDEX = 1 and PLAN_DO is null"
                                         << QVariant(qint64(1));
        QTest::newRow("plan ahead 30 days") << "select DOPREDU from URSACFG" << QVariant(qint64(30));
        QTest::newRow("warn below 7 days") << "select VAROVAT from URSACFG" << QVariant(qint64(7));
        QTest::newRow("holidays not moved off") << "select SVATKY from URSACFG" << QVariant(qint64(0));
        // list() joins the values of the ordered subquery into one comma-separated text, so five
        // levels give "0,1,2,3,4".
        QTest::newRow("levels 0-4") << "select list(MAININDEX) from (select MAININDEX from LEVELS order by 1)"
                                    << QVariant(QString("0,1,2,3,4"));
        QTest::newRow("units 1-4") << "select list(MAININDEX) from (select MAININDEX from JEDNOTKY order by 1)"
                                   << QVariant(QString("1,2,3,4"));
        QTest::newRow("ADMIN") << "select USERNAME from USERS where MAININDEX = 1 and OPRAVNENI = 0"
                               << QVariant(QString("ADMIN"));
        QTest::newRow("technician 0") << "select PRACOVNIK from PRAC where MAININDEX = 0"
                                      << QVariant(QString("neurčen"));
        QTest::newRow("firm 0") << "select count(*) from PCO where MAININDEX = 0" << QVariant(qint64(1));
        QTest::newRow("object type 0") << "select count(*) from TYPYOBJ where MAININDEX = 0" << QVariant(qint64(1));
        // The only fixed inspection types are 3 and 5.
        QTest::newRow("automatic types 3 and 5")
            << "select list(MAININDEX) from (select MAININDEX from TYPYOPR order by 1)" << QVariant(QString("3,5"));
    }

    void fixedRows()
    {
        QFETCH(QString, query);
        QFETCH(QVariant, expected);
        QVariant value;
        URSA_VERIFY_DB(value = m_db.scalar(query));
        // A text value such as "0,1,2,3,4" is compared as a string, while a number such as the
        // schema version 6 is compared through toLongLong, whatever integer width the driver
        // returns.
        if (expected.typeId() == QMetaType::QString)
            QCOMPARE(value.toString(), expected.toString());
        else
            QCOMPARE(value.toLongLong(), expected.toLongLong());
    }

    // MAININDEX is left out of each insert so that it is generated; the expected key is one above
    // the highest fixed row: ADMIN is 1 so the next user is 2, type 5 gives 6, technician 0 gives
    // 1, and ZAKAZNIC has no fixed row so it starts at 1.
    void newKeysStartAboveFixedRows_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<int>("expectedKey");
        QTest::newRow("users after ADMIN")
            << "insert into USERS (USERNAME, HESLO, OPRAVNENI) values ('eva', 'x', 1)" << 2;
        QTest::newRow("inspection types after 5")
            << "insert into TYPYOPR (NAZEV, ZKRATKA) values ('Oprava', 'OP')" << 6;
        QTest::newRow("technicians after 0") << "insert into PRAC (PRACOVNIK, ENABLED) values ('Novák', 1)" << 1;
        QTest::newRow("customers from 1") << "insert into ZAKAZNIC (NAZEV) values ('Nový')" << 1;
    }

    void newKeysStartAboveFixedRows()
    {
        QFETCH(QString, insert);
        QFETCH(int, expectedKey);
        // A fresh database for each row, so every insert sees only the fixed rows.
        TestDatabase db;
        // returning MAININDEX makes the insert give back the generated key as a scalar value.
        QCOMPARE(db.scalar(insert + " returning MAININDEX").toInt(), expectedKey);
    }

    void storesWindows1250Text()
    {
        TestDatabase db;
        const QString name = "Přehled pásem – Žďár nad Sázavou, ČÍŽEK & syn";
        // 39 characters repeated 300 times give 11700 characters, which checks that long text
        // survives the round trip.
        const QString note = QString("Poznámka ke kontrole: ěščřžýáíé ůú ďťň\n").repeated(300);
        db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV) values (1, ?)", {name});
        db.exec("insert into SYSOBJ (MAININDEX, POZNAMKA) values (1, ?)", {note});
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), name);
        QCOMPARE(db.scalar("select POZNAMKA from SYSOBJ where MAININDEX = 1").toString(), note);
        // Stored as single Windows-1250 bytes: 45 characters take 45 bytes.
        QCOMPARE(
            db.scalar("select octet_length(cast(NAZEV as varchar(64) character set WIN1250)) from ZAKAZNIC").toInt(),
            int(name.size()));
        // The database's default character set, which applies to every text column that does not
        // name its own.
        QCOMPARE(db.scalar("select RDB$CHARACTER_SET_NAME from RDB$DATABASE").toString().trimmed(), QString("WIN1250"));
    }

    void refusesCharacterOutsideWindows1250()
    {
        TestDatabase db;
        auto &t = db.transaction();
        t.start();
        try {
            // Ω and 中 have no Windows-1250 byte, so the insert must throw a DbError whose message
            // mentions transliteration.
            Statement::run(t, "insert into ZAKAZNIC (NAZEV) values (?)", {QString("Ωmega 中")});
            QFAIL("stored a character Windows-1250 cannot hold");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains("transliterate", Qt::CaseInsensitive), qPrintable(error.message()));
        }
        // The same transaction is still usable after the failed statement, and a count of 1 shows
        // that the failed insert left no row.
        Statement::run(t, "insert into ZAKAZNIC (NAZEV) values (?)", {QString("Omega")});
        t.commit();
        QCOMPARE(db.scalar("select count(*) from ZAKAZNIC").toInt(), 1);
    }

    void userNamesCompareExactly()
    {
        TestDatabase db;
        // Names compare with case, so 'admin' does not find ADMIN.
        QCOMPARE(db.scalar("select count(*) from USERS where USERNAME = 'admin'").toInt(), 0);
        QCOMPARE(db.scalar("select count(*) from USERS where USERNAME = 'ADMIN'").toInt(), 1);
    }

    // Each query counts rows that break a rule of the demo data and must return 0; the last one
    // requires that a row with HOTOVO 0 has no DATUMP and a row with HOTOVO 1 has one.
    void demoDataIsConsistent_data()
    {
        QTest::addColumn<QString>("orphans");
        QTest::newRow("objects without customer")
            << "select count(*) from OBJEKTY O where not exists (select 1 from ZAKAZNIC Z where Z.MAININDEX = O.ZAKAZNIK)";
        QTest::newRow("objects in unknown zone")
            << "select count(*) from OBJEKTY O where not exists (select 1 from PASMA P where P.MAININDEX = O.PASMO)";
        QTest::newRow("systems without object")
            << "select count(*) from SYSOBJ S where not exists (select 1 from OBJEKTY O where O.MAININDEX = S.OBJEKT)";
        QTest::newRow("inspections of unknown type")
            << "select count(*) from OPRAVY R where not exists (select 1 from TYPYOPR T where T.MAININDEX = R.TYP)";
        QTest::newRow("inspections of unknown technician")
            << "select count(*) from OPRAVY R where not exists (select 1 from PRAC P where P.MAININDEX = R.PRACOVNIK)";
        QTest::newRow("planned rows with a performed date")
            << "select count(*) from OPRAVY where (HOTOVO = 0 and DATUMP is not null) or (HOTOVO = 1 and DATUMP is null)";
    }

    void demoDataIsConsistent()
    {
        QFETCH(QString, orphans);
        TestDatabase demo(TestDatabase::Content::Demo);
        QCOMPARE(demo.scalar(orphans).toInt(), 0);
        // At least 30 systems, so the orphan checks run on more than a trivial amount of data.
        QVERIFY(demo.scalar("select count(*) from SYSOBJ").toInt() >= 30);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
