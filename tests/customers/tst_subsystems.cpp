// Subsystems: the limit of a master, the wizard request of "Nový subsystém" for
// each choice, the dialog itself and the list "Přehled subsystémů".

#include "customers/customertreenodes.h"
#include "customers/formnovysubsystem.h"
#include "customers/formsubsystemy.h"
#include "customers/nodetag.h"
#include "customers/subsystems.h"
#include "customersfixture.h"
#include "data/memorytable.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>
#include <optional>

using namespace ursa;

namespace {

// Key of the master system placed under "Sklad" by insertRegister and used by most tests.
constexpr int Master = 10;

// Customers 1 "Alfa" (objects 1 "Sklad", 2 "Kancelář"), 2 "Beta" (object 3
// "Dílna"), 3 "Gama" (no objects). The master 10 (Jablotron, SUBSYS 8) stands
// in "Sklad".
void insertRegister(TestDatabase &db)
{
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa", 1, "11111111");
    fixture::insertCustomer(db, 2, "Beta", 1, "22222222");
    fixture::insertCustomer(db, 3, "Gama");
    // Beta's tax and address columns are what the dialog's five read-only fields show in
    // pickingACustomerShowsItAndItsObjects.
    db.exec("update ZAKAZNIC set DIC='CZ22222222', ADRESA1='Dlouhá 5', "
            "ADRESA2='Praha 1', ADRESA3='Česko'"
            " where MAININDEX=2");
    fixture::insertObject(db, 1, 1, "Sklad");
    fixture::insertObject(db, 2, 1, "Kancelář");
    fixture::insertObject(db, 3, 2, "Dílna");
    // The third value is catalogue system 2, whose limit rows in limit_data are labelled SUBSYS 8.
    fixture::insertSystem(db, {Master, 1, 2});
}

// "tag" of a node: "level:key", or "none".
QString tagText(const QTreeWidgetItem *node)
{
    if (!node)
        return QStringLiteral("none");
    // The level and key stored on the tree node by the tree's code.
    const NodeTag tag = nodeTag(node);
    return QStringLiteral("%1:%2").arg(tag.level).arg(tag.key);
}

// The whole request in one line, e.g. "start 2, writes S, customer 0:1, object
// 1:1, master 2:10, source none".
QString requestText(const CustomerWizardRequest &r)
{
    // The flags become letters in the fixed order C, O, S, so "COS" means all three records are
    // written.
    QString writes;
    if (r.writeCustomer)
        writes += QLatin1Char('C');
    if (r.writeObject)
        writes += QLatin1Char('O');
    if (r.writeSystem)
        writes += QLatin1Char('S');
    return QStringLiteral("start %1, writes %2, customer %3, object %4, master "
                          "%5, source %6")
        .arg(int(r.startPage))
        .arg(writes, tagText(r.customerNode), tagText(r.objectNode), tagText(r.masterNode),
             tagText(r.sourceObjectNode));
}

// Moves the picker to the item with the text with the arrow keys, as a user
// would.
void pick(QComboBox *picker, const QString &text)
{
    const int target = picker->findText(text);
    QVERIFY2(target >= 0, qPrintable(text));
    // Each key press moves one row toward the target. The step bound ends the loop if the index
    // stops moving, and the QCOMPARE below then fails.
    for (int step = 0; step < picker->count() && picker->currentIndex() != target; ++step)
        QTest::keyClick(picker, picker->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(picker->currentIndex(), target);
}

QStringList itemTexts(const QComboBox *picker)
{
    QStringList texts;
    for (int i = 0; i < picker->count(); ++i)
        texts << picker->itemText(i);
    return texts;
}

// The rows of a grid, cells joined by "|".
QStringList gridRows(const QTableView *grid)
{
    QStringList rows;
    const QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->data(model->index(row, column)).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The register in a customer tab with the master current, and the dialog "Nový
// subsystém" over its tree; the wizard records its request and answers as told.
struct DialogRun
{
    explicit DialogRun(bool wizardAnswer)
        : h((insertRegister(db), db))
        , dialog(h.session, h.tab->tree(), [this, wizardAnswer](const CustomerWizardRequest &request) {
            requests.append(requestText(request));
            return wizardAnswer;
        })
    {
        // The dialog is built over the tree while the master is made current only here.
        if (!h.tab->selectNode(LevelSystem, Master))
            qFatal("the master is not in the tree");
        dialog.show();
    }

    template <class T>
    T *find(const char *name) const
    {
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    // Clicks near the left edge: a radio button or check box answers only on its mark and text.
    void click(const char *name)
    {
        auto *button = find<QAbstractButton>(name);
        // Six pixels from the left lands on the mark of a radio button or check box.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // The declaration order is needed: db before h, and requests before dialog, whose callback
    // appends to it.
    TestDatabase db;
    TabHarness h;
    QStringList requests;
    TFormNovySubsystem dialog;
};

} // namespace

class TestSubsystems : public QObject
{
    Q_OBJECT

private slots:
    void limit_data();
    void limit();
    void wizardRequest_data();
    void wizardRequest();
    void dialogEnabling();
    void pickingACustomerShowsItAndItsObjects();
    void okOpensTheWizard_data();
    void okOpensTheWizard();
    void stornoOpensNothing();
    void list_data();
    void list();
    void listDoubleClickChoosesTheRow();
};

void TestSubsystems::limit_data()
{
    QTest::addColumn<int>("catalogueSystem");
    QTest::addColumn<int>("subsystems");
    QTest::addColumn<bool>("allowed");

    // The limit lets a master plus its subsystems reach SUBSYS parts. With SUBSYS 8, six existing
    // subsystems allow a seventh, but seven allow no more. With SUBSYS 2, only one subsystem is
    // allowed. SUBSYS 1 and SUBSYS 0 allow none.
    QTest::newRow("SUBSYS 2, none yet") << 5 << 0 << true;
    QTest::newRow("SUBSYS 2, one already") << 5 << 1 << false;
    QTest::newRow("SUBSYS 8, six") << 2 << 6 << true;
    QTest::newRow("SUBSYS 8, seven") << 2 << 7 << false;
    QTest::newRow("SUBSYS 1, not divisible") << 6 << 0 << false;
    QTest::newRow("SUBSYS 0, not divisible") << 1 << 0 << false;
}

void TestSubsystems::limit()
{
    QFETCH(int, catalogueSystem);
    QFETCH(int, subsystems);
    QFETCH(bool, allowed);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertObject(db, 1, 1, "Sklad");
    fixture::insertSystem(db, {Master, 1, catalogueSystem});
    for (int i = 0; i < subsystems; ++i)
        fixture::insertSystem(db, {100 + i, 1, catalogueSystem, 0, 0, Master});
    // Subsystems of another master never count.
    fixture::insertSystem(db, {20, 1, catalogueSystem});
    for (int i = 0; i < 8; ++i)
        fixture::insertSystem(db, {200 + i, 1, catalogueSystem, 0, 0, 20});
    TabHarness h(db);

    QCOMPARE(checkSubsystemLimit(h.session, Master), allowed);
    // The check leaves no transaction open on the session, whether or not it allows the subsystem.
    QVERIFY(!h.session.tMain().isActive());
    if (allowed) {
        QVERIFY(h.messages.shown().isEmpty());
        return;
    }
    QCOMPARE(h.messages.shown().size(), 1);
    const ScriptedMessages::Shown &shown = h.messages.shown().first();
    QCOMPARE(shown.kind, QStringLiteral("notice"));
    QCOMPARE(shown.text, QStringLiteral("Další subsystém již nelze přidat."));
    QCOMPARE(shown.title, QString());
    // The message is shown as a notice, yet with the error icon.
    QCOMPARE(shown.icon, Messages::Icon::Error);
}

void TestSubsystems::wizardRequest_data()
{
    QTest::addColumn<int>("currentLevel");
    QTest::addColumn<int>("currentKey");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("useExistingObject");
    QTest::addColumn<int>("chosenCustomer");
    QTest::addColumn<int>("chosenObject");
    QTest::addColumn<QString>("expected"); // the request, or the failure message

    const int other = int(SubsystemChoice::OtherCustomer);
    // The pickers count only for the last choice: the first three rows pass picks
    // that would fail.
    QTest::newRow("new customer, same object")
        << 2 << Master << int(SubsystemChoice::NewCustomerSameObject) << true << 99 << 99
        << "start 0, writes COS, customer none, object none, master 2:10, source "
           "1:1";
    QTest::newRow("same customer, new object")
        << 2 << Master << int(SubsystemChoice::SameCustomerNewObject) << true << 99 << 99
        << "start 1, writes OS, customer 0:1, object none, master 2:10, source "
           "1:1";
    QTest::newRow("same customer, same object")
        << 2 << Master << int(SubsystemChoice::SameCustomerSameObject) << true << 99 << 99
        << "start 2, writes S, customer 0:1, object 1:1, master 2:10, source "
           "none";
    // Object 3 belongs to Beta, so the existing object is used and only the system is written.
    QTest::newRow("other customer, its object") << 2 << Master << other << true << 2 << 3
                                                << "start 2, writes S, customer 0:2, object 1:3, master 2:10, source "
                                                   "none";
    QTest::newRow("other customer, new object") << 2 << Master << other << false << 2 << 3
                                                << "start 1, writes OS, customer 0:2, object none, master 2:10, source "
                                                   "1:1";
    QTest::newRow("other customer without objects, new object")
        << 2 << Master << other << false << 3 << -1
        << "start 1, writes OS, customer 0:3, object none, master 2:10, source "
           "1:1";

    // With the box checked, a customer that has no objects fails on the object.
    QTest::newRow("other customer without objects, box checked")
        << 2 << Master << other << true << 3 << -1 << "Chyba pri vyberu objektu.";
    // Object 1 belongs to Alfa, not to the chosen Beta.
    QTest::newRow("object of another customer")
        << 2 << Master << other << true << 2 << 1 << "Chyba pri vyberu objektu.";
    // A customer key missing from the tree fails on the customer before the object is considered.
    QTest::newRow("customer not in the tree")
        << 2 << Master << other << false << 99 << -1 << "Chyba pri vyberu zakaznika.";
    QTest::newRow("empty customer picker") << 2 << Master << other << true << -1 << -1 << "Chyba pri vyberu zakaznika.";
    // Without a current node, and with an object as the current node, there is no system to add
    // to.
    QTest::newRow("no current node") << -1 << 0 << int(SubsystemChoice::SameCustomerSameObject) << false << 1 << 1
                                     << "Neni oznacen system";
    QTest::newRow("an object is current")
        << 1 << 1 << int(SubsystemChoice::SameCustomerSameObject) << false << 1 << 1 << "Neni oznacen system";
}

void TestSubsystems::wizardRequest()
{
    QFETCH(int, currentLevel);
    QFETCH(int, currentKey);
    QFETCH(int, choice);
    QFETCH(bool, useExistingObject);
    QFETCH(int, chosenCustomer);
    QFETCH(int, chosenObject);
    QFETCH(QString, expected);

    TestDatabase db;
    insertRegister(db);
    TabHarness h(db);
    QTreeWidgetItem *current = currentLevel < 0 ? nullptr : h.node(currentLevel, currentKey);
    // Makes sure that a requested node really exists in the tree.
    QCOMPARE(current == nullptr, currentLevel < 0);

    const SubsystemWizardPlan plan = planSubsystemWizard(h.tab->tree(), current, SubsystemChoice(choice),
                                                         useExistingObject, chosenCustomer, chosenObject);
    // Each row expects either the request text or the failure text.
    QCOMPARE(plan.isValid() ? requestText(plan.request) : plan.failure, expected);
    if (plan.isValid())
        QVERIFY(plan.request.subsystemMode());
}

void TestSubsystems::dialogEnabling()
{
    DialogRun run(true);

    QCOMPARE(run.dialog.windowTitle(), QStringLiteral("Nový subsystém"));
    QCOMPARE(run.find<QRadioButton>("RadioButton1")->text(), QStringLiteral("Nový zákazník, použít stejný  objekt"));
    QCOMPARE(run.find<QRadioButton>("RadioButton3")->text(), QStringLiteral("Stejný zákazník, použít stejný objekt"));
    QCOMPARE(run.find<QRadioButton>("RadioButton4")->text(), QStringLiteral("Stejný zákazník, založit nový objekt"));
    QCOMPARE(run.find<QRadioButton>("RadioButton2")->text(), QStringLiteral("Vybrat jiného zákazníka"));
    QCOMPARE(run.find<QCheckBox>("CheckBox1")->text(), QStringLiteral("Použít i stávající objekt:"));
    QCOMPARE(run.find<QPushButton>("Button1")->text(), QStringLiteral("OK"));
    QCOMPARE(run.find<QPushButton>("Button2")->text(), QStringLiteral("Storno"));
    QVERIFY(run.find<QRadioButton>("RadioButton1")->isChecked());
    QCOMPARE(run.find<QComboBox>("ComboBox1")->maxVisibleItems(), 16);

    // All of these are enabled only with "Vybrat jiného zákazníka". The object picker ComboBox2
    // also needs CheckBox1 checked.
    const char *otherControls[] = {"ComboBox1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "CheckBox1"};
    auto expectEnabled = [&](bool others, bool objects) {
        for (const char *name : otherControls)
            QVERIFY2(run.find<QWidget>(name)->isEnabled() == others, name);
        QCOMPARE(run.find<QComboBox>("ComboBox2")->isEnabled(), objects);
    };
    expectEnabled(false, false);
    run.click("RadioButton2");
    expectEnabled(true, false);
    run.click("CheckBox1");
    expectEnabled(true, true);
    // The box stays checked while another choice is made. Going back to RadioButton2 then enables
    // the object picker again.
    run.click("RadioButton4");
    QCOMPARE(run.dialog.choice(), SubsystemChoice::SameCustomerNewObject);
    expectEnabled(false, false);
    run.click("RadioButton2");
    expectEnabled(true, true);
    run.click("CheckBox1");
    expectEnabled(true, false);
    run.click("RadioButton3");
    expectEnabled(false, false);
    // The five fields only show the picked customer's data, whatever the choice.
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
        QVERIFY2(run.find<QLineEdit>(name)->isReadOnly(), name);
}

void TestSubsystems::pickingACustomerShowsItAndItsObjects()
{
    DialogRun run(true);

    auto *customers = run.find<QComboBox>("ComboBox1");
    auto *objects = run.find<QComboBox>("ComboBox2");
    auto fields = [&] {
        QStringList texts;
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
            texts << run.find<QLineEdit>(name)->text();
        return texts;
    };
    QCOMPARE(itemTexts(customers), (QStringList{"Alfa", "Beta", "Gama"}));
    QCOMPARE(customers->currentText(), QStringLiteral("Alfa"));
    // Alfa's objects are listed by name, Kancelář before Sklad, not by key.
    QCOMPARE(itemTexts(objects), (QStringList{"Kancelář", "Sklad"}));
    // The first customer is selected, but its data show only once a customer is
    // picked.
    QCOMPARE(fields(), QStringList(5));

    run.click("RadioButton2");
    pick(customers, "Beta");
    QCOMPARE(fields(), (QStringList{"22222222", "CZ22222222", "Dlouhá 5", "Praha 1", "Česko"}));
    QCOMPARE(itemTexts(objects), QStringList{"Dílna"});
    // The object picker carries the object's key as item data; Dílna is object 3.
    QCOMPARE(objects->currentData().toInt(), 3);

    pick(customers, "Gama");
    // Gama has no IČO or address, so the fields are emptied, and it has no objects to list.
    QCOMPARE(fields(), QStringList(5));
    QCOMPARE(objects->count(), 0);

    pick(customers, "Alfa");
    QCOMPARE(fields().first(), QStringLiteral("11111111"));
    QCOMPARE(itemTexts(objects), (QStringList{"Kancelář", "Sklad"}));
    QVERIFY(run.h.messages.shown().isEmpty());
    QVERIFY(!run.h.session.tMain().isActive());
}

void TestSubsystems::okOpensTheWizard_data()
{
    QTest::addColumn<QString>("choice");   // objectName of the radio button
    QTest::addColumn<QString>("customer"); // picked with "Vybrat jiného zákazníka"
    QTest::addColumn<bool>("useExistingObject");
    QTest::addColumn<bool>("wizardAnswer");
    // The choice, customer and box columns drive the clicks, and the remaining columns are the
    // expected outcome.
    QTest::addColumn<QString>("request"); // empty: the wizard is not opened
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("result");

    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    // RadioButton1 is checked from the start; clicking it again keeps it.
    QTest::newRow("new customer, wizard writes")
        << "RadioButton1"
        << "" << false << true
        << "start 0, writes COS, customer none, object none, master 2:10, source "
           "1:1"
        << "" << accepted;
    QTest::newRow("same customer and object, wizard cancelled")
        << "RadioButton3"
        << "" << false << false << "start 2, writes S, customer 0:1, object 1:1, master 2:10, source none"
        << "" << rejected;
    QTest::newRow("other customer, its object")
        << "RadioButton2"
        << "Beta" << true << true << "start 2, writes S, customer 0:2, object 1:3, master 2:10, source none"
        << "" << accepted;
    QTest::newRow("other customer, new object") << "RadioButton2"
                                                << "Beta" << false << true
                                                << "start 1, writes OS, customer 0:2, object none, master 2:10, source "
                                                   "1:1"
                                                << "" << accepted;
    // The object check fails before the wizard is called, so no request is recorded and the dialog
    // is rejected.
    QTest::newRow("other customer without objects, box checked") << "RadioButton2"
                                                                 << "Gama" << true << true << ""
                                                                 << "Chyba pri vyberu objektu." << rejected;
}

void TestSubsystems::okOpensTheWizard()
{
    QFETCH(QString, choice);
    QFETCH(QString, customer);
    QFETCH(bool, useExistingObject);
    QFETCH(bool, wizardAnswer);
    QFETCH(QString, request);
    QFETCH(QString, notice);
    QFETCH(int, result);

    DialogRun run(wizardAnswer);

    // Choice first, then the customer, then the box, then OK: the pickers are enabled only after
    // the choice.
    run.click(qPrintable(choice));
    if (!customer.isEmpty())
        pick(run.find<QComboBox>("ComboBox1"), customer);
    if (useExistingObject)
        run.click("CheckBox1");
    run.click("Button1");

    QCOMPARE(run.requests, request.isEmpty() ? QStringList() : QStringList{request});
    QCOMPARE(run.dialog.result(), result);
    // OK hides the dialog in every outcome, even when the wizard is cancelled or the plan fails.
    QVERIFY(run.dialog.isHidden());
    if (notice.isEmpty()) {
        QVERIFY(run.h.messages.shown().isEmpty());
    } else {
        QCOMPARE(run.h.messages.shown().size(), 1);
        QCOMPARE(run.h.messages.shown().first().text, notice);
        QCOMPARE(run.h.messages.shown().first().icon, Messages::Icon::Error);
    }
}

void TestSubsystems::stornoOpensNothing()
{
    DialogRun cancelled(true);
    cancelled.click("Button2");
    QVERIFY(cancelled.requests.isEmpty());
    QCOMPARE(cancelled.dialog.result(), int(QDialog::Rejected));

    // An object as the current node: no master to add to.
    DialogRun noSystem(true);
    // The object becomes current after the dialog was built, so the dialog takes the current node
    // when OK is pressed.
    QVERIFY(noSystem.h.tab->selectNode(LevelObject, 1));
    noSystem.click("Button1");
    QVERIFY(noSystem.requests.isEmpty());
    QCOMPARE(noSystem.dialog.result(), int(QDialog::Rejected));
    QVERIFY(cancelled.h.messages.shown().isEmpty());
    QCOMPARE(noSystem.h.messages.texts(), QStringList{"Neni oznacen system"});
}

void TestSubsystems::list_data()
{
    QTest::addColumn<int>("sysobj");
    QTest::addColumn<QStringList>("rows");

    // The master first, though its code sorts last; then the subsystems by code.
    const QStringList family{"Alfa|Sklad|5", "Alfa|Kancelář|2", "Beta|Dílna|3"};
    QTest::newRow("opened on the master") << Master << family;
    QTest::newRow("opened on a subsystem") << 11 << family;
    // System 20 has no master and no code, so it is listed alone with an empty code.
    QTest::newRow("undivided system") << 20 << QStringList{"Alfa|Kancelář|"};
    // The master 40 was never inserted, so only subsystem 41 itself is listed.
    QTest::newRow("subsystem of a deleted master") << 41 << QStringList{"Beta|Dílna|9"};
    // An unknown key gives an empty grid and no message.
    QTest::newRow("missing key") << 999 << QStringList();
}

void TestSubsystems::list()
{
    QFETCH(int, sysobj);
    QFETCH(QStringList, rows);

    TestDatabase db;
    insertRegister(db);
    // Subsystems of the master 10, listed by their codes; another master 30 with
    // its subsystem; the subsystem 41 of a master that no longer exists.
    fixture::insertSystem(db, {11, 3, 2, 0, 0, Master});
    fixture::insertSystem(db, {12, 2, 2, 0, 0, Master});
    fixture::insertSystem(db, {20, 2, 1});
    fixture::insertSystem(db, {30, 3, 5});
    // Master 30 and its subsystem 31 must not turn up in the list of Master's family.
    fixture::insertSystem(db, {31, 1, 5, 0, 0, 30});
    fixture::insertSystem(db, {41, 3, 2, 0, 0, 40});
    const QList<QPair<int, QString>> codes{{Master, "5"}, {11, "3"}, {12, "2"}, {30, "1"}, {31, "2"}, {41, "9"}};
    for (const auto &[key, code] : codes)
        db.exec("update SYSOBJ set PCO_SUB_NR=? where MAININDEX=?", {code, key});
    TabHarness h(db);

    TFormSubsystemy form(h.session, sysobj);
    form.show();
    // The form reads its rows when it is built and leaves no transaction open.
    QVERIFY(!h.session.tMain().isActive());
    QVERIFY(h.messages.shown().isEmpty());
    QCOMPARE(form.windowTitle(), QStringLiteral("Přehled subsystémů"));

    auto *grid = form.findChild<QTableView *>("GridSubsystemy");
    QVERIFY(grid);
    QCOMPARE(gridRows(grid), rows);
    const QList<QPair<QString, int>> columns{{"Zákazník", 273}, {"Objekt", 273}, {"Subsystém", 80}};
    auto *table = qobject_cast<const MemoryTable *>(grid->model());
    QVERIFY(table);
    QCOMPARE(table->columns().size(), columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        QCOMPARE(grid->model()->headerData(i, Qt::Horizontal).toString(), columns.at(i).first);
        // The declared widths are minimums: the grid may draw a column wider, but not narrower.
        QCOMPARE(table->columns().at(i).width, columns.at(i).second);
        QVERIFY(grid->columnWidth(i) >= columns.at(i).second);
    }
    auto *hint = form.findChild<QLabel *>("LabelNapoveda");
    QVERIFY(hint);
    QCOMPARE(hint->text(), QStringLiteral("Dvojklikem na některý řádek se zobrazí odpovídající subsystém."));
    QVERIFY(hint->font().italic());
}

void TestSubsystems::listDoubleClickChoosesTheRow()
{
    TestDatabase db;
    insertRegister(db);
    fixture::insertSystem(db, {11, 3, 2, 0, 0, Master});
    db.exec("update SYSOBJ set PCO_SUB_NR='2' where MAININDEX=11");
    TabHarness h(db);

    TFormSubsystemy chosen(h.session, Master);
    chosen.show();
    auto *grid = chosen.findChild<QTableView *>("GridSubsystemy");
    // Master 10 has no subsystem code here, so its cell is empty. Row 1 is subsystem 11 on Beta's
    // Dílna.
    QCOMPARE(gridRows(grid), (QStringList{"Alfa|Sklad|", "Beta|Dílna|2"}));
    // Any cell of the row selects it; the centre of the object cell is used.
    const QPoint second = grid->visualRect(grid->model()->index(1, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(chosen.result(), int(QDialog::Accepted));
    // chosenKey is the system key of the double-clicked row.
    QCOMPARE(chosen.chosenKey(), 11);

    TFormSubsystemy closed(h.session, Master);
    closed.show();
    QTest::mouseClick(closed.findChild<QPushButton *>("ButtonZavrit"), Qt::LeftButton);
    QCOMPARE(closed.result(), int(QDialog::Rejected));
    // Closing leaves the chosen key at 0.
    QCOMPARE(closed.chosenKey(), 0);
    QVERIFY(h.messages.shown().isEmpty());
}

QTEST_MAIN(TestSubsystems)
#include "tst_subsystems.moc"
