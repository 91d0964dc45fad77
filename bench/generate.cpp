// ursa-bench-generate: a realistic database for the benchmarks.
//
//   ursa-bench-generate PATH N
//
// N customers with Czech names, 3 objects each, 2 installed systems per object, about 10
// inspections per system over the past years (the automatic chain, performed except the
// next one; a performed date never lies after the day of generation), zone tables for the
// alarm systems. Keys are given explicitly and the identities restarted above them, so the
// program's own inserts work afterwards.

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/money.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "tools/databasecreator.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace ursa;

namespace {

// Word lists for the generated names and addresses; pick() takes one entry per call, so each list
// feeds the rows in the order the calls are made.
const char *const surnames[] = {"Novák",   "Svoboda",  "Novotný", "Dvořák",  "Černý",    "Procházka", "Kučera",
                                "Veselý",  "Horák",    "Němec",   "Pokorný", "Marek",    "Pospíšil",  "Hájek",
                                "Jelínek", "Růžička",  "Beneš",   "Fiala",   "Sedláček", "Doležal",   "Zeman",
                                "Kolář",   "Navrátil", "Čermák",  "Šťastný", "Řezníček", "Žák",       "Kříž"};
// The empty kind leaves a doubled space in a customer's name, which simplified() removes on the
// customer insert.
const char *const kinds[] = {"s.r.o.", "a.s.", "a syn", "spol. s r.o.", "v.o.s.", ""};
const char *const streets[] = {"Lipová",    "Školní",     "Nádražní",    "Husova",    "Žižkova", "Komenského",
                               "Palackého", "Masarykova", "Třebízského", "Jiráskova", "Úzká",    "Dlouhá"};
const char *const towns[] = {"Praha 4", "Brno",   "Ostrava", "Plzeň",      "Kladno",     "Beroun",
                             "Říčany",  "Mělník", "Příbram", "Český Brod", "Čelákovice", "Kolín"};
const char *const objectKinds[] = {"Sídlo", "Sklad", "Provozovna", "Prodejna", "Dílna", "Kancelář"};

// Picks one entry uniformly: N is deduced from the array reference and bounded(N) gives 0 to N-1,
// so each call uses exactly one draw of the generator.
template <std::size_t N>
const char *pick(const char *const (&list)[N], QRandomGenerator &random)
{
    return list[random.bounded(int(N))];
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void run(db::Transaction &t, const char *sql)
{
    db::Statement::run(t, QString::fromUtf8(sql));
}

// Fills the code lists with the explicit keys that the draws in main refer to: PASMO draws 1 to 5,
// KATEGORIE 1 to 3 and the catalogue system 1 to 5, exactly the keys inserted here.
void codeLists(db::Transaction &t)
{
    for (
        const char *sql : {
            "insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Praha', 'P1')",
            "insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (2, 'Praha-východ', 'P2')",
            "insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (3, 'Kladno', 'KL')",
            "insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (4, 'Beroun', 'BE')",
            "insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (5, 'Brno', 'BR')",
            "insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA, PERIODAKON, PERIODAREV, PRVNIKONT, JEDNOTKY, JEDNOTKY1) "
            "values (1, 'Stupeň 1', 'S1', 1, 2, 12, 4, 3)",
            "insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA, PERIODAKON, PERIODAREV, PRVNIKONT, JEDNOTKY, JEDNOTKY1) "
            "values (2, 'Stupeň 2', 'S2', 6, 2, 6, 3, 3)",
            "insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA, PERIODAKON, PERIODAREV, PRVNIKONT, JEDNOTKY, JEDNOTKY1) "
            "values (3, 'Stupeň 3', 'S3', 3, 4, 3, 3, 3)",
            "insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací', 'EZS')",
            "insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (2, 'Požární', 'EPS')",
            "insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (3, 'Kamerový', 'CCTV')",
            "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (1, 'Galaxy Flex', 1, 1, 1, 0)",
            "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (2, 'Jablotron JA-100', 1, 1, 1, 8)",
            "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (3, 'Paradox SP6000', 1, 1, 1, 0)",
            "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (4, 'Esser IQ8', 2, 1, 0, 0)",
            "insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED, ALLOW_PCO, SUBSYS) values (5, 'Hikvision NVR 8', 3, 1, 0, 0)",
            "insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Jan Novák', 1)",
            "insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (2, 'Tomáš Černý', 1)",
            "insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (3, 'Petr Dvořák', 1)",
            "insert into TYPYZONEZS (MAININDEX, NAZEV) values (1, 'Okamžitá')",
            "insert into TYPYZONEZS (MAININDEX, NAZEV) values (2, 'Zpožděná')",
            "insert into TYPYZONEZS (MAININDEX, NAZEV) values (3, 'Požární 24 h')",
            "insert into TYPYZONEZS (MAININDEX, NAZEV) values (4, 'Tísňová')",
        })
        run(t, sql);
    // The three alarm systems (SYSTEMY keys 1 to 3, TYP 1) each get four zone-type rows, system by
    // system; the zone TYP formula in main follows this same order.
    for (int system = 1; system <= 3; ++system) {
        for (int type = 1; type <= 4; ++type) {
            db::Statement::run(t, QStringLiteral("insert into SYSTYPYZON (SYSTEM, KOD, NAZEV) values (?, ?, ?)"),
                               {system, QString::number(type), type});
        }
    }
}

// The day an inspection due on `due` was done: up to four days later, never after today.
QDate performedOn(const QDate &due, const QDate &today, QRandomGenerator &random)
{
    // bounded(5) adds 0 to 4 days and std::min clamps to today: a due date two days ago with 4
    // drawn gives today, not two days ahead.
    return std::min(due.addDays(random.bounded(5)), today);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly PATH and N must follow the program name; toInt() gives 0 for text that is not a
    // number, so "abc" fails the < 1 test like 0 or a negative count.
    if (args.size() != 3 || args.at(2).toInt() < 1) {
        std::fputs("Použití: ursa-bench-generate SOUBOR POČET_ZÁKAZNÍKŮ\n", stderr);
        return 2;
    }
    const QString path = args.at(1);
    const int customers = args.at(2).toInt();
    QElapsedTimer clock;
    clock.start();
    try {
        DatabaseCreation creation;
        creation.path = path;
        creation.adminPassword = QStringLiteral("bench");
        createUrsaDatabase(creation);

        db::Database database;
        database.attach({path, {}, {}});
        // All generated rows go into this one transaction and are committed once after the loop.
        db::Transaction t(database);
        t.start();
        codeLists(t);

        // Each statement is prepared once and rebound for every row; columns that are the same for
        // all rows are literals in the SQL, not placeholders.
        db::Statement customer(t, QStringLiteral("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, "
                                                 "PSC, ICO, ODPOSOBA, TEL, GSM, EMAIL, SMLOUVA, ENABLED) values "
                                                 "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1)"));
        db::Statement object(t,
                             QStringLiteral("insert into OBJEKTY (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, PSC, "
                                            "KONTOSOBA, TEL, GSM, KATEGORIE, PASMO, ZAKAZNIK, SMLOUVA, ENABLED, TYP) "
                                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)"));
        db::Statement system(t, QStringLiteral("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, UVEDENI, PERKONTROL, "
                                               "PERREVIZI, JEDNOTKY, CENA, CENAR, POSLPLAN, POPIS, DISABLED, PLANOVAT) "
                                               "values (?, ?, ?, ?, ?, ?, 3, ?, ?, ?, ?, 0, 1)"));
        db::Statement inspection(t,
                                 QStringLiteral("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, "
                                                "AUTOGENER, KONT_CNT, SLOUCITS, HOTOVO, DATUMP, POZN) values "
                                                "(?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?)"));
        db::Statement zone(t, QStringLiteral("insert into EZSTABLE (MAININDEX, SYSOBJ, NR, TYP, BLOK, UMISTENI, POZN) "
                                             "values (?, ?, ?, ?, ?, ?, ?)"));
        db::Statement info(t, QStringLiteral("insert into EZSINFO (SYSOBJ, POZN, STAVKEDNI) values (?, ?, ?)"));

        // A fixed seed repeats the same draws on every run; the bind lists are braced
        // initializers, evaluated left to right, so the order of draws stays fixed too.
        QRandomGenerator random(20261215);
        // today is read once, so the clamp in performedOn and the planning boundary use the same
        // day even if the run passes midnight.
        const QDate today = QDate::currentDate();
        // Counters of the keys given explicitly; after the loop each holds the highest key used,
        // which the identity restart needs.
        int objectKey = 0, systemKey = 0, inspectionKey = 0, zoneKey = 0;
        for (int c = 1; c <= customers; ++c) {
            const QString surname = text(pick(surnames, random));
            const QString street = text(pick(streets, random));
            const QString town = text(pick(towns, random));
            // The name is surname, kind and number, e.g. "Novák a.s. 7"; PSC is "1" plus 1000 to
            // 9998, so 11000 to 19998; ICO is 10000000 + c, unique per customer.
            customer.bindAll({c, QStringLiteral("%1 %2 %3").arg(surname, text(pick(kinds, random))).arg(c).simplified(),
                              QStringLiteral("%1 %2").arg(street).arg(random.bounded(1, 200)), town, QString(),
                              QStringLiteral("1%1").arg(random.bounded(1000, 9999)), QString::number(10000000 + c),
                              QStringLiteral("Ing. %1").arg(surname),
                              QStringLiteral("+420 2%1").arg(random.bounded(10000000, 99999999)),
                              QStringLiteral("+420 6%1").arg(random.bounded(10000000, 99999999)),
                              QStringLiteral("info%1@example.cz").arg(c)});
            customer.execute();
            for (int o = 0; o < 3; ++o) {
                ++objectKey;
                // The contact shares the customer's surname; KATEGORIE draws 1 to 3, PASMO 1 to 5,
                // and SMLOUVA is 1 for about one object in four.
                object.bindAll(
                    {objectKey,
                     QStringLiteral("%1 %2").arg(text(pick(objectKinds, random)), text(pick(streets, random))),
                     QStringLiteral("%1 %2").arg(text(pick(streets, random))).arg(random.bounded(1, 200)),
                     text(pick(towns, random)), QString(), QStringLiteral("1%1").arg(random.bounded(1000, 9999)),
                     QStringLiteral("%1 %2").arg(text(pick(surnames, random)), surname),
                     QStringLiteral("+420 3%1").arg(random.bounded(10000000, 99999999)),
                     QStringLiteral("+420 7%1").arg(random.bounded(10000000, 99999999)), random.bounded(1, 4),
                     random.bounded(1, 6), c, random.bounded(4) == 0 ? 1 : 0});
                object.execute();
                for (int s = 0; s < 2; ++s) {
                    ++systemKey;
                    // catalogue draws a SYSTEMY key from 1 to 5; key 4, the fire system, is
                    // inspected every 3 months, the others every 6.
                    const int catalogue = random.bounded(1, 6);
                    const int months = catalogue == 4 ? 3 : 6;
                    // Commissioning falls within the 365 days starting five years before today.
                    const QDate commissioned = today.addYears(-5).addDays(random.bounded(365));
                    // The chain from commissioning up to today: performed, then the next one planned.
                    QDate date = commissioned.addMonths(months);
                    // counter is the position in the chain and goes to KONT_CNT; last ends as the
                    // key of the planned inspection, which becomes POSLPLAN.
                    int counter = 0;
                    int last = 0;
                    // Due dates step by months until the first one past today, which is the only
                    // planned row. Example: six months, commissioned 4.5 years ago: 9 performed
                    // dues, the last one today, then the planned tenth.
                    while (true) {
                        ++counter;
                        ++inspectionKey;
                        const bool planned = date > today;
                        const int type = counter % 2 == 0 ? 5 : 3;
                        // Price is 800 plus 100 times 0 to 11, i.e. 800 to 1900 crowns; a planned
                        // row gets HOTOVO 0 and NULL DATUMP, and performedOn draws only for
                        // performed rows.
                        inspection.bindAll(
                            {inspectionKey, systemKey, date, random.bounded(4), type,
                             QVariant::fromValue(Money::fromCrowns(800 + 100 * random.bounded(12))), counter,
                             planned ? 0 : 1, planned ? QVariant() : QVariant(performedOn(date, today, random)),
                             counter % 4 == 0 ? QVariant(QStringLiteral("Výměna akumulátoru, čidla v pořádku."))
                                              : QVariant()});
                        inspection.execute();
                        last = inspectionKey;
                        if (planned)
                            break;
                        // addMonths clamps to the end of a shorter month, so a chain started on
                        // the 31st drifts to an earlier day and stays there.
                        date = date.addMonths(months);
                    }
                    // The system row follows its chain because POSLPLAN needs the planned
                    // inspection's key.
                    system.bindAll({systemKey, objectKey, catalogue, commissioned, months, 2,
                                    QVariant::fromValue(Money::fromCrowns(1200)),
                                    QVariant::fromValue(Money::fromCrowns(2400)), last,
                                    QStringLiteral("Ústředna v přízemí, %1 čidel").arg(random.bounded(4, 40))});
                    system.execute();
                    // Only catalogue systems 1 to 3, the alarm systems, get zones and an EZSINFO
                    // row.
                    if (catalogue > 3)
                        continue;
                    // BLOK is 1 + nr / 4 in integer division: B1 for zones 1 to 3, B2 for 4 to 7,
                    // B3 for zone 8.
                    for (int nr = 1; nr <= 8; ++nr) {
                        // TYP is one of the four values of this catalogue system, e.g. catalogue 2
                        // gives 5 to 8.
                        zone.bindAll({++zoneKey, systemKey, nr, (catalogue - 1) * 4 + 1 + random.bounded(4),
                                      QStringLiteral("B%1").arg(1 + nr / 4), QStringLiteral("Místnost %1").arg(nr),
                                      QVariant()});
                        zone.execute();
                    }
                    info.bindAll({systemKey, QStringLiteral("Stav po revizi."), today.addMonths(-random.bounded(24))});
                    info.execute();
                }
            }
            if (c % 1000 == 0)
                QTextStream(stderr) << c << " zákazníků…" << Qt::endl;
        }
        db::Statement::run(t, QStringLiteral("update URSACFG set PLAN_DO = ?, DOPREDU = 30 where MAININDEX = 1"),
                           {today});
        t.commit();
        t.start();
        // Each table with explicit keys gets its identity restarted at the highest key used, e.g.
        // for N = 10: ZAKAZNIC 10, OBJEKTY 30, SYSOBJ 60; SYSTYPYZON and EZSINFO were given no
        // MAININDEX.
        for (const auto &[table, key] : {std::pair{"ZAKAZNIC", customers},
                                         {"OBJEKTY", objectKey},
                                         {"SYSOBJ", systemKey},
                                         {"OPRAVY", inspectionKey},
                                         {"EZSTABLE", zoneKey}})
            db::Statement::run(t, QStringLiteral("alter table %1 alter column MAININDEX restart with %2")
                                      .arg(QLatin1String(table))
                                      .arg(key));
        t.commit();
        QTextStream(stdout) << path << ": " << customers << " zákazníků, " << objectKey << " objektů, " << systemKey
                            << " systémů, " << inspectionKey << " kontrol za " << clock.elapsed() / 1000.0 << " s"
                            << Qt::endl;
    } catch (const db::DbError &error) {
        // A database error at any step is printed, the partly written file is deleted and the exit
        // code is 1, apart from 2 for wrong usage.
        QTextStream(stderr) << error.message() << Qt::endl;
        QFile::remove(path);
        return 1;
    }
    return 0;
}
