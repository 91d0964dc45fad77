// The four simple code lists (zones, system types, technicians, object types) as a user
// meets them on the settings tab: what "Zapsat" requires, what the new-row dialog
// requires, deleting a row that is used and one that is not, and the pickers that follow.

#include "app/settingspage.h"
#include "codelistsfixture.h"
#include "data/memorytable.h"
#include "support/childwidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ursa;
using fixture::pickerKeys;
using fixture::storedRow;
using fixture::whenModal;

// Drives four simple code lists through the settings fixture and checks what a user sees: the
// zones, system types, technicians and object types lists. Each data-driven slot gets its node,
// table and widget names per list from its _data function. The slot starts as user1, acts on fixed
// keys (1 used, 2 unused), then checks the recorded messages, the stored rows, the page's table
// and a picker of the main window. aRowDeletedElsewhere removes row 2 directly through the fixture
// database before clicking. dialogWantsALetterOrDigitPageOnlyText installs a callback with
// whenModal that works inside the modal new-row dialog while the click is still running.
class TestSimpleCodeLists : public QObject
{
    Q_OBJECT

private slots:
    // Each row empties one required field of one list. Zones and system types expect the same
    // message whichever of their two fields is empty.
    void saveNeedsTheRequiredFields_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("message");
        const QString zones = "Musíte zadat název a zkratku pásma";
        const QString systemTypes = "Musíte zadat název a zkratku typu systému";
        QTest::newRow("zone without abbreviation") << "Pásma"
                                                   << "PASMA"
                                                   << "ednPasmaZkratka"
                                                   << "ButtonZapsatPasmo" << zones;
        QTest::newRow("zone without name") << "Pásma"
                                           << "PASMA"
                                           << "ednPasmaNazev"
                                           << "ButtonZapsatPasmo" << zones;
        QTest::newRow("system type without abbreviation") << "Typy systémů"
                                                          << "TYPYSYS"
                                                          << "ednTypsysZkr"
                                                          << "ButtonZapsatTypSys" << systemTypes;
        QTest::newRow("system type without name") << "Typy systémů"
                                                  << "TYPYSYS"
                                                  << "ednTypsysPopis"
                                                  << "ButtonZapsatTypSys" << systemTypes;
        QTest::newRow("technician without name") << "Pracovníci"
                                                 << "PRAC"
                                                 << "Edit12"
                                                 << "ButtonZapsatPracovnik"
                                                 << "Musíte zadat jméno pracovníka.";
        QTest::newRow("object type without abbreviation") << "Typy objektů"
                                                          << "TYPYOBJ"
                                                          << "Edit21"
                                                          << "ButtonZapsatTypObj"
                                                          << "Musíte zadat alespoň zkratku typu objektu";
    }

    // An empty required field: the list's message and nothing changes, in the database
    // or in the list, even with other fields edited.
    void saveNeedsTheRequiredFields()
    {
        QFETCH(QString, node);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, save);
        QFETCH(QString, message);
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open(node);
        // Row 2 is selected so the page fields hold a stored row that the failed save must leave
        // as it is.
        SettingsFixture::select(page, 2);
        const QVariantList before = storedRow(f.db, table, 2);
        QVERIFY(!before.isEmpty());
        // The page's in-memory record is snapshotted so the test can also show the list itself was
        // not updated, not only the database.
        const Record listed = page->table()->record(page->table()->currentRow());
        // All fields are changed first and the tested one cleared afterwards. This order leaves
        // exactly one empty field, so the message can only come from that field.
        for (QLineEdit *edit : page->findChildren<QLineEdit *>())
            edit->setText("Změna");
        child<QLineEdit>(page, qPrintable(field))->clear();
        child<QPushButton>(page, qPrintable(save))->click();

        // Exactly one message: the refusal, with no question before or after it.
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(f.messages.shown().first().title, QString());
        QCOMPARE(f.messages.shown().first().icon, Messages::Icon::Error);
        // Both the stored row and the listed record must match their snapshots, so a partial write
        // of the other edited fields also fails.
        QCOMPARE(storedRow(f.db, table, 2), before);
        QCOMPARE(page->table()->record(page->table()->currentRow()), listed);
    }

    // An empty title means the message is shown without one. Zones, system types and object types
    // name a usage count in the refusal; technicians do not.
    void deleteOnlyWhatNothingUses_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("questionTitle");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("refusalTitle");
        QTest::addColumn<QString>("picker"); // a picker of the main window that lists the rows
        QTest::newRow("zones") << "Pásma"
                               << "PASMA"
                               << "ButtonOdstranitPasmo"
                               << "Skutečně odstranit toto pásmo?"
                               << "Ursa"
                               << "V tomto pásmu se nachází celkem 3 objekt(ů). Nejprve odstraňte tyto objekty."
                               << ""
                               << "vfnPas";
        QTest::newRow("system types")
            << "Typy systémů"
            << "TYPYSYS"
            << "ButtonOdstranitTypSys"
            << "Skutečně odstranit tento typ systému?"
            << "Ursa"
            << "Databáze obsahuje 2 systém(y) tohoto typu. Nejprve musíte zrušit tyto systémy."
            << "Ursa"
            << "vfpTyps";
        QTest::newRow("technicians") << "Pracovníci"
                                     << "PRAC"
                                     << "ButtonOdstranitPracovnik"
                                     << "Skutečně odstranit tohoto pracovníka?"
                                     << ""
                                     << "Tento pracovník nemůže být odstraněn, neboť je přiřazen k některým "
                                        "naplánovaným či provedeným kontrolám."
                                     << ""
                                     << "vfnPrac";
        QTest::newRow("object types") << "Typy objektů"
                                      << "TYPYOBJ"
                                      << "ButtonOdstranitTypObj"
                                      << "Skutečně odstranit tento typ objektu?"
                                      << "Ursa"
                                      << "Databáze obsahuje 5 objektů tohoto typu. Nejprve odstraňte tyto objekty."
                                      << "Ursa"
                                      << "objTyp";
    }

    // Row 1 of every list is used: refused with the count where the list names it, and
    // kept. Row 2 is not: deleted after the question, gone from the list and the pickers.
    void deleteOnlyWhatNothingUses()
    {
        QFETCH(QString, node);
        QFETCH(QString, table);
        QFETCH(QString, remove);
        QFETCH(QString, question);
        QFETCH(QString, questionTitle);
        QFETCH(QString, refusal);
        QFETCH(QString, refusalTitle);
        QFETCH(QString, picker);
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open(node);
        // The picker lives in the main window, not on the page, so it is looked up from the
        // fixture's window.
        auto *dependant = child<QComboBox>(f.window.get(), qPrintable(picker));
        // The table name is put in with arg, while the key is bound as a parameter. The result is
        // 1 while the row is stored and 0 once it is gone.
        const auto count = [&](int key) {
            return f.db.scalar(QStringLiteral("select count(*) from %1 where MAININDEX = ?").arg(table), {key}).toInt();
        };

        // Row 1 is used, so after the confirmation the list refuses and keeps it.
        SettingsFixture::select(page, 1);
        f.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(page, qPrintable(remove))->click();
        QCOMPARE(f.messages.texts(), (QStringList{question, refusal}));
        QCOMPARE(f.messages.shown().at(0).title, questionTitle);
        QCOMPARE(f.messages.shown().at(1).title, refusalTitle);
        QCOMPARE(f.messages.shown().at(1).icon, Messages::Icon::Error);
        QCOMPARE(count(1), 1);
        QVERIFY(page->table()->locate(1));

        // Recorded messages are cleared so the second half compares only its own texts.
        f.messages.clear();
        SettingsFixture::select(page, 2);
        // The picker must list key 2 before the delete, so its absence afterwards proves the
        // removal.
        QVERIFY(pickerKeys(dependant).contains(2));
        const int listed = page->table()->size();
        f.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(page, qPrintable(remove))->click();
        // Only the question is expected: deleting an unused row shows no further message.
        QCOMPARE(f.messages.texts(), QStringList{question});
        QCOMPARE(count(2), 0);
        QCOMPARE(page->table()->size(), listed - 1);
        QVERIFY(!page->table()->locate(2));
        QVERIFY(!pickerKeys(dependant).contains(2));
    }

    // Rows with asked set expect two messages, the question and the missing-record notice; the
    // others expect only the notice.
    void aRowDeletedElsewhere_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("asked"); // the deletion asks first
        QTest::newRow("zone saved") << "Pásma"
                                    << "PASMA"
                                    << "ButtonZapsatPasmo" << false;
        QTest::newRow("zone deleted") << "Pásma"
                                      << "PASMA"
                                      << "ButtonOdstranitPasmo" << true;
        QTest::newRow("technician saved") << "Pracovníci"
                                          << "PRAC"
                                          << "ButtonZapsatPracovnik" << false;
        QTest::newRow("object type deleted") << "Typy objektů"
                                             << "TYPYOBJ"
                                             << "ButtonOdstranitTypObj" << true;
    }

    // Row 2 deleted on another workstation while the page shows it: "Zapsat" and
    // "Odstranit" write nothing, say once that the record no longer exists, and the page
    // shows the list as stored (without the row).
    void aRowDeletedElsewhere()
    {
        QFETCH(QString, node);
        QFETCH(QString, table);
        QFETCH(QString, button);
        QFETCH(bool, asked);
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open(node);
        SettingsFixture::select(page, 2);
        const int listed = page->table()->size();
        // The row is deleted through the fixture database, bypassing the page, while the page
        // still shows row 2 as current.
        f.db.exec(QStringLiteral("delete from %1 where MAININDEX = 2").arg(table));
        // The count is taken after the outside delete. The click must leave it unchanged, so a
        // save that re-inserted the row would fail.
        const int stored = f.db.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();

        if (asked)
            f.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(page, qPrintable(button))->click();

        const QString missing =
            "Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na jiné pracovní stanici.";
        const QStringList texts = f.messages.texts();
        // The missing-record notice must appear exactly once. The size check rules out any other
        // message besides the question.
        QCOMPARE(texts.count(missing), 1);
        QCOMPARE(texts.size(), asked ? 2 : 1);
        QCOMPARE(f.messages.shown().last().icon, Messages::Icon::Error);
        QCOMPARE(f.db.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), stored);
        // The page reloads to what is stored, one row fewer than before.
        QCOMPARE(page->table()->size(), listed - 1);
        QVERIFY(!page->table()->locate(2));
    }

    // column is what pageField stores on the page. dialogField is the dialog field under test, and
    // picker is the main-window picker that must list the inserted key.
    void dialogWantsALetterOrDigitPageOnlyText_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("pageField");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("create");
        QTest::addColumn<QString>("dialogField");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("picker");
        QTest::newRow("zones") << "Pásma"
                               << "PASMA"
                               << "NAZEV"
                               << "ednPasmaNazev"
                               << "ButtonZapsatPasmo"
                               << "ButtonNovyPasmo"
                               << "Edit2"
                               << "Musíte zadat název a zkratku pásma"
                               << "objPasmo";
        QTest::newRow("system types") << "Typy systémů"
                                      << "TYPYSYS"
                                      << "NAZEV"
                                      << "ednTypsysPopis"
                                      << "ButtonZapsatTypSys"
                                      << "ButtonNovyTypSys"
                                      << "Edit1"
                                      << "Musíte zadat název a zkratku typu systému"
                                      << "vfnTyps";
        QTest::newRow("technicians") << "Pracovníci"
                                     << "PRAC"
                                     << "PRACOVNIK"
                                     << "Edit12"
                                     << "ButtonZapsatPracovnik"
                                     << "ButtonNovyPracovnik"
                                     << "Edit1"
                                     << "Musíte zadat jméno pracovníka."
                                     << "vfpPrac";
        QTest::newRow("object types") << "Typy objektů"
                                      << "TYPYOBJ"
                                      << "ZKRATKA"
                                      << "Edit21"
                                      << "ButtonZapsatTypObj"
                                      << "ButtonNovyTypObj"
                                      << "Edit1"
                                      << "Musíte zadat alespoň zkratku typu objektu"
                                      << "objTyp";
    }

    // Accented letters and blanks alone: the page stores them ("Zapsat" tests only for an
    // empty field), the dialog refuses them and stays open with the input; with a digit
    // the dialog inserts the row, which becomes current and appears in the pickers.
    void dialogWantsALetterOrDigitPageOnlyText()
    {
        QFETCH(QString, node);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, pageField);
        QFETCH(QString, save);
        QFETCH(QString, create);
        QFETCH(QString, dialogField);
        QFETCH(QString, message);
        QFETCH(QString, picker);
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open(node);
        // Accented letters and a blank only, with no digit, so the page accepts the value while
        // the dialog refuses it.
        const QString accented = "Ěšč řž";
        const auto stored = [&](int key) {
            return f.db.scalar(QStringLiteral("select %1 from %2 where MAININDEX = ?").arg(column, table), {key})
                .toString();
        };

        // The page's save checks only for an empty field, so the accented text is stored without
        // any message.
        SettingsFixture::select(page, 2);
        child<QLineEdit>(page, qPrintable(pageField))->setText(accented);
        child<QPushButton>(page, qPrintable(save))->click();
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(stored(2), accented);
        QCOMPARE(page->table()->current(column).toString(), accented);

        // The row count is taken before the dialog, so the refused first attempt can be shown to
        // insert nothing.
        const int rows = f.db.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
        bool refusedAndOpen = false;
        // The callback runs while the dialog is open. Other edits get "N1" so only the tested
        // field can cause a refusal. Checks made inside are kept in refusedAndOpen and verified
        // after the click returns.
        whenModal(this, [&](QWidget *dialog) {
            const auto edits = dialog->findChildren<QLineEdit *>();
            for (QLineEdit *edit : edits)
                edit->setText("N1");
            auto *tested = child<QLineEdit>(dialog, qPrintable(dialogField));
            tested->setText(accented);
            child<QPushButton>(dialog, "ButtonOK")->click();
            refusedAndOpen = f.messages.texts() == QStringList{message} && dialog->isVisible()
                             && tested->text() == accented
                             && f.db.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt() == rows;
            // Appending " 2" gives the field a digit, so the second confirmation should insert the
            // row and close the dialog.
            tested->setText(accented + " 2");
            child<QPushButton>(dialog, "ButtonOK")->click();
            if (dialog->isVisible())
                dialog->close(); // still refused: the test fails below, without hanging
        });
        child<QPushButton>(page, qPrintable(create))->click();
        QVERIFY(refusedAndOpen);
        // Still only the first refusal: the accepted insert adds no message.
        QCOMPARE(f.messages.texts(), QStringList{message});
        // The inserted row is current, so its key is read from the page. The database count and
        // the picker must then both include it.
        const int key = page->table()->current("MAININDEX").toInt();
        QVERIFY(key > 100);
        QCOMPARE(f.db.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), rows + 1);
        QVERIFY(pickerKeys(child<QComboBox>(f.window.get(), qPrintable(picker))).contains(key));
    }
};

// QTEST_MAIN creates the application object and runs the slots. The moc include supplies
// meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestSimpleCodeLists)
#include "tst_simplecodelists.moc"
