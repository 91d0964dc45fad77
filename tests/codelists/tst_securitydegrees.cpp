// "Stupně zabezpečení": the grid's columns, a degree that objects use cannot be deleted,
// and every change reaches the degree pickers of the inspection filters and the object panel.

#include "app/settingspage.h"
#include "codelistsfixture.h"
#include "data/memorytable.h"
#include "data/pickers.h"
#include "support/childwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ursa;
using fixture::whenModal;

// Tests the security-degree code list stored in KATEGOR through the settings fixture. It covers
// the grid's captions and first row, column widths after the window grows, refusal to delete a
// degree that objects use, and the degree pickers following each save, insert and delete. Each
// slot starts its own fixture as user1 and opens the node. verifyPickers compares three combo
// boxes of the main window with the stored abbreviations ordered by ZKRATKA, so it passes only
// when the pickers are both refreshed and sorted that way.
class TestSecurityDegrees : public QObject
{
    Q_OBJECT

    // The degree pickers list exactly the stored abbreviations.
    static void verifyPickers(SettingsFixture &f)
    {
        // The lists are compared with ==, so order and duplicates matter. The failure text names
        // the picker and what it listed.
        const QStringList stored = fixture::texts(f.db, "select ZKRATKA from KATEGOR order by ZKRATKA");
        for (const char *name : {"vfnKat", "vfpKat", "objKategorie"}) {
            QStringList listed;
            for (const PickerItem &item : pickerItems(child<QComboBox>(f.window.get(), name)))
                listed << item.text;
            QVERIFY2(listed == stored, qPrintable(QString("%1: %2").arg(name, listed.join(','))));
        }
    }

private slots:
    // The first-inspection period and its unit are not shown.
    void gridColumns()
    {
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open("Stupně zabezpečení");
        QAbstractItemModel *model = child<QTableView>(page, "RxDBGrid1")->model();
        QStringList captions;
        // Captions come from the model's horizontal header. Five are expected, so any extra column
        // in the model fails the comparison.
        for (int column = 0; column < model->columnCount(); ++column)
            captions << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(captions, (QStringList{"Zkratka", "Název", "Per. kontrol", "Jednotka", "Per. revizí"}));
        QStringList first;
        for (int column = 0; column < model->columnCount(); ++column)
            first << model->index(0, column).data().toString();
        // Values are read as display strings, so the unit appears as text here.
        QCOMPARE(first, (QStringList{"S1", "Stupeň jedna", "6", "měsíců", "4"}));
    }

    // "Název" takes the grid's spare width; the last column, a short number, keeps its own.
    void nameTakesTheSpareWidth()
    {
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open("Stupně zabezpečení");
        auto *grid = child<QTableView>(page, "RxDBGrid1");
        // These widths are read before the window is shown and resized, while the grid still has
        // no spare width to hand out.
        const int lastOwn = grid->columnWidth(4);
        const int nameOwn = grid->columnWidth(1);
        f.window->resize(1400, 900);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Posted events are flushed so layout and header resizing finish before anything is
        // measured.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        // Precondition: the viewport must exceed the widths taken before the resize plus 80 and
        // 70. Otherwise the later growth check could fail only for lack of room.
        QVERIFY(grid->viewport()->width() > grid->columnWidth(0) + nameOwn + 80 + 70 + lastOwn);
        QCOMPARE(grid->columnWidth(4), lastOwn);
        QVERIFY(grid->columnWidth(1) > nameOwn);
        // Header length equal to viewport width means the columns fill the view exactly, with no
        // gap and no horizontal overflow.
        QCOMPARE(grid->horizontalHeader()->length(), grid->viewport()->width());
    }

    // Degree 1 is used by four objects. After the confirmation is answered Yes, the refusal names
    // that count, and the row stays in both the table and the page.
    void deleteRefusedWithTheObjectCount()
    {
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open("Stupně zabezpečení");
        SettingsFixture::select(page, 1);
        f.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(page, "Button4")->click();
        QCOMPARE(f.messages.texts(), (QStringList{"Skutečně odstranit tuto kategorii objektu?",
                                                  "Databáze obsahuje 4 objektů této kategorie. Nejprve odstraňte "
                                                  "tyto objekty."}));
        QCOMPARE(f.messages.shown().at(1).title, QString("Ursa"));
        QCOMPARE(f.messages.shown().at(1).icon, Messages::Icon::Error);
        QCOMPARE(f.db.scalar("select count(*) from KATEGOR where MAININDEX = 1").toInt(), 1);
        QVERIFY(page->table()->locate(1));
    }

    // Saving, adding and deleting a degree: the filters of both lists and the object
    // panel's picker follow each change.
    void pickersFollowEveryChange()
    {
        SettingsFixture f;
        QVERIFY(f.start("user1"));
        CodeListPage *page = f.open("Stupně zabezpečení");
        verifyPickers(f);

        // Degree 2 is edited: abbreviation, period and the unit combo set to key 2. The
        // single-query concatenation checks all three stored values at once: "S2X" + "12" + "/" +
        // "2" gives "S2X12/2".
        SettingsFixture::select(page, 2);
        child<QLineEdit>(page, "Edit2")->setText("S2X");
        child<QLineEdit>(page, "Edit4")->setText("12");
        QVERIFY(selectByKey(child<QComboBox>(page, "ComboBox2"), 2));
        child<QPushButton>(page, "Button1")->click();
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(
            f.db.scalar("select ZKRATKA || PERIODAKON || '/' || JEDNOTKY from KATEGOR where MAININDEX = 2").toString(),
            QString("S2X12/2"));
        verifyPickers(f);

        // whenModal must be armed before the click, because the new-row dialog is modal and would
        // block the test. The callback fills abbreviation and name and confirms.
        whenModal(this, [](QWidget *dialog) {
            child<QLineEdit>(dialog, "Edit2")->setText("S3");
            child<QLineEdit>(dialog, "Edit1")->setText("Stupeň tři");
            child<QPushButton>(dialog, "ButtonOK")->click();
        });
        child<QPushButton>(page, "Button3")->click();
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        // The inserted degree becomes the page's current row.
        QCOMPARE(page->table()->current("ZKRATKA").toString(), QString("S3"));
        verifyPickers(f);

        // Degree 2 is not used by any object, so one Yes is enough to delete it.
        SettingsFixture::select(page, 2);
        f.messages.answerNext(Messages::Answer::Yes);
        child<QPushButton>(page, "Button4")->click();
        QCOMPARE(f.db.scalar("select count(*) from KATEGOR where MAININDEX = 2").toInt(), 0);
        verifyPickers(f);
    }
};

QTEST_MAIN(TestSecurityDegrees)
#include "tst_securitydegrees.moc"
