#pragma once

// A main window on a test database with small code lists, logged in and showing one
// page of its settings tab, for the tests of the code-list pages.

#include "shell/mainwindowfixture.h"

#include <QList>
#include <QtTest>
#include <functional>

class QComboBox;

namespace ursa {
class CodeListPage;
}

namespace fixture {

// Zones 1 "P1" (used by 3 objects), 2 "P2"; system types 1 "EZS" (used by catalogue
// systems 1 and 2), 2 "EPS", 3 "ezs" (used by 3 and 4); technicians 1 "Novák" (named on
// an inspection), 2 "Dvořák" (inactive); object types 1 "RD" (used by 5 objects), 2 "BYT"
// (0 exists); security degrees 1 "S1" (used by 4 objects), 2 "S2"; catalogue systems
// 1 "Galaxy" EZS (installed as systems 1-3), 2 "Flex" EZS, 3 "Tlačítko" ezs, 4 "Hlásič" ezs;
// firms 1 "Strážce" (used by installed systems 1-3), 2 "Hlídač". New keys start above 100.
void insertCodeLists(TestDatabase &db);

// Every column of a stored row (empty when there is none), to see whether it changed.
QVariantList storedRow(TestDatabase &db, const QString &table, int key);

// The first column of every row of a query, as text.
QStringList texts(TestDatabase &db, const QString &sql);

// The keys a picker offers, in order.
QList<int> pickerKeys(const QComboBox *picker);

// Runs the action once the next modal window is up.
void whenModal(QObject *context, std::function<void(QWidget *)> action);

} // namespace fixture

// The window logged in as the user, on the settings tab.
struct SettingsFixture : MainWindowFixture
{
    SettingsFixture();
    bool start(const QString &user);
    // Selects the node of the settings tree and returns the page it shows.
    ursa::CodeListPage *open(const QString &node);
    // Makes the row with the key current, as a click in the grid does.
    static void select(ursa::CodeListPage *page, int key);
};
