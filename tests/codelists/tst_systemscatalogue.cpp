// " Systémy ": what SUBSYS an entry gets from the page and from "Nový systém", and an
// entry installed anywhere cannot be deleted.

#include "app/settingspage.h"
#include "codelistsfixture.h"
#include "data/memorytable.h"
#include "support/childwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ursa;
using fixture::pickerKeys;
using fixture::whenModal;

namespace {

struct SubsystemInputs
{
    const char *pco;
    const char *divisible;
    const char *maximum;
};
// The object names of the three inputs that decide PCO connection, division and maximum, once for
// the page and once for the "Nový systém" dialog, so that chooseSixteen can fill either window the
// same way.
constexpr SubsystemInputs pageInputs{"sysPco", "sysDelit", "sysMaxSub"};
constexpr SubsystemInputs dialogInputs{"CheckBox2", "CheckBox3", "ComboBox2"};

// Ticks both boxes and chooses 16, then leaves "Lze připojit na PCO" as asked.
void chooseSixteen(QWidget *window, const SubsystemInputs &inputs, bool pcoAtEnd)
{
    // PCO is ticked before the other two inputs are set and only then put to pcoAtEnd. With
    // pcoAtEnd false, division stays ticked and the maximum still shows 16 while PCO is off, which
    // is the case that must be stored as 0.
    auto *pco = child<QCheckBox>(window, inputs.pco);
    pco->setChecked(true);
    child<QCheckBox>(window, inputs.divisible)->setChecked(true);
    child<QComboBox>(window, inputs.maximum)->setCurrentText("16");
    pco->setChecked(pcoAtEnd);
}

} // namespace

class TestSystemsCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Each row crosses the window (page or dialog) with the final PCO state. stored is the
    // ALLOW_PCO and SUBSYS pair joined by the query, so choosing 16 and then unticking PCO must
    // give "0/0", not "0/16".
    void subsystemsOnlyWithPco_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("pcoAtEnd");
        QTest::addColumn<QString>("stored"); // ALLOW_PCO/SUBSYS
        QTest::newRow("page, PCO unticked") << false << false << "0/0";
        QTest::newRow("page, PCO and division") << false << true << "1/16";
        QTest::newRow("new system, PCO unticked") << true << false << "0/0";
        QTest::newRow("new system, PCO and division") << true << true << "1/16";
    }

    // An entry that cannot be connected to a monitoring station is stored with SUBSYS 0,
    // whatever the maximum field still shows.
    void subsystemsOnlyWithPco()
    {
        QFETCH(bool, dialog);
        QFETCH(bool, pcoAtEnd);
        QFETCH(QString, stored);
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open("Systémy");
        // The page edits existing entry 1. In the dialog case the key is replaced by the new
        // entry's key.
        int key = 1;
        if (dialog) {
            // The action is registered before the click because the dialog is modal and the click
            // returns only after the dialog closes.
            whenModal(this, [pcoAtEnd](QWidget *window) {
                child<QLineEdit>(window, "Edit1")->setText("Nová ústředna");
                chooseSixteen(window, dialogInputs, pcoAtEnd);
                child<QPushButton>(window, "ButtonOK")->click();
            });
            child<QPushButton>(page, "Button14")->click();
            // The new entry is left current in the page's table, so its key is read from there.
            // The check requires it to be above 100.
            key = page->table()->current("MAININDEX").toInt();
            QVERIFY(key > 100);
        } else {
            SettingsFixture::select(page, key);
            chooseSixteen(page, pageInputs, pcoAtEnd);
            child<QPushButton>(page, "Button16")->click();
        }
        // There must be no message of any kind. On failure the shown texts are printed.
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(f.db.scalar("select ALLOW_PCO || '/' || SUBSYS from SYSTEMY where MAININDEX = ?", {key}).toString(),
                 stored);
        // The page's in-memory row must agree with the database. For "1/16", section('/', 1) gives
        // "16", compared as 16.
        QCOMPARE(page->table()->current("SUBSYS").toInt(), stored.section('/', 1).toInt());
    }

    // With "Lze dělit na subsystémy" ticked the page's maximum must be a whole number from
    // 2 to 999; anything else is refused in Czech and the entry stays as it was. Unticked,
    // the field does not count.
    void subsystemMaximumChecked_data()
    {
        // An empty stored value means a refusal is expected. "2" and "999" are the two ends of the
        // accepted range. "8a" stands for text that is not a number. The last row shows that an
        // empty maximum is stored as SUBSYS 0 when division is unticked.
        QTest::addColumn<bool>("divisible");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("stored"); // ALLOW_PCO/SUBSYS; empty: refused, unchanged

        QTest::newRow("empty") << true << ""
                               << "";
        QTest::newRow("0") << true << "0"
                           << "";
        QTest::newRow("1") << true << "1"
                           << "";
        QTest::newRow("pasted text") << true << "8a"
                                     << "";
        QTest::newRow("2") << true << "2"
                           << "1/2";
        QTest::newRow("999") << true << "999"
                             << "1/999";
        QTest::newRow("empty, not divisible") << false << ""
                                              << "1/0";
    }

    void subsystemMaximumChecked()
    {
        QFETCH(bool, divisible);
        QFETCH(QString, maximum);
        QFETCH(QString, stored);
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open("Systémy");
        SettingsFixture::select(page, 2);
        // The whole row is taken before saving, so a refusal can be shown to leave every column
        // unchanged, not only SUBSYS.
        const QVariantList before = fixture::storedRow(f.db, "SYSTEMY", 2);
        // PCO is ticked so that only division and the maximum decide the outcome.
        child<QCheckBox>(page, "sysPco")->setChecked(true);
        child<QCheckBox>(page, "sysDelit")->setChecked(divisible);
        // setEditText is used so that text outside the list, such as "" or "8a", reaches the
        // field.
        child<QComboBox>(page, "sysMaxSub")->setEditText(maximum);
        child<QPushButton>(page, "Button16")->click();
        if (stored.isEmpty()) {
            // Exactly one message is expected, the refusal, with the error icon checked next.
            QCOMPARE(f.messages.texts(), QStringList{"Maximální počet subsystémů musí být celé číslo od 2 do 999."});
            QCOMPARE(f.messages.shown().first().icon, Messages::Icon::Error);
            QCOMPARE(fixture::storedRow(f.db, "SYSTEMY", 2), before);
            // After the refusal the field still holds what was typed.
            QCOMPARE(child<QComboBox>(page, "sysMaxSub")->currentText(), maximum);
        } else {
            QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
            QCOMPARE(f.db.scalar("select ALLOW_PCO || '/' || SUBSYS from SYSTEMY where MAININDEX = 2").toString(),
                     stored);
        }
    }

    // Entry 1 is installed: refused and kept. Entry 2 is not: deleted, and gone from the
    // system pickers of the installed-system panel and the inspection filters.
    void deleteRefusedWhileInstalled()
    {
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open("Systémy");
        SettingsFixture::select(page, 1);
        // The "Yes" is queued before the click, because the confirmation is modal and would
        // otherwise block the test.
        f.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(page, "Button13")->click();
        // The confirmation comes first, then the refusal with the title "Ursa" and the error icon.
        // The row stays both in SYSTEMY and in the page's table.
        QCOMPARE(f.messages.texts(),
                 (QStringList{"Skutečně odstranit tento systém?",
                              "Systém je nainstalován v některých objektech. Nejprve zrušte tyto instalace."}));
        QCOMPARE(f.messages.shown().at(1).title, QString("Ursa"));
        QCOMPARE(f.messages.shown().at(1).icon, Messages::Icon::Error);
        QCOMPARE(f.db.scalar("select count(*) from SYSTEMY where MAININDEX = 1").toInt(), 1);
        QVERIFY(page->table()->locate(1));

        // The messages are cleared so the second deletion's list holds only its own texts.
        f.messages.clear();
        SettingsFixture::select(page, 2);
        // All three pickers must list entry 2 before the delete. Its later absence then proves the
        // delete reached them.
        for (const char *picker : {"soSystem", "vfnSys", "vfpSys"})
            QVERIFY2(pickerKeys(child<QComboBox>(f.window.get(), picker)).contains(2), picker);
        f.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(page, "Button13")->click();
        QCOMPARE(f.messages.texts(), QStringList{"Skutečně odstranit tento systém?"});
        QCOMPARE(f.db.scalar("select count(*) from SYSTEMY where MAININDEX = 2").toInt(), 0);
        QVERIFY(!page->table()->locate(2));
        for (const char *picker : {"soSystem", "vfnSys", "vfpSys"})
            QVERIFY2(!pickerKeys(child<QComboBox>(f.window.get(), picker)).contains(2), picker);
    }
};

QTEST_MAIN(TestSystemsCatalogue)
#include "tst_systemscatalogue.moc"
