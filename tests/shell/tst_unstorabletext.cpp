// A character the database cannot store, typed into the program's real windows: the
// user is told in Czech which field holds which character, nothing is written and the
// input stays; the search simply finds nothing.

#include "codelists/editablecodelistpage.h"
#include "customers/customerstab.h"
#include "customers/nodetag.h"
#include "customers/registersearch.h"
#include "platform/db/dberror.h"
#include "shell/mainwindowfixture.h"
#include "shell/settingstab.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace ursa;

// Each test makes its own MainWindowFixture on demo content and logs in as user1 before it touches
// any widget, so no case depends on what another one left behind.
class TestUnstorableText : public QObject
{
    Q_OBJECT

private slots:
    // One row per register level gives the tree level to select, the table and column whose stored
    // value must not change, the object names of the input and the save button, and the field
    // label the message must quote.
    void registerPanelsRefuseBeforeWriting_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("field");
        QTest::newRow("customer contact") << int(LevelCustomer) << "ZAKAZNIC"
                                          << "zakKontakt"
                                          << "ODPOSOBA"
                                          << "ButtonZapsatZakaznik"
                                          << "Kontakt";
        QTest::newRow("object second address line") << int(LevelObject) << "OBJEKTY"
                                                    << "objAdr2"
                                                    << "ADRESA2"
                                                    << "ButtonZapsatObjekt"
                                                    << "Adresa (2. řádek)";
        QTest::newRow("installed system description") << int(LevelSystem) << "SYSOBJ"
                                                      << "soPopis"
                                                      << "POPIS"
                                                      << "ButtonZapsatSysobj"
                                                      << "Popis";
    }

    // Selects the record with the lowest MAININDEX in the row's table, types a text ending in ☃,
    // presses save and checks the result. There must be exactly one message, naming both the field
    // and the character, with no talk of transliteration. The stored column must be unchanged, and
    // the typed text and the unsaved state must still be there.
    void registerPanelsRefuseBeforeWriting()
    {
        QFETCH(int, level);
        QFETCH(QString, table);
        QFETCH(QString, input);
        QFETCH(QString, column);
        QFETCH(QString, save);
        QFETCH(QString, field);
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        // The lowest key picks one fixed, existing record to edit; the demo content is what puts
        // rows in the table.
        const int key = f.db.scalar(QString("select min(MAININDEX) from %1").arg(table)).toInt();
        // The column's value before the edit, read through the test's own connection, is the
        // baseline compared after the save click.
        const QVariant stored =
            f.db.scalar(QString("select %1 from %2 where MAININDEX = %3").arg(column, table).arg(key));
        QVERIFY(f.window->customersTab()->selectNode(level, key));

        const QString typed = QStringLiteral("Nový text ☃");
        QWidget *edit = f.window->findChild<QWidget *>(input);
        QVERIFY(edit);
        // The object name does not tell the widget class, so a line edit is tried first and
        // anything else is taken to be a plain-text edit.
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->setText(typed);
        else
            qobject_cast<QPlainTextEdit *>(edit)->setPlainText(typed);
        // Messages from start-up and from selecting the node are dropped, so the count below sees
        // only what the save click produced.
        f.messages.clear();
        f.window->findChild<QPushButton *>(save)->click();

        QCOMPARE(f.messages.shown().size(), 1);
        const QString text = f.messages.shown().first().text;
        // Both the field label and the offending character must appear inside Czech quotation
        // marks „…“; the whole text is printed when the check fails.
        QVERIFY2(text.contains(QStringLiteral("„%1“").arg(field)) && text.contains(QStringLiteral("„☃“")),
                 qPrintable(text));
        // The refusal must not mention transliteration.
        QVERIFY2(!text.contains("transliterate"), qPrintable(text));
        // Same query as the baseline: an equal value shows that nothing reached the table.
        QCOMPARE(f.db.scalar(QString("select %1 from %2 where MAININDEX = %3").arg(column, table).arg(key)), stored);
        // The input is kept for the user to mend, and the record still counts as edited.
        const QString kept = qobject_cast<QLineEdit *>(edit) ? qobject_cast<QLineEdit *>(edit)->text()
                                                             : qobject_cast<QPlainTextEdit *>(edit)->toPlainText();
        QCOMPARE(kept, typed);
        QVERIFY(f.session.state().unsavedChanges);
    }

    // Same refusal on the Technicians code list: the name gets mixed Cyrillic and Latin letters,
    // and the message must name И, the first character typed.
    void codeListPageRefusesBeforeWriting()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        // codeListPage returns a general page, so the cast checks that it is the editable kind,
        // and the QVERIFY stops the test when it is not.
        auto *page = qobject_cast<EditableCodeListPage *>(f.window->settingsTab()->codeListPage(CodeList::Technicians));
        QVERIFY(page);
        page->load();
        // After load fills the table, a non-empty table means there is a current row, whose key is
        // read next.
        QVERIFY(!page->table()->isEmpty());
        const int key = page->table()->current(QStringLiteral("MAININDEX")).toInt();
        const QVariant stored = f.db.scalar(QString("select PRACOVNIK from PRAC where MAININDEX = %1").arg(key));
        // Judging by the expected message, Edit12 is the input shown to the user as „Jméno“.
        page->findChild<QLineEdit *>("Edit12")->setText(QStringLiteral("Иван Novák"));
        f.messages.clear();
        page->findChild<QPushButton *>("ButtonZapsatPracovnik")->click();
        QCOMPARE(f.messages.shown().size(), 1);
        QVERIFY2(f.messages.shown().first().text.contains(QStringLiteral("„Jméno“ obsahuje znak „И“")),
                 qPrintable(f.messages.shown().first().text));
        QCOMPARE(f.db.scalar(QString("select PRACOVNIK from PRAC where MAININDEX = %1").arg(key)), stored);
    }

    // Codes and the IČO are compared in the database: a text it cannot hold matches no row.
    void searchForUnstorableTextFindsNothing_data()
    {
        QTest::addColumn<QString>("ico");
        QTest::addColumn<QString>("systemCode");
        QTest::addColumn<QString>("subsystemCode");
        // Each row fills one criterion and leaves the other two empty, so a hit could only come
        // from the unstorable text.
        QTest::newRow("IČO") << "12☃"
                             << ""
                             << "";
        QTest::newRow("system code") << ""
                                     << "😀"
                                     << "";
        QTest::newRow("subsystem code") << ""
                                        << ""
                                        << "Ж1";
    }

    // Calls searchRegister directly on the session's main transaction, with one criterion per row.
    void searchForUnstorableTextFindsNothing()
    {
        QFETCH(QString, ico);
        QFETCH(QString, systemCode);
        QFETCH(QString, subsystemCode);
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        SearchInput input;
        input.ico = ico;
        input.systemCode = systemCode;
        input.subsystemCode = subsystemCode;
        QList<SearchHit> hits;
        // A DbError thrown for the text fails the test with the server's message instead of
        // escaping from the test function.
        try {
            hits = searchRegister(f.session.tMain(), input);
        } catch (const db::DbError &error) {
            QFAIL(qPrintable(error.message()));
        }
        // No hits, rather than an error, is the expected outcome.
        QVERIFY(hits.isEmpty());
        // The search must leave the session's main transaction inactive afterwards.
        QVERIFY(!f.session.tMain().isActive());
    }
};

QTEST_MAIN(TestUnstorableText)
#include "tst_unstorabletext.moc"
