#pragma once

// Small registers with explicit keys and a customer tab over a session on the
// test database, for the tests of the customer register.

#include "app/mainservices.h"
#include "app/session.h"
#include "customers/customerstab.h"
#include "support/scriptedmessages.h"

#include <QList>
#include <QVariant>
#include <QtTest>
#include <memory>

class QTreeWidgetItem;
class TestDatabase;

namespace fixture {

// Zones 1 "P1", 2 "P2"; security degrees 1 "S1", 2 "S2"; object type 1 "RD" (0 exists);
// system types 1 "EZS", 2 "ezs", 3 "EPS"; monitoring firm 1 "Strážce PCO";
// catalogue systems (ALLOW_PCO, SUBSYS):
//   1 "Galaxy Flex" EZS (1, 0)    2 "Jablotron JA-100" EZS (1, 8)
//   3 "Esser IQ8" EPS (0, 0)      4 "Malá ústředna" ezs (1, 0)
//   5 "Dvojitá ústředna" EZS (1, 2)  6 "Jednodílná" EZS (1, 1)
void insertCodeLists(TestDatabase &db);

void insertCustomer(TestDatabase &db, int key, const QString &name, int enabled = 1, const QVariant &ico = QVariant());
void insertObject(TestDatabase &db, int key, int customer, const QString &name, int enabled = 1, int contract = 0);

struct System
{
    int key = 1;
    int object = 1;
    int system = 1;
    int planovat = 0;
    int disabled = 0;
    int master = 0;
    int pco = 0;
};
void insertSystem(TestDatabase &db, const System &system);

// An input of a record panel, the column it edits and a value as the input holds
// it: the text, "1" or "0" for a check box, the key for a picker; and the text the
// input shows for it when that differs (a price "2500" shows as "2 500,00").
struct FieldValue
{
    QString field;
    QString column;
    QString value;
    QString shown = {};

    QString shownText() const { return shown.isEmpty() ? value : shown; }
};
using FieldValues = QList<FieldValue>;

// A column's value as an input would hold it (dates "dd.mm.yyyy", prices in their
// shortest form, null as empty).
QString columnText(const QVariant &value);

} // namespace fixture

Q_DECLARE_METATYPE(fixture::FieldValues)

// Records what the tab asks of the main window.
class RecordingServices : public ursa::MainServices
{
public:
    struct Call
    {
        int kinds;
        int sides;
        bool operator==(const Call &) const = default;
    };
    void reloadFilterPickers(int kinds, int sides) override { calls.append({kinds, sides}); }
    QList<Call> calls;
};

// The tab as the main window starts it: customer panel shown, tree loaded in the
// session's transaction, start-up finished; shown offscreen. Level 1, or the read-only
// level 3.
class TabHarness
{
public:
    explicit TabHarness(TestDatabase &db, bool readOnly = false);
    ~TabHarness();

    template <class T>
    T *find(const QString &name) const
    {
        T *widget = tab->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }

    QTreeWidgetItem *node(int level, int key) const;
    // Clicks the node in the tree as a user would (it must be visible).
    void click(QTreeWidgetItem *node);
    void clickButton(const QString &name);
    // Replaces the text of a line edit as if typed.
    void setText(const QString &name, const QString &text);
    // Sets or reads any input of the panels in the form of fixture::FieldValue.
    void setValue(const QString &name, const QString &value);
    QString value(const QString &name) const;
    // Whether the user could change the input.
    bool isEditable(const QString &name) const;
    ursa::MainState &state() { return session.state(); }

    ScriptedMessages messages;
    ursa::Session session{messages};
    RecordingServices services;
    std::unique_ptr<ursa::CustomersTab> tab;
    int progressSteps = 0;
};

// The texts of the tree's nodes on one level below parent (null: the roots), in order.
QStringList childTexts(const ursa::CustomersTab &tab, QTreeWidgetItem *parent);
