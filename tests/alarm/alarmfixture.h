#pragma once

// Small alarm catalogues and installed systems for the alarm tests, all with explicit keys.

#include "app/session.h"
#include "support/childwidget.h"
#include "support/scriptedmessages.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <functional>

class QWidget;
class TestDatabase;

namespace alarmfixture {

// One workstation of the program: a session on the test database with scripted messages,
// logged in at the given access level.
struct Workstation
{
    ScriptedMessages messages;
    ursa::Session session{messages};
    explicit Workstation(TestDatabase &db, int accessLevel = 1);
};

// Runs the action once the next modal window is up; when the action leaves it open,
// it is closed as cancelled. A local timer: it never outlives the test.
class WhileModal
{
public:
    explicit WhileModal(std::function<void(QWidget *)> action);
    bool opened = false;

private:
    QTimer m_timer;
};

// Customer 1 with object 1; catalogue systems 1 "Galaxy" and 2 "Jablotron" of the system
// type "EZS"; installed systems 1 and 2 of the catalogue system 1.
void insertSystems(TestDatabase &db);

// Zone types 1 "Zpožděná", 2 "Okamžitá", 3 "Tísňová", 4 "Požární".
void insertZoneTypes(TestDatabase &db);
// An assignment of a zone type to a catalogue system.
void insertAssignment(TestDatabase &db, int key, int system, const QString &code, int type);
// A zone of an installed system: number and assignment.
void insertZone(TestDatabase &db, int key, int sysobj, int number, int assignment);
// An element placed in a zone.
void insertPlacement(TestDatabase &db, int key, int zone, int element, int count);

// The first column of every row of a query, as integers.
QList<int> integers(TestDatabase &db, const QString &sql, const QVariantList &values = {});

// Restarts the keys of the tables above the fixture's rows (new keys from 101).
void restartKeys(TestDatabase &db);

} // namespace alarmfixture
