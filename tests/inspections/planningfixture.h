#pragma once

// Small registers for the planning tests: one customer with two objects, catalogue
// systems, installed systems and inspection rows, all with explicit keys.

#include "app/session.h"
#include "inspections/planning.h"
#include "support/childwidget.h"
#include "support/scriptedmessages.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>
#include <functional>

class TestDatabase;

namespace fixture {

// A date written "dd.mm.yyyy".
QDate d(const char *text);

// One workstation of the program: a session on the test database with scripted messages.
struct Workstation
{
    ScriptedMessages messages;
    ursa::Session session{messages};
    explicit Workstation(TestDatabase &db);
};

// Customer 1 "Novák a syn" with objects 1 "Sklad Brno" and 2 "Kancelář Praha", catalogue
// systems 1 "Galaxy 48" and 2 "Jablotron 100", inspection type 1 "Oprava".
void insertRegister(TestDatabase &db);

struct System
{
    int key = 1;
    int perKontrol = 1;
    int perRevizi = 4;
    int jednotky = 2;
    QString cena = QStringLiteral("1500");
    int objekt = 1;
    int system = 1;
    int planovat = 1;
    int disabled = 0;
};
void insertSystem(TestDatabase &db, const System &system);

// An existing inspection: "dd.mm.yyyy typ kont_cnt autogener" (for example "05.01.2026 3 1 1").
void insertInspection(TestDatabase &db, int sysobj, const QString &row);

void setPlanning(TestDatabase &db, const QDate &planDo, int dopredu);
QDate planDo(TestDatabase &db);

// The system's rows as "dd.mm.yyyy typ kont_cnt", by date and key; with newOnly only the
// rows the program inserted (the fixture's own rows have keys from 9001).
QStringList chain(TestDatabase &db, int sysobj, bool newOnly = false);
// Every OPRAVY row as "sysobj dd.mm.yyyy typ kont_cnt cena autogener hotovo", sorted.
QStringList allRows(TestDatabase &db);

// The server refuses new inspections of the system dated on or after the date (a trigger
// raising the exception E_ODMITNUTO), until allowInspections() drops the trigger.
void refuseInspections(TestDatabase &db, int sysobj, const QDate &from = QDate(1900, 1, 1));
void allowInspections(TestDatabase &db);

} // namespace fixture

// A planning front end that answers the start dialog from a script and records which
// systems asked. Without a queued answer the dialog counts as cancelled.
class ScriptedPlanningHost : public ursa::PlanningHost
{
public:
    void answerNext(const std::optional<ursa::ChainStart> &answer) { m_answers.append(answer); }

    std::optional<ursa::ChainStart> chooseChainStart(const ursa::PlannedSystem &system, const QDate &today) override;
    void runStarted(int systemCount) override { started = systemCount; }
    void systemPlanned(const ursa::PlannedSystem &system, const ursa::SystemResult &result) override;
    void runFinished(bool completed) override { finished.append(completed); }

    QList<int> asked;
    QList<QDate> askedToday;
    int started = -1;
    QList<bool> finished; // runFinished's "completed", one per call
    QMap<int, ursa::SystemResult::Outcome> outcomes;
    QMap<int, QList<ursa::GeneratedInspection>> rows; // the rows of each system's result
    std::function<void(const ursa::PlannedSystem &)> onSystemPlanned;
    std::function<void(const ursa::PlannedSystem &)> onAsked; // before the answer is given

private:
    QList<std::optional<ursa::ChainStart>> m_answers;
};
