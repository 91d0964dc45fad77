// The history of an installed system (its text from a real database and the window that
// shows it) and the revenue sum of the performed list.

#include "app/session.h"
#include "data/memorytable.h"
#include "inspections/formhistoriesystemu.h"
#include "inspections/inspectionlist.h"
#include "inspections/revenue.h"
#include "inspections/systemhistory.h"
#include "planningfixture.h"
#include "platform/db/dberror.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

using namespace ursa;
using fixture::d;
using fixture::Workstation;

namespace {

// The line expected between history entries: 78 dashes, compared as text with each line that
// systemHistoryLines returns.
const QString separator(78, QLatin1Char('-'));

// Systems 1 and 2 of the planning register, technician 1 "Jan Dvořák" besides "neurčen".
// System 1: performed 9101 (12.05.2025, entered first), 9102 (03.02.2025, no technician,
// a note of three lines), 9103 (12.05.2025 again, no note); planned 9104; performed 9105
// of a type that does not exist and 9106 of a technician who does not exist.
// System 2: planned 9201 and performed 9202 of a missing type only.
void insertHistory(TestDatabase &db)
{
    // Register and system 1 with default values, then a second system with key 2; key 999 is left
    // unused for the unknown-system row of the data table.
    fixture::insertRegister(db);
    fixture::insertSystem(db, {});
    fixture::System second;
    second.key = 2;
    fixture::insertSystem(db, second);
    db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Jan Dvořák', 1)");
    // Eight placeholders per row: key, system, planned date, performed date, technician, type, the
    // HOTOVO flag and the note; price 500, AUTOGENER and the counters are the same for every row.
    const char *insert = "insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, AUTOGENER, "
                         "KONT_CNT, SLOUCITS, HOTOVO, POZN) values (?, ?, ?, ?, ?, ?, 500, 0, 0, 0, ?, ?)";
    // A null QVariant binds SQL null, used for a missing performed date or note.
    const QVariant none;
    db.exec(insert, {9101, 1, d("10.05.2025"), d("12.05.2025"), 1, 3, 1, "Vyměněn akumulátor."});
    // The note mixes "\r\n" and "\n" line ends; the expected history still splits it into three
    // separate lines.
    db.exec(insert, {9102, 1, d("01.02.2025"), d("03.02.2025"), 0, 1, 1,
                     "Planý poplach v zóně 3.\r\nVyčištěno čidlo PIR.\nZákazník poučen."});
    db.exec(insert, {9103, 1, d("12.05.2025"), d("12.05.2025"), 1, 5, 1, none});
    // No performed date and HOTOVO 0: a planned row, which the expected history of system 1 leaves
    // out.
    db.exec(insert, {9104, 1, d("01.06.2025"), none, 1, 3, 0, "naplánováno"});
    // Type 77 and technician 55 have no rows in the register; neither row appears in the expected
    // lines, so a missing type or technician drops the row instead of printing a blank name.
    db.exec(insert, {9105, 1, d("01.03.2025"), d("01.03.2025"), 1, 77, 1, "typ chybí"});
    db.exec(insert, {9106, 1, d("01.04.2025"), d("01.04.2025"), 55, 1, 1, "pracovník chybí"});
    db.exec(insert, {9201, 2, d("01.06.2025"), none, 1, 3, 0, none});
    db.exec(insert, {9202, 2, d("01.03.2025"), d("01.03.2025"), 1, 77, 1, none});
}

// Expected lines for system 1: per performed row its performed date, the type name, the technician
// line and the note's lines, then the separator. Rows run by performed date, and the two rows of
// 12.05.2025 keep the order they were entered in (9101, then 9103). Technician 0 reads "neurčen",
// and a null note still gives one empty line.
const QStringList historyOfSystem1 = {
    "03.02.2025",
    "Oprava",
    "Pracovník: neurčen",
    "Planý poplach v zóně 3.",
    "Vyčištěno čidlo PIR.",
    "Zákazník poučen.",
    separator,
    "12.05.2025",
    "Plánovaná kontrola",
    "Pracovník: Jan Dvořák",
    "Vyměněn akumulátor.",
    separator,
    "12.05.2025",
    "Plánovaná revize",
    "Pracovník: Jan Dvořák",
    "",
    separator,
};

// Prices of a performed list as the list holds them; an empty text is a null price.
void fillPrices(MemoryTable &list, const QStringList &prices)
{
    // The field index is looked up once; each record has the full field count, so every field but
    // CENA stays null.
    const int price = list.fieldIndex(QStringLiteral("CENA"));
    for (const QString &text : prices) {
        Record record(list.fields().size());
        // An empty text leaves the price null; any other text must parse, since the optional
        // result of Money::parse is dereferenced unchecked.
        if (!text.isEmpty())
            record[price] = QVariant::fromValue(*Money::parse(text));
        list.appendRecord(record);
    }
}

} // namespace

class TestHistoryRevenue : public QObject
{
    Q_OBJECT

private slots:
    // Some tests set a Czech or English default locale; resetting it to C here keeps that from
    // reaching later tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void historyText_data()
    {
        QTest::addColumn<int>("sysobj");
        QTest::addColumn<QStringList>("lines");

        // System 2 has only a planned row and a row of a missing type, so its history is as empty
        // as that of a system that does not exist.
        QTest::newRow("performed ones, oldest first") << 1 << historyOfSystem1;
        QTest::newRow("only planned and broken rows") << 2 << QStringList();
        QTest::newRow("unknown system") << 999 << QStringList();
    }

    void historyText()
    {
        QFETCH(int, sysobj);
        QFETCH(QStringList, lines);
        TestDatabase db;
        insertHistory(db);
        Workstation w(db);

        QStringList history;
        // The read runs on the session's main transaction, which must be closed again afterwards.
        URSA_VERIFY_DB(history = systemHistoryLines(w.session.tMain(), sysobj));
        QCOMPARE(history, lines);
        QVERIFY(!w.session.tMain().isActive());

        TFormHistorieSystemu form(w.session);
        QVERIFY(form.load(sysobj));
        auto *m1 = form.findChild<QPlainTextEdit *>("m1");
        QVERIFY(m1);
        // The window shows the same lines joined with "\n", so an empty history leaves the text
        // empty.
        QCOMPARE(m1->toPlainText(), lines.join(QLatin1Char('\n')));
        QVERIFY(m1->isReadOnly());
        // A successful read shows no message, not even for an unknown system.
        QVERIFY(w.messages.shown().isEmpty());
    }

    // The window is reused: each system replaces the text of the one before, "Zavřít"
    // ends the modal show.
    void windowShowsEachSystemAnew()
    {
        TestDatabase db;
        insertHistory(db);
        Workstation w(db);
        TFormHistorieSystemu form(w.session);
        QCOMPARE(form.windowTitle(), QStringLiteral("Historie systému"));
        auto *m1 = form.findChild<QPlainTextEdit *>("m1");
        auto *zavrit = form.findChild<QPushButton *>("ButtonZavrit");
        QVERIFY(m1 && zavrit);
        QCOMPARE(zavrit->text(), QStringLiteral("Zavřít"));

        // showSystem does not return until the dialog closes; the zero-delay timer fires inside
        // that modal loop and presses Zavřít, so the call returns with the dialog accepted.
        QTimer::singleShot(0, zavrit, [zavrit] { QTest::mouseClick(zavrit, Qt::LeftButton); });
        form.showSystem(1);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.system(), 1);
        QCOMPARE(m1->toPlainText(), historyOfSystem1.join(QLatin1Char('\n')));

        // Loading another system replaces the text instead of adding to it.
        QVERIFY(form.load(2));
        QCOMPARE(form.system(), 2);
        QVERIFY(m1->toPlainText().isEmpty());
        QVERIFY(form.lines().isEmpty());
    }

    // A failed read shows the server's message and leaves no earlier history on show.
    void failedReadEmptiesTheWindow()
    {
        TestDatabase db;
        insertHistory(db);
        Workstation w(db);
        TFormHistorieSystemu form(w.session);
        QVERIFY(form.load(1));
        // Dropping PRAC after a good load makes the next read fail; the expected error text names
        // that table.
        db.exec("drop table PRAC");

        QVERIFY(!form.load(1));
        QVERIFY(form.findChild<QPlainTextEdit *>("m1")->toPlainText().isEmpty());
        QVERIFY(form.lines().isEmpty());
        QCOMPARE(w.messages.shown().size(), 1);
        QCOMPARE(w.messages.shown().at(0).kind, QStringLiteral("error"));
        QVERIFY2(w.messages.shown().at(0).text.contains("PRAC"), qPrintable(w.messages.shown().at(0).text));
        // Even after the failure, the main transaction must not be left open.
        QVERIFY(!w.session.tMain().isActive());
    }

    // "Tisk" hands the lines on show to the print hook; without one it cannot be pressed;
    // a hook that fails gives the print error notice.
    void printHandsTheLinesOn()
    {
        TestDatabase db;
        insertHistory(db);
        Workstation w(db);
        TFormHistorieSystemu form(w.session);
        auto *tisk = form.findChild<QPushButton *>("ButtonTisk");
        QVERIFY(tisk);
        QCOMPARE(tisk->text(), QStringLiteral("Tisk"));
        // With no print hook set, Tisk starts disabled.
        QVERIFY(!tisk->isEnabled());

        QList<QStringList> printed;
        form.setPrintHook([&printed](const QStringList &lines) { printed << lines; });
        QVERIFY(tisk->isEnabled());
        QVERIFY(form.load(1));
        QTest::mouseClick(tisk, Qt::LeftButton);
        QVERIFY(form.load(2));
        QTest::mouseClick(tisk, Qt::LeftButton);
        // The hook receives exactly the lines on show: all of system 1's on the first press, and
        // the empty list of system 2 on the second.
        QCOMPARE(printed, (QList<QStringList>{historyOfSystem1, {}}));
        QVERIFY(w.messages.shown().isEmpty());

        // A throwing hook must not let the exception leave the click; one notice is shown, with an
        // empty title.
        form.setPrintHook([](const QStringList &) { throw std::runtime_error("printer gone"); });
        QTest::mouseClick(tisk, Qt::LeftButton);
        QCOMPARE(w.messages.texts(), QStringList{"Při tisku došlo k chybě."});
        QVERIFY(w.messages.shown().at(0).title.isEmpty());

        // Clearing the hook disables the button again.
        form.setPrintHook(nullptr);
        QVERIFY(!tisk->isEnabled());
    }

    void revenueSum_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<qint64>("halere");

        // In haléře: 150000 + 25050 + 9999 = 185049 for the whole list; rows 0 and 2 give 150000 +
        // 9999 = 159999.
        const QStringList three = {"1500", "250.50", "99.99"};
        QTest::newRow("empty list") << QStringList() << QList<int>() << qint64(0);
        // Fewer than two distinct selected rows sum the whole list, and duplicates count once: {1,
        // 1} is one row, {2, 0, 2} is rows 0 and 2.
        QTest::newRow("nothing selected: whole list") << three << QList<int>() << qint64(185049);
        QTest::newRow("one selected: whole list") << three << QList<int>{1} << qint64(185049);
        QTest::newRow("two selected: those two") << three << QList<int>{2, 0} << qint64(159999);
        QTest::newRow("all selected") << three << QList<int>{0, 1, 2} << qint64(185049);
        QTest::newRow("one row listed twice: whole list") << three << QList<int>{1, 1} << qint64(185049);
        QTest::newRow("a row listed twice counts once") << three << QList<int>{2, 0, 2} << qint64(159999);
        // Null prices add nothing: 150000 + 0 + 1 = 150001, and the selected rows 1 and 2 give 0 +
        // 1 = 1.
        QTest::newRow("null prices add nothing") << QStringList{"1500", "", "0.01"} << QList<int>() << qint64(150001);
        QTest::newRow("null price selected") << QStringList{"1500", "", "0.01"} << QList<int>{1, 2} << qint64(1);
    }

    void revenueSum()
    {
        QFETCH(QStringList, prices);
        QFETCH(QList<int>, selected);
        QFETCH(qint64, halere);
        MemoryTable list(inspectionListFields());
        fillPrices(list, prices);
        // Compared as Money, so the sum must be exact to the haléř.
        QCOMPARE(revenueOf(list, selected), Money::fromHalere(halere));
    }

    // Ten thousand prices of 1234.56 add up to the exact product, in the message as well.
    void revenueOfALongListIsExact()
    {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        MemoryTable list(inspectionListFields());
        // 10000 prices of 123456 haléře add up to 1234560000 haléře; the check demands that exact
        // amount, not an approximate one.
        fillPrices(list, QStringList(10000, QStringLiteral("1234.56")));
        const Money total = revenueOf(list, {});
        QCOMPARE(total, Money::fromHalere(1234560000));
        // The Czech locale groups thousands with a no-break space (U+00A0) and uses a decimal
        // comma.
        QCOMPARE(revenueMessage(total), QStringLiteral("Součet tržeb za vybrané kontroly: 12\u00A0345\u00A0600,00 Kč"));
    }

    void revenueMessageText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("halere");
        QTest::addColumn<QString>("text");

        const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QString text = QStringLiteral("Součet tržeb za vybrané kontroly: %1 Kč");
        // The number follows the default locale while the text and "Kč" stay fixed: 123456789
        // haléře read "1 234 567,89" in Czech, and 150050 read "1,500.50" in English.
        QTest::newRow("zero") << czech << qint64(0) << text.arg("0,00");
        QTest::newRow("haléře") << czech << qint64(5) << text.arg("0,05");
        QTest::newRow("thousands grouped") << czech << qint64(123456789) << text.arg("1\u00A0234\u00A0567,89");
        QTest::newRow("negative") << czech << qint64(-165000) << text.arg("-1\u00A0650,00");
        QTest::newRow("separators of the locale") << english << qint64(150050) << text.arg("1,500.50");
    }

    void revenueMessageText()
    {
        QFETCH(QLocale, locale);
        QFETCH(qint64, halere);
        QFETCH(QString, text);
        QLocale::setDefault(locale);
        QCOMPARE(revenueMessage(Money::fromHalere(halere)), text);
        // In Czech the sum has the form of the prices in the performed list's grid.
        if (locale.language() == QLocale::Czech)
            QCOMPARE(revenueMessage(Money::fromHalere(halere)),
                     "Součet tržeb za vybrané kontroly: "
                         + displayText(QVariant::fromValue(Money::fromHalere(halere)), FieldType::Money) + " Kč");
    }

    // The notice "Tržby" for the levels that see prices; the others never learn the total.
    void showRevenueByLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("shown");
        // Five rows: levels 0 and 1 expect the notice, levels 2 to 4 expect nothing.
        for (int level = 0; level <= 4; ++level)
            QTest::addRow("level %d", level) << level << (level <= 1);
    }

    void showRevenueByLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, shown);
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        ScriptedMessages messages;
        Session session(messages);
        // Only the access level is set here; the read-only flag keeps its default.
        session.state().accessLevel = level;
        MemoryTable list(inspectionListFields());
        fillPrices(list, {"1500", "250.50", "99.99"});

        // Rows 0 and 2 are selected: 1500 + 99.99 = 1599.99, shown as "1 599,99 Kč".
        showRevenue(session, list, FiltrKontrol::unfiltered(InspectionListMode::Performed), {0, 2});
        if (!shown) {
            QVERIFY(messages.shown().isEmpty());
            return;
        }
        QCOMPARE(messages.shown().size(), 1);
        const ScriptedMessages::Shown &box = messages.shown().at(0);
        QCOMPARE(box.kind, QStringLiteral("notice"));
        QCOMPARE(box.title, QStringLiteral("Tržby"));
        QCOMPARE(box.text, QStringLiteral("Součet tržeb za vybrané kontroly: 1\u00A0599,99 Kč"));
    }
};

// QTEST_MAIN supplies main() together with the application object that the widget tests need.
QTEST_MAIN(TestHistoryRevenue)
#include "tst_historyrevenue.moc"
