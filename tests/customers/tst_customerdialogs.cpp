// The customer tab's hand-offs as a user meets them: "Hledat", "Přidat subsystém" and
// "Přiřazení subsystémů" open their windows, and what the user chooses there becomes
// the tree's current node.

#include "customers/customerdialogs.h"
#include "customers/customertreenodes.h"
#include "customers/formpruvodcezakaznikem.h"
#include "customersfixture.h"
#include "support/childwidget.h"
#include "support/testdatabase.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>

using namespace ursa;

namespace {

// Customer 1 "Bartoš" with object 1 "Dům": system 1 "Jablotron JA-100" (divisible, the
// master, code 01) and its subsystem 2; customer 2 "Zelenka" with object 2 "Chata"
// holding system 3. New keys start above 100.
void insertRegister(TestDatabase &db)
{
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Bartoš");
    fixture::insertCustomer(db, 2, "Zelenka");
    fixture::insertObject(db, 1, 1, "Dům");
    fixture::insertObject(db, 2, 2, "Chata");
    fixture::insertSystem(db, {1, 1, 2, 0, 0, 0, 1});
    fixture::insertSystem(db, {2, 1, 2, 0, 0, 1, 1});
    fixture::insertSystem(db, {3, 2, 1});
    db.exec("update SYSOBJ set PCO_NR = '77', PCO_SUB_NR = '01' where MAININDEX = 1");
    db.exec("update SYSOBJ set PCO_NR = '77', PCO_SUB_NR = '02' where MAININDEX = 2");
    db.exec("update OBJEKTY set ADRESA1 = 'Lipová 4' where MAININDEX = 2");
    for (const char *table : {"ZAKAZNIC", "OBJEKTY", "SYSOBJ"})
        db.exec(QStringLiteral("alter table %1 alter column MAININDEX restart with 100").arg(QLatin1String(table)));
}

// Runs the action once the next modal window is up.
void whenModal(QObject *context, std::function<void(QWidget *)> action)
{
    QTimer::singleShot(0, context, [action] {
        QWidget *window = QApplication::activeModalWidget();
        QVERIFY(window);
        action(window);
    });
}

} // namespace

class TestCustomerDialogs : public QObject
{
    Q_OBJECT

private slots:
    void searchJumpsToTheHit()
    {
        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        CustomerDialogs dialogs(h.session, h.services, h.tab.get());
        whenModal(this, [](QWidget *window) {
            child<QLineEdit>(window, "Edit4")->setText("lipová");
            child<QPushButton>(window, "Button1")->click();
            auto *hits = child<QListWidget>(window, "Memo1");
            QCOMPARE(hits->count(), 1);
            hits->setCurrentRow(0);
            QTest::keyClick(hits, Qt::Key_Return);
        });
        dialogs.search();
        QCOMPARE(nodeTag(h.tab->tree()->currentItem()), (NodeTag{LevelObject, 2}));
    }

    void subsystemListJumpsToTheChosenRow()
    {
        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        CustomerDialogs dialogs(h.session, h.services, h.tab.get());
        whenModal(this, [](QWidget *window) {
            auto *grid = window->findChild<QTableView *>();
            QVERIFY(grid);
            QCOMPARE(grid->model()->rowCount(), 2);
            emit grid->doubleClicked(grid->model()->index(1, 0));
        });
        dialogs.showSubsystems(1);
        QCOMPARE(nodeTag(h.tab->tree()->currentItem()), (NodeTag{LevelSystem, 2}));
    }

    // "Stejný zákazník, použít stejný objekt": the wizard starts on the system page as a
    // copy of the master, and the new subsystem hangs under the master's object.
    void addedSubsystemAppearsUnderTheObject()
    {
        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        CustomerDialogs dialogs(h.session, h.services, h.tab.get());
        h.click(h.node(LevelSystem, 1));
        whenModal(this, [this](QWidget *window) {
            child<QRadioButton>(window, "RadioButton3")->setChecked(true);
            whenModal(this, [](QWidget *wizard) {
                QVERIFY(qobject_cast<TFormPruvodceZakaznikem *>(wizard));
                QCOMPARE(child<QLineEdit>(wizard, "nsoPcoSubNr")->text(), QString("01"));
                child<QLineEdit>(wizard, "nsoPcoSubNr")->setText("03");
                child<QPushButton>(wizard, "bDokoncitS")->click();
            });
            child<QPushButton>(window, "Button1")->click();
        });
        dialogs.addSubsystem(1);
        QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
        QTreeWidgetItem *current = h.tab->tree()->currentItem();
        QCOMPARE(nodeTag(current), (NodeTag{LevelSystem, 101}));
        QCOMPARE(nodeTag(current->parent()), (NodeTag{LevelObject, 1}));
        QCOMPARE(db.scalar("select MASTERSYS || ',' || PCO_SUB_NR from SYSOBJ where MAININDEX = 101").toString(),
                 QString("1,03"));
    }

    // A catalogue system of two parts takes one subsystem: the second is refused.
    void subsystemLimitRefusesBeforeTheDialog()
    {
        TestDatabase db;
        insertRegister(db);
        db.exec("update SYSOBJ set SYSTEM = 5 where MAININDEX = 1");
        TabHarness h(db);
        CustomerDialogs dialogs(h.session, h.services, h.tab.get());
        dialogs.addSubsystem(1);
        QCOMPARE(h.messages.texts(), QStringList{"Další subsystém již nelze přidat."});
    }
};

QTEST_MAIN(TestCustomerDialogs)
#include "tst_customerdialogs.moc"
