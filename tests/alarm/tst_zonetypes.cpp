// Zone types on the settings page " Typy zón EZS " and their assignment to catalogue
// systems in TFormSysTypyEzs, each checked against the database.

#include "alarm/formsystypyezs.h"
#include "alarm/zonetypepage.h"
#include "alarm/zonetypes.h"
#include "alarmfixture.h"
#include "data/memorytable.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace ursa;
using alarmfixture::WhileModal;
using alarmfixture::Workstation;

namespace {

// Zone types 1-4 and 5 "Sabotážní" that no system offers. Galaxy (1): 11 "Z" Zpožděná,
// 12 "O" Okamžitá, 13 "X" Tísňová. Jablotron (2): 21 "D" Zpožděná, 22 "T" Tísňová,
// 23 "P" Požární. A zone of an installed Galaxy uses the assignment given (0: none).
void insertAssignments(TestDatabase &db, int usedByZone)
{
    alarmfixture::insertSystems(db);
    alarmfixture::insertZoneTypes(db);
    db.exec("insert into TYPYZONEZS (MAININDEX, NAZEV) values (5, 'Sabotážní')");
    alarmfixture::insertAssignment(db, 11, 1, "Z", 1);
    alarmfixture::insertAssignment(db, 12, 1, "O", 2);
    alarmfixture::insertAssignment(db, 13, 1, "X", 3);
    alarmfixture::insertAssignment(db, 21, 2, "D", 1);
    alarmfixture::insertAssignment(db, 22, 2, "T", 3);
    alarmfixture::insertAssignment(db, 23, 2, "P", 4);
    if (usedByZone)
        alarmfixture::insertZone(db, 1, 1, 1, usedByZone);
    alarmfixture::restartKeys(db);
}

// A system's stored assignments as "code:type key" by code; keys above 100 are new ("new").
QStringList stored(TestDatabase &db, int system)
{
    QStringList rows;
    auto &t = db.transaction();
    t.start();
    db::Statement s(t, "select KOD, NAZEV, MAININDEX from SYSTYPYZON where SYSTEM = ? order by KOD");
    s.bind(0, system);
    for (s.execute(); s.hasRow(); s.next())
        rows << QStringLiteral("%1:%2 %3")
                    .arg(s.text(0))
                    .arg(s.integer(1))
                    .arg(s.integer(2) > 100 ? QStringLiteral("new") : QString::number(s.integer(2)));
    s.close();
    t.commit();
    return rows;
}

// The dialog's list as "code:type name key", a temporary key (zero or less) as "tmp".
QStringList listed(const TFormSysTypyEzs &form)
{
    QStringList rows;
    for (const ZoneTypeAssignment &row : form.list().rows())
        rows << QStringLiteral("%1:%2 %3")
                    .arg(row.code, row.typeName)
                    .arg(row.key < 1 ? QStringLiteral("tmp") : QString::number(row.key));
    return rows;
}

QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class TestZoneTypes : public QObject
{
    Q_OBJECT

private slots:
    void codeDialogOffersFreeTypes_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("listAfter");
        QTest::addColumn<QStringList>("notices");

        QTest::newRow("new row") << 1 << "Button3" << QStringList{"Požární", "Sabotážní"} << "Požární"
                                 << QStringList{"N:Požární tmp", "O:Okamžitá 12", "X:Tísňová 13", "Z:Zpožděná 11"}
                                 << QStringList();
        QTest::newRow("edited row keeps its own type")
            << 1 << "Button4" << QStringList{"Okamžitá", "Požární", "Sabotážní"} << "Okamžitá"
            << QStringList{"N:Okamžitá 12", "X:Tísňová 13", "Z:Zpožděná 11"} << QStringList();
        // Jablotron gets the two types it lacks first, so that no type is left to offer.
        QTest::newRow("no type left: no row without a type")
            << 2 << "Button3" << QStringList() << ""
            << QStringList{"A:Okamžitá 101", "B:Sabotážní 102", "D:Zpožděná 21", "P:Požární 23", "T:Tísňová 22"}
            << QStringList{"Není vybrán typ zóny."};
    }

    // The code dialog offers the types the list does not hold yet (for an edited row, its own
    // type too, preselected); OK puts the chosen type in the list with the typed code.
    void codeDialogOffersFreeTypes()
    {
        QFETCH(int, system);
        QFETCH(QString, button);
        QFETCH(QStringList, offered);
        QFETCH(QString, selected);
        QFETCH(QStringList, listAfter);
        QFETCH(QStringList, notices);
        TestDatabase db;
        insertAssignments(db, 0);
        if (system == 2) {
            alarmfixture::insertAssignment(db, 101, 2, "A", 2);
            alarmfixture::insertAssignment(db, 102, 2, "B", 5);
        }
        Workstation w(db);
        TFormSysTypyEzs form(w.session, system, "Galaxy");
        QCOMPARE(form.windowTitle(), QStringLiteral("Typy zón EZS systému Galaxy"));

        WhileModal dialog([&](QWidget *d) {
            auto *cb = child<QComboBox>(d, "cb");
            QCOMPARE(comboTexts(cb), offered);
            QCOMPARE(cb->currentText(), selected);
            child<QLineEdit>(d, "Edit1")->setText("N");
            child<QPushButton>(d, "ButtonOK")->click();
        });
        child<QPushButton>(&form, qPrintable(button))->click();
        QVERIFY(dialog.opened);
        QCOMPARE(listed(form), listAfter);
        QCOMPARE(w.messages.texts(), notices);
        QVERIFY(!w.session.tMain().isActive());
    }

    // OK rewrites every listed saved row, deletes the system's rows no longer listed (but
    // not one that a zone uses), inserts the new ones; other systems stay as they were.
    void saveWritesTheList()
    {
        TestDatabase db;
        insertAssignments(db, 12);
        Workstation w(db);
        const QList<ZoneTypeAssignment> list = {
            {11, "Z2", "Požární", 4},
            {-1, "N", "Sabotážní", 5},
            {-2, "N", "Okamžitá", 2},
        };
        URSA_VERIFY_DB({
            db::TransactionScope scope(w.session.tMain());
            saveAssignments(w.session.tMain(), 1, list);
            scope.commit();
        });
        QCOMPARE(stored(db, 1), (QStringList{"N:2 new", "N:5 new", "O:2 12", "Z2:4 11"}));
        QCOMPARE(stored(db, 2), (QStringList{"D:1 21", "P:4 23", "T:3 22"}));
    }

    void copyFromAnotherSystem_data()
    {
        QTest::addColumn<int>("usedByZone");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QStringList>("listAfter");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("storedAfter");

        const QString kept = "Přiřazení typů, která používají zóny instalovaných systémů, zůstala zachována.";
        QTest::newRow("no zones: all copies are new")
            << 0 << true << QStringList{"D:Zpožděná tmp", "P:Požární tmp", "T:Tísňová tmp"} << QStringList()
            << QStringList{"D:1 new", "P:4 new", "T:3 new"};
        QTest::newRow("used type in the copy: the copy takes its key")
            << 11 << true << QStringList{"D:Zpožděná 11", "P:Požární tmp", "T:Tísňová tmp"} << QStringList{kept}
            << QStringList{"D:1 11", "P:4 new", "T:3 new"};
        QTest::newRow("used type not in the copy: kept as it is")
            << 12 << true << QStringList{"D:Zpožděná tmp", "O:Okamžitá 12", "P:Požární tmp", "T:Tísňová tmp"}
            << QStringList{kept} << QStringList{"D:1 new", "O:2 12", "P:4 new", "T:3 new"};
        QTest::newRow("nothing chosen: nothing copied")
            << 0 << false << QStringList{"O:Okamžitá 12", "X:Tísňová 13", "Z:Zpožděná 11"} << QStringList()
            << QStringList{"O:2 12", "X:3 13", "Z:1 11"};
    }

    // "Kopírovat z jiného" offers the other systems with assignments; the copy replaces the
    // list with temporary keys, so OK then deletes the old rows and inserts the copies,
    // except what zones use: no zone is ever left without its assignment.
    void copyFromAnotherSystem()
    {
        QFETCH(int, usedByZone);
        QFETCH(bool, choose);
        QFETCH(QStringList, listAfter);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, storedAfter);
        TestDatabase db;
        insertAssignments(db, usedByZone);
        db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP) values (3, 'Bez typů', 1)");
        Workstation w(db);
        TFormSysTypyEzs form(w.session, 1, "Galaxy");

        WhileModal chooser([&](QWidget *d) {
            auto *lb = child<QListWidget>(d, "lb");
            QCOMPARE(lb->count(), 1);
            QCOMPARE(lb->item(0)->text(), QStringLiteral("Jablotron"));
            if (choose)
                lb->setCurrentRow(0);
            child<QPushButton>(d, "ButtonOK")->click();
        });
        child<QPushButton>(&form, "Button6")->click();
        QVERIFY(chooser.opened);
        QCOMPARE(listed(form), listAfter);
        QCOMPARE(w.messages.texts(), notices);

        child<QPushButton>(&form, "Button1")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(stored(db, 1), storedAfter);
        QCOMPARE(stored(db, 2), (QStringList{"D:1 21", "P:4 23", "T:3 22"}));
        QCOMPARE(db.scalar("select count(*) from EZSTABLE where not exists "
                           "(select 1 from SYSTYPYZON where SYSTYPYZON.MAININDEX = EZSTABLE.TYP)")
                     .toInt(),
                 0);
    }

    void removeOnlyWhatIsUnused_data()
    {
        QTest::addColumn<bool>("onPage"); // the zone type page, else the assignment dialog of Galaxy
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("removed");

        QTest::newRow("type assigned to a system") << true << 4 << false;
        QTest::newRow("type assigned nowhere") << true << 5 << true;
        QTest::newRow("assignment used by a zone") << false << 12 << false;
        QTest::newRow("assignment no zone uses") << false << 13 << true;
    }

    // A zone type that a system offers, or an assignment that a zone uses, stays with its
    // notice; anything unused goes at once, from the list and from the database.
    void removeOnlyWhatIsUnused()
    {
        QFETCH(bool, onPage);
        QFETCH(int, key);
        QFETCH(bool, removed);
        TestDatabase db;
        insertAssignments(db, 12);
        Workstation w(db);
        ZoneTypePage page(w.session);
        TFormSysTypyEzs form(w.session, 1, "Galaxy");
        page.load();
        MemoryTable *list = onPage ? page.table() : form.table();
        QVERIFY(list->locate(key));
        w.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(onPage ? static_cast<QWidget *>(&page) : &form, onPage ? "Button60" : "Button5")->click();

        const QString question =
            onPage ? "Opravdu chcete odstranit tento typ EZS zóny?" : "Skutečně chcete zrušit toto přiřazení?";
        QStringList messages{question};
        if (!removed)
            messages << "Nelze odstranit typ zóny, který je používán.";
        QCOMPARE(w.messages.texts(), messages);
        const QString table = onPage ? "TYPYZONEZS" : "SYSTYPYZON";
        QCOMPARE(db.scalar("select count(*) from " + table + " where MAININDEX = ?", {key}).toInt(), removed ? 0 : 1);
        bool listedStill = false;
        for (int row = 0; row < list->size(); ++row)
            listedStill = listedStill || list->value(row, "MAININDEX").toInt() == key;
        QCOMPARE(listedStill, !removed);
        QVERIFY(!w.session.tMain().isActive());
    }
};

QTEST_MAIN(TestZoneTypes)
#include "tst_zonetypes.moc"
