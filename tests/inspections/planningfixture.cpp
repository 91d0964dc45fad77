/*
 * Seeds a test database for the planning tests, reads it back as text and supplies a scripted
 * planning front end. The insert helpers write rows with explicit keys through TestDatabase::exec.
 * chain and allRows start and commit a transaction around each query and format OPRAVY rows as
 * strings the tests compare. Inspections added by insertInspection take keys from 9001 upward, and
 * chain's newOnly filter depends on that. ScriptedPlanningHost records each callback in public
 * fields and answers chain-start requests from a queue filled beforehand by answerNext.
 */
#include "planningfixture.h"

#include "data/dates.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QtTest>
#include <limits>

namespace fixture {

QDate d(const char *text)
{
    return ursa::parseDateText(QString::fromLatin1(text));
}

Workstation::Workstation(TestDatabase &db)
{
    session.open({db.path(), {}, {}});
}

void insertRegister(TestDatabase &db)
{
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (1, 'Novák a syn', 1)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, ENABLED, TYP) values (1, 'Sklad Brno', 1, 1, 0)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, ENABLED, TYP) values (2, 'Kancelář Praha', 1, 1, 0)");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, ENABLED) values (1, 'Galaxy 48', 1)");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, ENABLED) values (2, 'Jablotron 100', 1)");
    db.exec("insert into TYPYOPR (MAININDEX, NAZEV, ZKRATKA) values (1, 'Oprava', 'O')");
}

// CENAR and POSLPLAN are fixed at 999 and 0. The bound list follows the column list, not the order
// of System's fields.
void insertSystem(TestDatabase &db, const System &s)
{
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, PERKONTROL, PERREVIZI, JEDNOTKY, CENA, CENAR, "
            "POSLPLAN, DISABLED, PLANOVAT) values (?, ?, ?, ?, ?, ?, ?, 999, 0, ?, ?)",
            {s.key, s.objekt, s.system, s.perKontrol, s.perRevizi, s.jednotky, s.cena, s.disabled, s.planovat});
}

void insertInspection(TestDatabase &db, int sysobj, const QString &row)
{
    // This counter is shared by every call in the process, so the first inspection gets key 9001
    // and keys never repeat between tests.
    static int key = 9000;
    const QStringList parts = row.split(' ');
    QVERIFY2(parts.size() == 4, qPrintable(row));
    // The text reads "date typ kont_cnt autogener", but the values are bound in column order as
    // typ, autogener, kont_cnt. For example, "05.01.2026 3 1 1" stores TYP 3, AUTOGENER 1 and
    // KONT_CNT 1.
    db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, SLOUCITS, "
            "HOTOVO) values (?, ?, ?, 0, ?, 100, ?, ?, 0, 0)",
            {++key, sysobj, ursa::parseDateText(parts.at(0)), parts.at(1).toInt(), parts.at(3).toInt(),
             parts.at(2).toInt()});
}

void setPlanning(TestDatabase &db, const QDate &planDo, int dopredu)
{
    // An invalid date is stored as NULL.
    db.exec("update URSACFG set PLAN_DO = ?, DOPREDU = ? where MAININDEX = 1",
            {planDo.isValid() ? QVariant(planDo) : QVariant(), dopredu});
}

QDate planDo(TestDatabase &db)
{
    return db.scalar("select PLAN_DO from URSACFG where MAININDEX = 1").toDate();
}

QStringList chain(TestDatabase &db, int sysobj, bool newOnly)
{
    auto &t = db.transaction();
    t.start();
    ursa::db::Statement rows(t, "select DATUM, TYP, KONT_CNT from OPRAVY where SYSOBJ = ? and MAININDEX < ? "
                                "order by DATUM, MAININDEX");
    // With newOnly, 9001 keeps only keys below the first key insertInspection hands out. Otherwise
    // the int maximum lets practically every row through.
    rows.bindAll({sysobj, newOnly ? 9001 : std::numeric_limits<int>::max()});
    QStringList result;
    for (rows.execute(); rows.hasRow(); rows.next())
        result
            << QStringLiteral("%1 %2 %3").arg(ursa::dateText(rows.date(0))).arg(rows.integer(1)).arg(rows.integer(2));
    rows.close();
    t.commit();
    return result;
}

QStringList allRows(TestDatabase &db)
{
    auto &t = db.transaction();
    t.start();
    ursa::db::Statement rows(t, "select SYSOBJ, DATUM, TYP, KONT_CNT, CENA, AUTOGENER, HOTOVO from OPRAVY");
    QStringList result;
    for (rows.execute(); rows.hasRow(); rows.next()) {
        result << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(rows.integer(0))
                      .arg(ursa::dateText(rows.date(1)))
                      .arg(rows.integer(2))
                      .arg(rows.integer(3))
                      .arg(rows.money(4).toString())
                      .arg(rows.integer(5))
                      .arg(rows.integer(6));
    }
    rows.close();
    t.commit();
    // The query has no ORDER BY, so sorting makes the result independent of the server's row
    // order.
    result.sort();
    return result;
}

void refuseInspections(TestDatabase &db, int sysobj, const QDate &from)
{
    // The exception and trigger names are fixed, so allowInspections must run before this is
    // called again on the same database.
    db.exec("create exception E_ODMITNUTO 'Kontrola odmítnuta'");
    db.exec(QStringLiteral("create trigger T_ODMITNI for OPRAVY before insert as "
                           "begin if (new.SYSOBJ = %1 and new.DATUM >= '%2') then exception E_ODMITNUTO; end")
                .arg(sysobj)
                .arg(from.toString(Qt::ISODate)));
}

void allowInspections(TestDatabase &db)
{
    // The trigger is dropped first because it uses the exception.
    db.exec("drop trigger T_ODMITNI");
    db.exec("drop exception E_ODMITNUTO");
}

} // namespace fixture

std::optional<ursa::ChainStart> ScriptedPlanningHost::chooseChainStart(const ursa::PlannedSystem &system,
                                                                       const QDate &today)
{
    asked.append(system.key);
    askedToday.append(today);
    if (onAsked)
        onAsked(system);
    // With an empty queue the answer is nullopt, the same as a cancelled dialog.
    return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
}

void ScriptedPlanningHost::systemPlanned(const ursa::PlannedSystem &system, const ursa::SystemResult &result)
{
    // A system reported more than once keeps only its last result.
    outcomes.insert(system.key, result.outcome);
    rows.insert(system.key, result.rows);
    if (onSystemPlanned)
        onSystemPlanned(system);
}
