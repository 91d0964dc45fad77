// The zone table of an installed alarm system: TFormZonyEZS with its zone dialog, on a
// real database.

#include "alarm/formnovazonaezs.h"
#include "alarm/formpridatprvekdozony.h"
#include "alarm/formzonyezs.h"
#include "alarmfixture.h"
#include "data/memorytable.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace ursa;
using alarmfixture::WhileModal;
using alarmfixture::Workstation;

namespace {

// Installed systems 1 and 2 of Galaxy, which offers 11 "Z" Zpožděná and 12 "O" Okamžitá.
// Elements 10 "Alfa" and 11 "Beta" of group 1 "DET", 12 "Cizí" outside any group.
// Installed system 1 has the zones given (numbers), keys 1, 2, 3 ...
void insertZones(TestDatabase &db, const QList<int> &numbers)
{
    alarmfixture::insertSystems(db);
    alarmfixture::insertZoneTypes(db);
    alarmfixture::insertAssignment(db, 11, 1, "Z", 1);
    alarmfixture::insertAssignment(db, 12, 1, "O", 2);
    db.exec("insert into GRPPRVKYEZS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Detektory', 'DET')");
    db.exec("insert into PRVKYEZS (MAININDEX, \"GROUP\", NAZEV) values (10, 1, 'Alfa')");
    db.exec("insert into PRVKYEZS (MAININDEX, \"GROUP\", NAZEV) values (11, 1, 'Beta')");
    db.exec("insert into PRVKYEZS (MAININDEX, \"GROUP\", NAZEV) values (12, null, 'Cizí')");
    for (int i = 0; i < numbers.size(); ++i)
        alarmfixture::insertZone(db, i + 1, 1, numbers.at(i), 11);
    alarmfixture::restartKeys(db);
}

QStringList column(const MemoryTable *table, const char *field)
{
    QStringList values;
    for (int row = 0; row < table->size(); ++row)
        values << table->value(row, field).toString();
    return values;
}

QList<int> placementKeys(TestDatabase &db, int zone)
{
    return alarmfixture::integers(db, "select MAININDEX from EZSPRVKY where ZONA = ? order by MAININDEX", {zone});
}

// Whether the widget is a part of another input (the line of a combo box or date field,
// the header of a grid) rather than an input of its own.
bool isPartOfAnInput(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)
            || qobject_cast<const QAbstractScrollArea *>(parent))
            return true;
    }
    return false;
}

// Every input and button that the window shows lies inside it with at least its preferred
// size, and every grid shows all its columns without scrolling.
void checkEveryFieldVisible(QWidget *window, const QString &where)
{
    int checked = 0;
    for (QWidget *field : window->findChildren<QWidget *>()) {
        const bool input = qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field)
                           || qobject_cast<QAbstractSpinBox *>(field) || qobject_cast<QPushButton *>(field);
        const bool list = qobject_cast<QAbstractItemView *>(field) || qobject_cast<QPlainTextEdit *>(field);
        if (!(input || list) || !field->isVisible() || isPartOfAnInput(field, window))
            continue;
        ++checked;
        const QString name = where + ": " + field->metaObject()->className() + " " + field->objectName();
        const QRect shown(field->mapTo(window, QPoint(0, 0)), field->size());
        QVERIFY2(window->rect().contains(shown), qPrintable(name));
        const QSize wanted = input ? field->sizeHint() : field->minimumSizeHint();
        QVERIFY2(field->width() >= wanted.width() && field->height() >= wanted.height(), qPrintable(name));
        if (auto *grid = qobject_cast<QTableView *>(field))
            QVERIFY2(grid->horizontalHeader()->length() <= grid->viewport()->width(), qPrintable(name));
    }
    QVERIFY2(checked > 0, qPrintable(where));
}

// Shows each page of the window's tab widget in turn and checks it.
void checkEveryPage(QWidget *window, const QString &name)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *pages = window->findChild<QTabWidget *>();
    for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
        if (pages)
            pages->setCurrentIndex(page);
        checkEveryFieldVisible(window, pages ? name + " / " + pages->tabText(page) : name);
    }
}

} // namespace

class TestZones : public QObject
{
    Q_OBJECT

private slots:
    void proposal_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("no zones") << QList<int>() << "1";
        QTest::newRow("1, 2 and 7") << QList<int>{1, 2, 7} << "8";
    }

    // "Nová" proposes the highest number of the list plus one.
    void proposal()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QString, proposed);
        TestDatabase db;
        insertZones(db, numbers);
        Workstation w(db);
        TFormZonyEZS window(w.session, 1, "Galaxy");
        QCOMPARE(window.windowTitle(), QStringLiteral("Zóny EZS (systém Galaxy)"));
        WhileModal dialog([&](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Nová zóna EZS (systém Galaxy)"));
            QCOMPARE(child<QLineEdit>(d, "Edit1")->text(), proposed);
        });
        child<QPushButton>(&window, "Button1")->click();
        QVERIFY(dialog.opened);
        QCOMPARE(db.scalar("select count(*) from EZSTABLE").toInt(), numbers.size());
    }

    void zoneNumberAndType_data()
    {
        QTest::addColumn<int>("ownNumber"); // 0: a new zone
        QTest::addColumn<int>("catalogueSystem");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice"); // empty: accepted

        const QString range = "Číslo zóny musí být v rozsahu 1 až 16383.";
        const QString used = "Zóna s tímto číslem je již použita. Zadejte jiné číslo zóny.";
        QTest::newRow("number of another zone") << 0 << 1 << "2" << used;
        QTest::newRow("free number") << 0 << 1 << "5"
                                     << "";
        QTest::newRow("own number kept on edit") << 2 << 1 << "2"
                                                 << "";
        QTest::newRow("edit to another zone's number") << 2 << 1 << "7" << used;
        QTest::newRow("0") << 0 << 1 << "0" << range;
        QTest::newRow("16384") << 0 << 1 << "16384" << range;
        QTest::newRow("16383") << 0 << 1 << "16383"
                               << "";
        QTest::newRow("empty") << 0 << 1 << "" << range;
        QTest::newRow("system without zone types") << 0 << 2 << "5"
                                                   << "Chybné nastavení typu zóny.";
    }

    // OK of the zone dialog against the numbers of the list 1, 2, 7 and the system's types.
    void zoneNumberAndType()
    {
        QFETCH(int, ownNumber);
        QFETCH(int, catalogueSystem);
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        TestDatabase db;
        insertZones(db, {1, 2, 7});
        Workstation w(db);
        TFormZonyEZS window(w.session, 1, "Galaxy");
        ZoneDialogSetup setup;
        setup.editing = ownNumber > 0;
        setup.zoneKey = ownNumber;
        setup.number = ownNumber > 0 ? ownNumber : window.usedNumbers().proposal();
        setup.assignment = 11;
        setup.catalogueSystem = catalogueSystem;
        TFormNovaZonaEZS dialog(w.session, setup, window.usedNumbers());
        QCOMPARE(child<QLineEdit>(&dialog, "Edit1")->text(), QString::number(setup.number));
        child<QLineEdit>(&dialog, "Edit1")->setText(typed);
        child<QPushButton>(&dialog, "ButtonOK")->click();
        QCOMPARE(dialog.result(), notice.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(w.messages.texts(), notice.isEmpty() ? QStringList() : QStringList{notice});
    }

    // The first zone of a system also makes its EZSINFO row with the date on show; later
    // zones leave that row alone.
    void firstZoneCreatesNotesRow()
    {
        TestDatabase db;
        insertZones(db, {});
        Workstation w(db);
        TFormZonyEZS window(w.session, 1, "Galaxy");
        child<QDateEdit>(&window, "DateTimePicker1")->setDate(QDate(2024, 3, 15));
        for (const char *number : {"3", "1"}) {
            WhileModal dialog([number](QWidget *d) {
                child<QLineEdit>(d, "Edit1")->setText(number);
                child<QLineEdit>(d, "Edit4")->setText("Vstup");
                child<QPushButton>(d, "ButtonOK")->click();
            });
            child<QPushButton>(&window, "Button1")->click();
            QVERIFY(dialog.opened);
            QCOMPARE(db.scalar("select count(*) from EZSINFO where SYSOBJ = 1").toInt(), 1);
            QCOMPARE(db.scalar("select STAVKEDNI from EZSINFO where SYSOBJ = 1").toDate(), QDate(2024, 3, 15));
            QCOMPARE(window.zones()->current("ZONA").toString(), QString(number));
        }
        QCOMPARE(column(window.zones(), "ZONA"), (QStringList{"1", "3"}));
        QCOMPARE(column(window.zones(), "TYPTXT"), (QStringList{"O", "O"}));
        QCOMPARE(db.scalar("select count(*) from EZSINFO").toInt(), 1);
        QVERIFY(w.messages.shown().isEmpty());
    }

    void removedPlacementsAreDeleted_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QList<int>>("keysLeft");
        QTest::newRow("all") << 2 << QList<int>();
        QTest::newRow("the first") << 1 << QList<int>{2};
    }

    // Placements taken out in the zone dialog are deleted when the zone is saved.
    void removedPlacementsAreDeleted()
    {
        QFETCH(int, removed);
        QFETCH(QList<int>, keysLeft);
        TestDatabase db;
        insertZones(db, {4});
        alarmfixture::insertPlacement(db, 1, 1, 10, 2);
        alarmfixture::insertPlacement(db, 2, 1, 11, 1);
        Workstation w(db);
        TFormZonyEZS window(w.session, 1, "Galaxy");
        WhileModal dialog([removed](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Editace zóny EZS (systém Galaxy)"));
            auto *tabPrvky = qobject_cast<TFormNovaZonaEZS *>(d)->placements();
            QCOMPARE(column(tabPrvky, "NAZEV"), (QStringList{"Alfa", "Beta"}));
            for (int i = 0; i < removed; ++i)
                child<QPushButton>(d, "Button5")->click();
            child<QPushButton>(d, "ButtonOK")->click();
        });
        child<QPushButton>(&window, "Button3")->click();
        QVERIFY(dialog.opened);
        QCOMPARE(placementKeys(db, 1), keysLeft);
        QCOMPARE(window.zones()->current("PRVEK").toString(), keysLeft.isEmpty() ? QString() : QString("1x Beta"));
        QVERIFY(w.messages.shown().isEmpty());
    }

    // The zones window, the zone dialog and the element picker open at a size that shows
    // every field and every column of their grids, whichever page is on top.
    void windowsShowEveryField()
    {
        TestDatabase db;
        insertZones(db, {1, 2, 7});
        alarmfixture::insertPlacement(db, 1, 1, 10, 2);
        alarmfixture::insertPlacement(db, 2, 1, 11, 1);
        Workstation w(db);
        TFormZonyEZS window(w.session, 1, "Galaxy");
        checkEveryPage(&window, "zones window");
        ZoneDialogSetup setup;
        setup.editing = true;
        setup.zoneKey = 1;
        setup.number = 1;
        setup.assignment = 11;
        setup.catalogueSystem = 1;
        setup.systemName = "Galaxy";
        TFormNovaZonaEZS dialog(w.session, setup, window.usedNumbers(), &window);
        checkEveryPage(&dialog, "zone dialog");
        TFormPridatPrvekDoZony picker(w.session, 10, 2, &dialog);
        checkEveryPage(&picker, "element picker");
        QVERIFY(w.messages.shown().isEmpty());
    }

    // A double-click on a zone opens it for editing, as "Upravit" does; read-only levels
    // open nothing.
    void doubleClickOpensTheZone_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("opens");
        QTest::newRow("level 1") << 1 << true;
        QTest::newRow("level 3") << 3 << false;
    }

    void doubleClickOpensTheZone()
    {
        QFETCH(int, level);
        QFETCH(bool, opens);
        TestDatabase db;
        insertZones(db, {1, 2, 7});
        Workstation w(db, level);
        TFormZonyEZS window(w.session, 1, "Galaxy");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *grid = child<QTableView>(&window, "RxDBGrid1");
        const QPoint second = grid->visualRect(grid->model()->index(1, 0)).center();
        QString caption;
        int number = 0;
        WhileModal dialog([&](QWidget *d) {
            caption = d->windowTitle();
            number = child<QLineEdit>(d, "Edit1")->text().toInt();
        });
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(dialog.opened, opens);
        if (opens) {
            QCOMPARE(caption, QStringLiteral("Editace zóny EZS (systém Galaxy)"));
            QCOMPARE(number, 2);
        }
    }

    // The picker takes a count from 1 to 9999; anything else is refused with a notice and
    // the picker stays open.
    void elementCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice"); // empty: accepted
        const QString range = "Počet prvků musí být v rozsahu 1 až 9999.";
        QTest::newRow("1") << "1"
                           << "";
        QTest::newRow("9999") << "9999"
                              << "";
        QTest::newRow("empty") << ""
                               << "Není zadán počet prvků.";
        QTest::newRow("0") << "0" << range;
        QTest::newRow("10000") << "10000" << range;
        QTest::newRow("beyond a whole number") << "99999999999" << range;
        QTest::newRow("pasted text") << "7a" << range;
    }

    void elementCount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        TestDatabase db;
        insertZones(db, {1});
        Workstation w(db);
        TFormPridatPrvekDoZony picker(w.session, 10, 2);
        QCOMPARE(picker.element(), 10);
        child<QLineEdit>(&picker, "Edit1")->setText(typed);
        child<QPushButton>(&picker, "ButtonOK")->click();
        QCOMPARE(w.messages.texts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(picker.result(), notice.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (notice.isEmpty())
            QCOMPARE(picker.count(), typed.toInt());
    }

    // A zone lists its placements as "count x name" in the order they were made; an element
    // outside any group is left out.
    void elementSummary()
    {
        TestDatabase db;
        insertZones(db, {1, 2});
        alarmfixture::insertPlacement(db, 1, 1, 10, 2);
        alarmfixture::insertPlacement(db, 2, 1, 12, 5);
        alarmfixture::insertPlacement(db, 3, 1, 11, 1);
        alarmfixture::insertPlacement(db, 4, 2, 12, 3);
        Workstation w(db);
        TFormZonyEZS window(w.session, 1, "Galaxy");
        QCOMPARE(column(window.zones(), "PRVEK"), (QStringList{"2x Alfa, 1x Beta", ""}));
        QCOMPARE(child<QLineEdit>(&window, "DBEditPrvky")->text(), QStringLiteral("2x Alfa, 1x Beta"));
        // A summary longer than its field shows its beginning.
        QCOMPARE(child<QLineEdit>(&window, "DBEditPrvky")->cursorPosition(), 0);
        window.zones()->setCurrentRow(1);
        QCOMPARE(child<QLineEdit>(&window, "DBEditPrvky")->text(), QString());
    }
};

QTEST_MAIN(TestZones)
#include "tst_zones.moc"
