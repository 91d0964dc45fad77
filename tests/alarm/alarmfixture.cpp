/*
 * Provides the shared setup for the alarm tests. It opens a logged-in session on a test database,
 * acts on the next modal window, inserts catalogue rows under fixed keys, reads integer query
 * results and restarts the key sequences. The insert helpers run first and restartKeys last, so
 * rows the code under test adds without a key do not collide with the fixed ones.
 */
#include "alarmfixture.h"

#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QDialog>

namespace alarmfixture {

Workstation::Workstation(TestDatabase &db, int accessLevel)
{
    session.open({db.path(), {}, {}});
    session.state().accessLevel = accessLevel;
    // Levels 3 and 4 are read-only; for example, level 1 gives readOnly false and level 3 gives
    // true.
    session.state().readOnly = accessLevel == 3 || accessLevel == 4;
    session.state().startupFinished = true;
}

WhileModal::WhileModal(std::function<void(QWidget *)> action)
{
    // With a zero interval the single shot fires on the first event-loop pass, which comes from
    // inside the modal exec started by the test's click. If no modal window is up by then, nothing
    // runs and opened stays false.
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this, action] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            return;
        opened = true;
        action(window);
        // Rejecting a window the action left open ends its modal loop, so the click that opened it
        // returns.
        if (window->isVisible())
            qobject_cast<QDialog *>(window)->reject();
    });
    m_timer.start(0);
}

void insertSystems(TestDatabase &db)
{
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací systém', 'EZS')");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (1, 'Galaxy', 1, 1)");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (2, 'Jablotron', 1, 1)");
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (1, 'Novák', 1)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, ENABLED, TYP) values (1, 'Sklad', 1, 1, 0)");
    // Both installed systems link object 1 to catalogue system 1.
    for (int sysobj : {1, 2})
        db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, DISABLED, PLANOVAT) values (?, 1, 1, 0, 0)", {sysobj});
}

void insertZoneTypes(TestDatabase &db)
{
    const char *names[] = {"Zpožděná", "Okamžitá", "Tísňová", "Požární"};
    for (int i = 0; i < 4; ++i)
        db.exec("insert into TYPYZONEZS (MAININDEX, NAZEV) values (?, ?)", {i + 1, QString::fromUtf8(names[i])});
}

void insertAssignment(TestDatabase &db, int key, int system, const QString &code, int type)
{
    db.exec("insert into SYSTYPYZON (MAININDEX, SYSTEM, KOD, NAZEV) values (?, ?, ?, ?)", {key, system, code, type});
}

void insertZone(TestDatabase &db, int key, int sysobj, int number, int assignment)
{
    db.exec("insert into EZSTABLE (MAININDEX, SYSOBJ, NR, TYP) values (?, ?, ?, ?)", {key, sysobj, number, assignment});
}

void insertPlacement(TestDatabase &db, int key, int zone, int element, int count)
{
    db.exec("insert into EZSPRVKY (MAININDEX, ZONA, PRVEK, POCET) values (?, ?, ?, ?)", {key, zone, element, count});
}

QList<int> integers(TestDatabase &db, const QString &sql, const QVariantList &values)
{
    QList<int> result;
    // All rows are read inside one transaction of the database, committed once the statement is
    // closed.
    auto &t = db.transaction();
    t.start();
    ursa::db::Statement rows(t, sql);
    rows.bindAll(values);
    for (rows.execute(); rows.hasRow(); rows.next())
        result << rows.integer(0);
    rows.close();
    t.commit();
    return result;
}

void restartKeys(TestDatabase &db)
{
    // Without the restart, a keyless insert would draw keys from the start of the sequence and
    // collide with fixture keys such as 1 or 11.
    for (const char *table : {"GRPPRVKYEZS", "PRVKYEZS", "TYPYZONEZS", "SYSTYPYZON", "EZSTABLE", "EZSPRVKY", "EZSINFO"})
        db.exec(QStringLiteral("alter table %1 alter column MAININDEX restart with 100").arg(QLatin1String(table)));
}

} // namespace alarmfixture
