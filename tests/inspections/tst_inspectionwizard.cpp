// The inspection wizard: choosing the system with and without a preselection, the
// checks of the last step, the rows it writes and the planned list's "Vložit kontrolu".

#include "data/dates.h"
#include "data/memorytable.h"
#include "inspections/formpruvodcekontrolou.h"
#include "inspections/inspectionlistpage.h"
#include "inspections/inspectionlisttab.h"
#include "planningfixture.h"
#include "platform/db/statement.h"
#include "support/childwidget.h"
#include "support/taborder.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace ursa;
using fixture::d;

namespace {

// Customer 1 "Novák a syn" (objects 1 "Sklad Brno", 2 "Kancelář Praha") and customer 2
// "Adam" with only an inactive object 3; systems 1 and 2 in object 1 (2 removed), 3 in
// object 2; customer 3 "Bez objektů".
void insertRegister(TestDatabase &db)
{
    fixture::insertRegister(db);
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (2, 'Adam', 1)");
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (3, 'Bez objektů', 1)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, ENABLED, TYP) values (3, 'Chata', 2, 0, 0)");
    fixture::insertSystem(db, {1, 1, 4, 2, "1500", 1, 1});
    // According to the comment above this function, this is system 2 of object 1, the removed one.
    // The "a removed system" preselection case depends on it.
    fixture::insertSystem(db, {2, 1, 4, 2, "1500", 1, 2, 1, 1});
    fixture::insertSystem(db, {3, 1, 4, 2, "1500", 2, 2});
    // Only system 1 gets a description; the preselection test expects it in memoPopisSystemu when
    // the wizard stands on that system.
    db.exec("update SYSOBJ set POPIS = 'ústředna v přízemí' where MAININDEX = 1");
    // What the lists join to.
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Brno', 'BR')");
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací', 'EZS')");
    // One zone and one system type for every object and system, so the lists' joins find each row.
    db.exec("update OBJEKTY set PASMO = 1");
    db.exec("update SYSTEMY set TYP = 1");
}

// Builds the wizard on the workstation's session. preselect is called before load, so the
// preselection is in place when load fills the first list. load's result is kept in loaded, and
// the form is shown so buttons and focus behave as on screen. A zero for customer, object or
// system means nothing is preselected at that level.
struct Wizard
{
    Wizard(fixture::Workstation &w, int customer = 0, int object = 0, int sysobj = 0)
        : form(w.session)
    {
        form.preselect(customer, object, sysobj);
        loaded = form.load();
        form.show();
    }
    template <class T>
    T *find(const char *name)
    {
        return child<T>(&form, name);
    }
    void click(const char *name) { find<QPushButton>(name)->click(); }
    // The key of the current row of a step's grid.
    int currentKey(const char *grid)
    {
        QTableView *view = find<QTableView>(grid);
        auto *list = qobject_cast<MemoryTable *>(view->model());
        // An empty grid gives 0. The preselection cases use that for a step whose list has no
        // rows, such as the objects of a customer whose only object is inactive.
        return list->isEmpty() ? 0 : list->current("MAININDEX").toInt();
    }
    // Clicks ">>" on the first three steps to reach step 3, the parameters. It works only if each
    // of those buttons is enabled, which holds when the preselection leads to an existing system.
    void goToParameters()
    {
        click("bNext1");
        click("bNext2");
        click("bNext3");
    }

    TFormPruvodceKontrolou form;
    bool loaded = false;
};

// The stored columns as the tests compare them: the keys and flags as ints, the dates as text from
// dateText, and the price and note as the database's text.
struct Row
{
    int sysobj, typ, pracovnik, autogener, kontCnt, hotovo;
    QString datum, datump, cena, pozn;
};

Row storedRow(TestDatabase &db, int key)
{
    auto &t = db.transaction();
    t.start();
    // CENA is cast to varchar, so the price is compared as the database writes it ("990.00") with
    // no conversion on the way.
    db::Statement q(t, "select SYSOBJ, TYP, PRACOVNIK, AUTOGENER, KONT_CNT, HOTOVO, DATUM, DATUMP, "
                       "cast(CENA as varchar(20)), POZN from OPRAVY where MAININDEX = ?");
    q.bind(0, key);
    q.execute();
    // If no row is found, a zeroed Row is returned, and the comparisons then fail on sysobj 0
    // rather than crashing.
    Row r{};
    if (q.hasRow())
        r = {q.integer(0), q.integer(1), q.integer(2),        q.integer(3),
             q.integer(4), q.integer(5), dateText(q.date(6)), q.isNull(7) ? QString() : dateText(q.date(7)),
             q.text(8),    q.text(9)};
    q.close();
    t.commit();
    return r;
}

} // namespace

// Drives the inspection wizard through its widgets by object name. The tests cover choosing the
// customer, object and system, the checks of the last step, the rows it writes, keeping the input
// after a refused insert, the Tab order of each step, and opening the wizard from the planned
// list.
class TestInspectionWizard : public QObject
{
    Q_OBJECT

private slots:
    // The lists stand on the preselected rows; a preselection that is not there is
    // dropped for the rest of the wizard.
    void preselection_data()
    {
        QTest::addColumn<QList<int>>("preselected"); // customer, object, system
        QTest::addColumn<QList<int>>("current");     // the rows each step stands on
        QTest::addColumn<QList<bool>>("forward");    // ">>" enabled on each step

        // With nothing preselected, the customer list stands on customer 2 ("Adam"). His only
        // object is inactive, so the object grid is empty, its ">>" is disabled, and the test
        // stops at that step.
        QTest::newRow("none: first rows")
            << QList<int>{0, 0, 0} << QList<int>{2, 0, 0} << QList<bool>{true, false, false};
        // Customer 1, object 2 and system 3 all exist and are active, so each step stands on the
        // preselected row and every ">>" is enabled.
        QTest::newRow("the system of object 2")
            << QList<int>{1, 2, 3} << QList<int>{1, 2, 3} << QList<bool>{true, true, true};
        // System 2 is removed, so the system list of object 1 holds only system 1 and stands on it
        // as its last row. The preselection differs from the rows reached, so the back-and-forward
        // check runs.
        QTest::newRow("a removed system: the last row")
            << QList<int>{1, 1, 2} << QList<int>{1, 1, 1} << QList<bool>{true, true, true};
        // The customer is found, but his object list is empty; as in the first case, the test ends
        // at the object step.
        QTest::newRow("a customer without active objects")
            << QList<int>{2, 0, 0} << QList<int>{2, 0, 0} << QList<bool>{true, false, false};
    }

    void preselection()
    {
        QFETCH(QList<int>, preselected);
        QFETCH(QList<int>, current);
        QFETCH(QList<bool>, forward);

        TestDatabase db;
        insertRegister(db);
        fixture::Workstation w(db);
        Wizard wizard(w, preselected[0], preselected[1], preselected[2]);
        QVERIFY(wizard.loaded);
        QCOMPARE(wizard.form.step(), 0);
        QVERIFY(!wizard.find<QPushButton>("bBack1")->isEnabled());
        QCOMPARE(wizard.currentKey("gridZakaznici"), current[0]);
        QCOMPARE(wizard.find<QPushButton>("bNext1")->isEnabled(), forward[0]);
        wizard.click("bNext1");
        QCOMPARE(wizard.currentKey("gridObjekty"), current[1]);
        QCOMPARE(wizard.find<QPushButton>("bNext2")->isEnabled(), forward[1]);
        // Without an enabled ">>" the system step cannot be reached. This is true of the first and
        // fourth cases, so the rest of the test runs only for the two cases with a system.
        if (!forward[1])
            return;
        wizard.click("bNext2");
        QCOMPARE(wizard.currentKey("gridSystemy"), current[2]);
        QCOMPARE(wizard.find<QPushButton>("bNext3")->isEnabled(), forward[2]);
        // Only system 1 has a description in the register.
        if (current[2] == 1)
            QCOMPARE(wizard.find<QPlainTextEdit>("memoPopisSystemu")->toPlainText(), QString("ústředna v přízemí"));
        // This runs only for the removed-system case, the one case that reaches the system step
        // with rows different from the preselection.
        if (current != preselected) {
            // Back at the start and forward again, the lists start on their first rows:
            // "Kancelář Praha" and its system.
            wizard.click("bBack3");
            // Two steps back reach the customer step, so the next ">>" clicks reload the object
            // and system lists without a preselection.
            wizard.click("bBack2");
            wizard.click("bNext1");
            wizard.click("bNext2");
            QCOMPARE(wizard.currentKey("gridObjekty"), 2);
            QCOMPARE(wizard.currentKey("gridSystemy"), 3);
        }
    }

    // The price rules: "0" and a decimal comma ("1500,5") are accepted. An empty price, a negative
    // one, "-0" and text that is not a number are all refused with the same message. Each broken
    // date has its own message. Every case sets only one wrong value, so the expected message is
    // the only one shown.
    void lastStepChecks_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("performed");
        QTest::addColumn<QString>("performedDate");
        QTest::addColumn<QString>("refusal"); // empty: written

        QTest::newRow("price 0") << "0"
                                 << "10.03.2026" << false << ""
                                 << "";
        QTest::newRow("decimal comma") << "1500,5"
                                       << "10.03.2026" << false << ""
                                       << "";
        QTest::newRow("empty price") << ""
                                     << "10.03.2026" << false << ""
                                     << "Cena za kontrolu je zadána špatně.";
        QTest::newRow("negative price") << "-100"
                                        << "10.03.2026" << false << ""
                                        << "Cena za kontrolu je zadána špatně.";
        // "-0" is numerically zero yet refused, so the check rejects the minus sign itself, not
        // just values below zero.
        QTest::newRow("price with a sign") << "-0"
                                           << "10.03.2026" << false << ""
                                           << "Cena za kontrolu je zadána špatně.";
        QTest::newRow("not a number") << "abc"
                                      << "10.03.2026" << false << ""
                                      << "Cena za kontrolu je zadána špatně.";
        QTest::newRow("no planned date") << "0"
                                         << "" << false << ""
                                         << "Datum plánované kontroly musí být vyplněno.";
        QTest::newRow("impossible planned date") << "0"
                                                 << "31.02.2026" << false << ""
                                                 << "Datum plánované kontroly je zadáno chybně.";
        QTest::newRow("incomplete performed date") << "0"
                                                   << "10.03.2026" << true << "12.03"
                                                   << "Datum provedení kontroly je zadáno chybně.";
        QTest::newRow("performed without its date") << "0"
                                                    << "10.03.2026" << true << ""
                                                    << "Provedená kontrola musí mít datum provedení.";
    }

    // Reaches the parameters with customer 1, object 1 and system 1 preselected, and first checks
    // the defaults: price "0" and today's date. The performed date is typed even in cases where
    // the box stays unticked, so only the tick decides whether it counts.
    void lastStepChecks()
    {
        QFETCH(QString, price);
        QFETCH(QString, date);
        QFETCH(bool, performed);
        QFETCH(QString, performedDate);
        QFETCH(QString, refusal);

        TestDatabase db;
        insertRegister(db);
        fixture::Workstation w(db);
        Wizard wizard(w, 1, 1, 1);
        wizard.goToParameters();
        QCOMPARE(wizard.form.step(), 3);
        QCOMPARE(wizard.find<QLineEdit>("edCena")->text(), QString("0"));
        QCOMPARE(wizard.find<QLineEdit>("edDatum")->text(), dateText(QDate::currentDate()));
        wizard.find<QLineEdit>("edCena")->setText(price);
        wizard.find<QLineEdit>("edDatum")->setText(date);
        wizard.find<QCheckBox>("cbProvedena")->setChecked(performed);
        wizard.find<QLineEdit>("edDatumProvedeni")->setText(performedDate);
        wizard.click("bDokoncit");
        const int rows = db.scalar("select count(*) from OPRAVY").toInt();
        if (refusal.isEmpty()) {
            QVERIFY2(w.messages.shown().isEmpty(), qPrintable(w.messages.texts().join('\n')));
            QCOMPARE(rows, 1);
            QCOMPARE(wizard.form.result(), int(QDialog::Accepted));
        } else {
            // Comparing against a one-element list also proves that exactly one message was shown.
            QCOMPARE(w.messages.texts(), QStringList{refusal});
            QCOMPARE(rows, 0);
            // A refusal keeps the wizard open on its last step, so the input can be corrected and
            // the wizard finished again.
            QCOMPARE(wizard.form.step(), 3);
            QVERIFY(wizard.form.isVisible());
        }
    }

    void writesPlannedAndPerformedRows_data()
    {
        QTest::addColumn<bool>("performed");
        QTest::newRow("planned") << false;
        QTest::newRow("performed") << true;
    }

    void writesPlannedAndPerformedRows()
    {
        QFETCH(bool, performed);
        TestDatabase db;
        insertRegister(db);
        // Technician 1 is added so that cbPracovnik offers "Dvořák" besides the default "neurčen".
        db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Dvořák', 1)");
        fixture::Workstation w(db);
        // Both reload flags are cleared first, so the checks at the end see which of the two lists
        // the wizard marked.
        w.session.state().plannedListReload = false;
        w.session.state().performedListReload = false;
        Wizard wizard(w, 1, 2, 3);
        wizard.find<QPlainTextEdit>("memoPoznamka")->setPlainText("klíč u souseda");
        wizard.goToParameters();
        auto *type = wizard.find<QComboBox>("cbTypKontroly");
        // Choosing "Oprava" is stored as TYP 1.
        type->setCurrentIndex(type->findText("Oprava"));
        auto *technician = wizard.find<QComboBox>("cbPracovnik");
        // The technician combo starts on "neurčen" before any choice is made.
        QCOMPARE(technician->currentText(), QString("neurčen"));
        technician->setCurrentIndex(technician->findText("Dvořák"));
        wizard.find<QLineEdit>("edDatum")->setText("20.03.2026");
        wizard.find<QLineEdit>("edCena")->setText("990");
        auto *done = wizard.find<QCheckBox>("cbProvedena");
        done->setChecked(performed);
        if (performed) {
            // Ticking cbProvedena fills the performed date with today's date, which the test then
            // overwrites.
            QCOMPARE(wizard.find<QLineEdit>("edDatumProvedeni")->text(), dateText(QDate::currentDate()));
            wizard.find<QLineEdit>("edDatumProvedeni")->setText("18.03.2026");
        }
        wizard.click("bDokoncit");
        QVERIFY2(w.messages.shown().isEmpty(), qPrintable(w.messages.texts().join('\n')));

        QVERIFY(wizard.form.resultKey() > 0);
        const Row r = storedRow(db, wizard.form.resultKey());
        QCOMPARE(r.sysobj, 3);
        QCOMPARE(r.typ, 1);
        QCOMPARE(r.pracovnik, 1);
        // A row written through the wizard is stored with AUTOGENER 0 and KONT_CNT 0.
        QCOMPARE(r.autogener, 0);
        QCOMPARE(r.kontCnt, 0);
        QCOMPARE(r.hotovo, performed ? 1 : 0);
        QCOMPARE(r.datum, QString("20.03.2026"));
        QCOMPARE(r.datump, performed ? QString("18.03.2026") : QString());
        // The price typed as "990" is stored with two decimals, "990.00".
        QCOMPARE(r.cena, QString("990.00"));
        QCOMPARE(r.pozn, QString("klíč u souseda"));
        // Only the list the new row belongs to is marked for reloading: the performed list for a
        // performed row, the planned list otherwise.
        QCOMPARE(w.session.state().performedListReload, performed);
        QCOMPARE(w.session.state().plannedListReload, !performed);
    }

    // An insert the server refuses is told, and the wizard stays on its last step with
    // everything typed, so that "Dokončit" can be tried again.
    void failedInsertKeepsTheInput()
    {
        TestDatabase db;
        insertRegister(db);
        // The fixture makes the database refuse the wizard's insert, so the first "Dokončit" fails
        // in the server rather than in the form's checks.
        fixture::refuseInspections(db, 3);
        fixture::Workstation w(db);
        w.session.state().plannedListReload = false;
        w.session.state().performedListReload = false;
        Wizard wizard(w, 1, 2, 3);
        wizard.goToParameters();
        wizard.find<QLineEdit>("edDatum")->setText("20.03.2026");
        wizard.find<QLineEdit>("edCena")->setText("990");
        wizard.find<QPlainTextEdit>("memoPoznamka")->setPlainText("klíč u souseda");
        wizard.click("bDokoncit");

        QCOMPARE(w.messages.shown().size(), 1);
        // The program's message comes first; the server's text can follow it.
        QVERIFY2(w.messages.texts().first().startsWith("Chyba pri pridavani do databaze"),
                 qPrintable(w.messages.texts().first()));
        QVERIFY(wizard.form.isVisible());
        QCOMPARE(wizard.form.step(), 3);
        // -1 is the result key after a failed insert, and a failed insert leaves the dialog
        // without an accepted result.
        QCOMPARE(wizard.form.resultKey(), -1);
        QCOMPARE(wizard.find<QLineEdit>("edDatum")->text(), QString("20.03.2026"));
        QCOMPARE(wizard.find<QLineEdit>("edCena")->text(), QString("990"));
        QCOMPARE(wizard.find<QPlainTextEdit>("memoPoznamka")->toPlainText(), QString("klíč u souseda"));
        // A failed insert marks no list for reloading.
        QVERIFY(!w.session.state().plannedListReload);
        QCOMPARE(db.scalar("select count(*) from OPRAVY").toInt(), 0);

        // With the refusal lifted, the same unchanged input is sent again.
        fixture::allowInspections(db);
        wizard.click("bDokoncit");
        QCOMPARE(wizard.form.result(), int(QDialog::Accepted));
        QVERIFY(wizard.form.resultKey() > 0);
        QCOMPARE(storedRow(db, wizard.form.resultKey()).pozn, QString("klíč u souseda"));
        // The second attempt succeeds, and the planned list is marked because cbProvedena was
        // never ticked.
        QVERIFY(w.session.state().plannedListReload);
    }

    // Tab goes through each step as it is laid out: the grid, what lies under it, the
    // buttons. A grid keeps Tab for itself (from cell to cell), so the walk starts after
    // the grid and ends when it comes round to it.
    void tabFollowsEachStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("order");

        QTest::newRow("customer") << 0 << QStringList{"bStorno1", "bNext1", "gridZakaznici"};
        QTest::newRow("object") << 1 << QStringList{"bStorno2", "bBack2", "bNext2", "gridObjekty"};
        // The system's description field is part of the Tab chain, between the grid and the
        // buttons.
        QTest::newRow("system") << 2 << QStringList{"memoPopisSystemu", "bStorno3", "bBack3", "bNext3", "gridSystemy"};
        // The test ticks cbProvedena before the walk, and edDatumProvedeni appears in the expected
        // chain between cbProvedena and bStorno4.
        QTest::newRow("parameters") << 3 << QStringList{"cbTypKontroly", "cbPracovnik", "edDatum",          "edCena",
                                                        "memoPoznamka",  "cbProvedena", "edDatumProvedeni", "bStorno4",
                                                        "bBack4",        "bDokoncit"};
    }

    void tabFollowsEachStep()
    {
        QFETCH(int, step);
        QFETCH(QStringList, order);

        TestDatabase db;
        insertRegister(db);
        fixture::Workstation w(db);
        Wizard wizard(w, 1, 2, 3);
        // The Tab walk needs a window that can take focus, so the test waits until the form is the
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&wizard.form));
        // The Next buttons of the earlier steps, clicked in turn to reach the step under test.
        static const char *const next[] = {"bNext1", "bNext2", "bNext3"};
        for (int i = 0; i < step; ++i)
            wizard.click(next[i]);
        QCOMPARE(wizard.form.step(), step);
        if (step == 3)
            wizard.find<QCheckBox>("cbProvedena")->click();
        // The walk starts at the first expected widget and ends back at the grid, which is the
        // last entry of each expected list.
        QCOMPARE(tabOrder(wizard.find<QWidget>(qPrintable(order.first()))), order);
    }

    // "Vložit kontrolu" under the planned list: preselects the current row's system and
    // shows the new row when the list was marked for reloading.
    void plannedListShowsTheNewInspection()
    {
        TestDatabase db;
        insertRegister(db);
        // One planned inspection on system 3, so the list has a current row whose system the
        // wizard preselects.
        fixture::insertInspection(db, 3, "05.01.2026 3 1 1");
        fixture::Workstation w(db);
        // The list as the program builds it, with its command buttons.
        const std::unique_ptr<InspectionListTab> page(createInspectionListTab(w.session, InspectionListMode::Planned));
        InspectionListTab &tab = *page;
        tab.ObnovitSeznamKontrol(0);
        QCOMPARE(tab.table()->size(), 1);

        // The click below does not return until the modal wizard closes. The timer is therefore
        // set first, and its lambda runs inside the wizard's event loop, where the wizard is the
        // active modal widget.
        QTimer::singleShot(0, this, [] {
            auto *wizard = qobject_cast<TFormPruvodceKontrolou *>(QApplication::activeModalWidget());
            QVERIFY(wizard);
            for (const char *next : {"bNext1", "bNext2", "bNext3"})
                wizard->findChild<QPushButton *>(next)->click();
            // Only the planned date is set; the price keeps its default "0", which lastStepChecks
            // shows the wizard accepts.
            wizard->findChild<QLineEdit *>("edDatum")->setText("01.02.2026");
            wizard->findChild<QPushButton *>("bDokoncit")->click();
        });
        tab.buttonBar()->findChild<QPushButton *>("ButtonVlozitKontrolu")->click();

        QVERIFY2(w.messages.shown().isEmpty(), qPrintable(w.messages.texts().join('\n')));
        // After the wizard closes, the list has been reloaded with the new row and stands on it:
        // system 3, the typed date, and AUTOGENER false because the row was written by hand.
        QCOMPARE(tab.table()->size(), 2);
        QCOMPARE(tab.table()->current("SYSOBJ").toInt(), 3);
        QCOMPARE(tab.table()->current("DATUM").toDate(), d("01.02.2026"));
        QCOMPARE(tab.table()->current("AUTOGENER").toBool(), false);
    }
};

// The wizard and the list are widgets, so this test needs a full application, unlike the GUI-less
// record test.
QTEST_MAIN(TestInspectionWizard)
#include "tst_inspectionwizard.moc"
