// The five reports as their print buttons produce them, on a real database: each report's
// pages as text against its reference (data/*.txt), and the choices and errors around them.

#include "reportsfixture.h"

#include "app/outputfiledialog.h"
#include "app/session.h"
#include "data/memorytable.h"
#include "inspections/inspectionlist.h"
#include "inspections/systemhistory.h"
#include "reports/formvolbypritisku.h"
#include "reports/printing.h"
#include "reports/protocolreport.h"
#include "reports/reportlayout.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace ursa;
using reports::CapturePresenter;
using reports::Workstation;

namespace {

// Builds a fresh in-memory table with the inspection list's fields and fills it from the main
// connection with the unfiltered query for the given mode. The caller owns the table through the
// returned pointer.
std::unique_ptr<MemoryTable> loadList(Session &session, InspectionListMode mode)
{
    auto table = std::make_unique<MemoryTable>(inspectionListFields());
    // The filter has no conditions beyond the mode, so every inspection of that mode is loaded.
    // The query carries its SQL text and its bound values together, and both go to reload.
    const InspectionQuery query = SestavitDotazKontrol(FiltrKontrol::unfiltered(mode));
    table->reload(session.tMain(), query.sql, 0, query.values);
    return table;
}

// Scans all top-level widgets and returns the first print options dialog that is visible, or
// nullptr when none is. The cancel test relies on that nullptr to prove that no dialog was left
// open.
TFormVolbyPriTisku *optionsDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<TFormVolbyPriTisku *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Answers the print options dialog when it shows: sets the boxes (name -> checked), then
// presses the button.
void whenOptionsShow(const QMap<QString, bool> &boxes, const char *button = "ButtonOK")
{
    // A zero-delay single shot only runs once an event loop spins. Queued just before a print
    // call, it runs inside the loop the print call keeps while its dialog is up, so it answers
    // that call's dialog. The map and button name are captured by value because the caller's
    // temporaries are gone by then.
    QTimer::singleShot(0, [boxes, button] {
        TFormVolbyPriTisku *dialog = optionsDialog();
        // A failed QVERIFY here records the failure and returns from the lambda only, so the boxes
        // and button are then left untouched.
        QVERIFY(dialog);
        // Boxes absent from the map keep their current state, so an empty map prints with the
        // dialog's defaults.
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            dialog->findChild<QCheckBox *>(it.key())->setChecked(it.value());
        // The default presses OK. Passing "ButtonStorno" cancels the print instead.
        dialog->findChild<QPushButton *>(button)->click();
    });
}

// Joins a header line and a report's text, e.g. section("a", "x") gives "### a\nx". The planned
// test counts "### " in the joined text to know how many sections it holds.
QString section(const QString &name, const QString &text)
{
    return QStringLiteral("### ") + name + QLatin1Char('\n') + text;
}

// A printer that fails.
class FailingPresenter : public ReportPresenter
{
public:
    // Throws on every call, so the print path's error handling runs instead of any output.
    void present(const ReportDefinition &, QWidget *, Messages &) override { throw std::runtime_error("printer gone"); }
};

} // namespace

// Each slot builds its own test database and workstation, prints through a capturing presenter,
// and compares the captured pages with the references or with explicit checks.
class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void optionsDialogStartsWithItsDefaultsAndTiesThePhoneToTheContact()
    {
        // The dialog is constructed but never shown, so its state is read exactly as the
        // constructor leaves it.
        TFormVolbyPriTisku dialog;
        QCOMPARE(dialog.windowTitle(), QString());
        QVERIFY(dialog.findChild<QLabel *>()->text() == "Zaškrtnutím zvolte položky, \nkteré se mají tisknout.");
        // Only the two customer boxes start unchecked; every other listed box starts checked.
        const QStringList off = {"cbZakNazev", "cbZakICO"};
        const QStringList boxes = {"cbZakNazev",   "cbZakICO",     "cbObjNazev", "cbObjAdresa",
                                   "cbObjKontakt", "cbObjTelefon", "cbSystem",   "cbTypKontroly",
                                   "cbPrac",       "cbPopisSys",   "cbPozn"};
        for (const QString &name : boxes) {
            auto *box = dialog.findChild<QCheckBox *>(name);
            QVERIFY2(box, qPrintable(name));
            QCOMPARE(box->isChecked(), !off.contains(name));
            // Every box but cbObjNazev can be toggled by the user.
            QCOMPARE(box->isEnabled(), name != "cbObjNazev");
        }
        auto *contact = dialog.findChild<QCheckBox *>("cbObjKontakt");
        auto *phone = dialog.findChild<QCheckBox *>("cbObjTelefon");
        // Unchecking the contact unchecks and disables the phone box, and the options the dialog
        // reports then exclude the phone.
        contact->click();
        QVERIFY(!phone->isChecked());
        QVERIFY(!phone->isEnabled());
        QVERIFY(!dialog.options().objectPhone);
        // Checking the contact again only re-enables the phone box. It stays unchecked rather than
        // returning to its earlier state.
        contact->click();
        QVERIFY(phone->isEnabled());
        QVERIFY(!phone->isChecked());
    }

    void plannedReportWithItsOptions()
    {
        TestDatabase db;
        reports::insertInspectionRegister(db);
        Workstation ws(db);
        const std::unique_ptr<MemoryTable> list = loadList(ws.session, InspectionListMode::Planned);
        // Row 1 is made current so the end of the test can check that printing leaves the cursor
        // where it was.
        QCOMPARE(list->size(), 3);
        list->setCurrentRow(1);
        CapturePresenter presenter;

        // cbObjTelefon is absent here because it follows the contact box, and cbObjNazev is absent
        // because it is disabled.
        const QMap<QString, bool> everythingOff = {
            {"cbZakNazev", false},   {"cbZakICO", false},   {"cbObjAdresa", false},
            {"cbObjKontakt", false}, {"cbSystem", false},   {"cbTypKontroly", false},
            {"cbPrac", false},       {"cbPopisSys", false}, {"cbPozn", false}};
        // Each case's map is applied on top of the defaults, so the empty first case prints the
        // default choices.
        const QList<QPair<QString, QMap<QString, bool>>> cases = {
            {"výchozí volby", {}},
            {"zákazník a IČO", {{"cbZakNazev", true}, {"cbZakICO", true}}},
            {"vše vypnuto", everythingOff},
            {"jen adresa vypnuta", {{"cbObjAdresa", false}}},
            {"kontakt bez telefonu", {{"cbObjTelefon", false}}},
            {"bez popisu opravy", {{"cbPozn", false}}},
            {"bez popisu systému", {{"cbPopisSys", false}}},
        };
        QString text;
        // Each print adds one document, so before a case's section is appended the document count
        // is one more than the sections already joined. For the third case, two "### " headers are
        // present and three documents are expected.
        for (const auto &[name, boxes] : cases) {
            whenOptionsShow(boxes);
            printInspectionList(ws.session, *list, InspectionListMode::Planned, nullptr, presenter);
            QCOMPARE(presenter.documents.size(), int(text.count("### ")) + 1);
            text += section(name, presenter.lastText());
        }
        // Rows 2 and 0 are zero-based and given out of order. The reference fixes how the selected
        // rows come out.
        whenOptionsShow({});
        printSelectedInspections(ws.session, *list, {2, 0}, InspectionListMode::Planned, nullptr, presenter);
        text += section("jen vybrané 3. a 1.", presenter.lastText());
        // The joined text is compared with data/planned.txt. An empty result means a match;
        // otherwise the result is the message shown on failure.
        const QString mismatch = reports::referenceMismatch("planned", text);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // The edge cases the reference holds, spelled out.
        const ReportDocument &defaults = presenter.documents.first();
        QStringList texts;
        for (const TextRun &run : defaults.pages.first().runs)
            texts << run.text;
        QVERIFY(texts.contains("Vídeňská 12  639 00 Brno")); // empty second line: two blanks
        QVERIFY(texts.contains("Eva Malá  "));               // contact without telephone and GSM
        QVERIFY(texts.contains("Jan Novák 543 210 987 602 123 456"));
        // With the defaults, both customer boxes are off, so the customer label never prints.
        QVERIFY(!texts.contains("Zákazník:"));
        // The third document is the everything-off case. Its run count must be exactly 10, so any
        // field that slips past a switched-off box raises it.
        QCOMPARE(presenter.documents.at(2).pages.first().runs.size(), 3 * 2 + 1 + 3); // date and object only
        // No message was shown: the planned list never asks about prices.
        QVERIFY(ws.messages.shown().isEmpty());
        QCOMPARE(list->currentRow(), 1);
    }

    void plannedReportCancelledOrWithoutRows()
    {
        TestDatabase db;
        reports::insertInspectionRegister(db);
        Workstation ws(db);
        const std::unique_ptr<MemoryTable> list = loadList(ws.session, InspectionListMode::Planned);
        CapturePresenter presenter;
        // The address box is changed and then the dialog is cancelled, so the changed choice never
        // leads to a document.
        whenOptionsShow({{"cbObjAdresa", false}}, "ButtonStorno");
        printInspectionList(ws.session, *list, InspectionListMode::Planned, nullptr, presenter);
        QVERIFY(presenter.documents.isEmpty());
        // No dialog at all for an empty selection or an empty list.
        printSelectedInspections(ws.session, *list, {}, InspectionListMode::Planned, nullptr, presenter);
        // The empty table has the same fields as a loaded list. It is printed in both modes, so
        // the performed mode's price question must not come up for it either, as the empty message
        // list below shows.
        MemoryTable empty(inspectionListFields());
        printInspectionList(ws.session, empty, InspectionListMode::Planned, nullptr, presenter);
        printInspectionList(ws.session, empty, InspectionListMode::Performed, nullptr, presenter);
        QVERIFY(presenter.documents.isEmpty());
        QVERIFY(ws.messages.shown().isEmpty());
        // The cancelled dialog is closed, and the empty prints never opened one.
        QVERIFY(!optionsDialog());
    }

    void performedReportPricesByLevelAndAnswer()
    {
        TestDatabase db;
        reports::insertInspectionRegister(db);
        QString text;
        // level goes to the workstation; asked says whether the price question should appear;
        // prices says whether "Cena:" should print.
        struct Case
        {
            QString name;
            int level;
            Messages::Answer answer;
            bool asked;
            bool prices;
        };
        // Levels 0 and 1 are asked. Levels 2 and 4 are not asked and print no prices even though a
        // Yes is queued for them.
        const QList<Case> cases = {{"úroveň 0, ceny ano", 0, Messages::Answer::Yes, true, true},
                                   {"úroveň 1, ceny ne", 1, Messages::Answer::No, true, false},
                                   {"úroveň 2", 2, Messages::Answer::Yes, false, false},
                                   {"úroveň 4", 4, Messages::Answer::Yes, false, false}};
        for (const Case &c : cases) {
            // A new workstation per case, on the same database, gives each level its own messages
            // and session.
            Workstation ws(db, c.level);
            // The answer is queued before the print so the question finds it when it is asked.
            ws.messages.answerNext(c.answer);
            const std::unique_ptr<MemoryTable> list = loadList(ws.session, InspectionListMode::Performed);
            QCOMPARE(list->size(), 10);
            CapturePresenter presenter;
            printInspectionList(ws.session, *list, InspectionListMode::Performed, nullptr, presenter);
            QCOMPARE(presenter.documents.size(), 1);
            QCOMPARE(ws.messages.contains("Tisknout včetně cen za kontroly?"), c.asked);
            if (c.asked)
                QCOMPARE(ws.messages.shown().first().title, QString());
            const QString pages = presenter.lastText();
            QCOMPARE(pages.contains("Cena:"), c.prices);
            // With prices, each of the 10 rows carries exactly one price label.
            QCOMPARE(pages.count("Cena:"), c.prices ? 10 : 0);
            // The title heads every page.
            const ReportDocument &document = presenter.documents.first();
            QVERIFY(document.pages.size() >= 2);
            // The title appears once per page, and the report has at least two pages.
            QCOMPARE(pages.count("Přehled provedených kontrol"), document.pages.size());
            // Only levels 0 and 1 go into the reference. Levels 2 and 4 are checked by the counts
            // above alone.
            if (c.level < 2)
                text += section(c.name, pages);
            // A second Yes is queued for the price question of the selected-rows print. Rows 9 and
            // 0 are the last and first of the ten.
            if (c.level == 0) {
                ws.messages.answerNext(Messages::Answer::Yes);
                printSelectedInspections(ws.session, *list, {9, 0}, InspectionListMode::Performed, nullptr, presenter);
                text += section("jen vybrané 10. a 1.", presenter.lastText());
            }
        }
        const QString mismatch = reports::referenceMismatch("performed", text);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void customerListAllSelectedAndContractOnly()
    {
        TestDatabase db;
        reports::insertInspectionRegister(db);
        reports::insertMoreCustomers(db);
        Workstation ws(db);
        CapturePresenter presenter;
        using Kind = CustomerListSelection::Kind;
        // Node lists are passed as given. The last case repeats node 1, and the reference shows
        // how that repeat prints.
        const QList<QPair<QString, CustomerListSelection>> cases = {
            {"Tisk seznamu", {Kind::All, {}}},
            {"Tisk jen smluvní", {Kind::ContractOnly, {}}},
            {"Tisk jen vybrané: jeden uzel", {Kind::Selected, {1}}},
            {"Tisk jen vybrané: tři uzly dvou zákazníků", {Kind::Selected, {3, 1, 1}}},
        };
        QString text;
        for (const auto &[name, selection] : cases) {
            printCustomerList(ws.session, selection, nullptr, presenter);
            text += section(name, presenter.lastText());
        }
        // Each case produced exactly one document.
        QCOMPARE(presenter.documents.size(), cases.size());
        // A Selected choice with no nodes prints nothing, so the count stays the same.
        printCustomerList(ws.session, {Kind::Selected, {}}, nullptr, presenter);
        QCOMPARE(presenter.documents.size(), cases.size());
        const QString mismatch = reports::referenceMismatch("customers", text);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Two customers of one name print under one heading, their objects merged by name.
        const QString all = documentText(presenter.documents.first());
        // The first document is the full list. The two same-named customers share a single
        // heading.
        QCOMPARE(all.count("] Gama"), 1);
        // The trailing newline matches the whole line "Sklad", not a longer name that starts with
        // it.
        QVERIFY(all.indexOf("] Dílna") < all.indexOf("] Sklad\n"));
        QVERIFY(ws.messages.shown().isEmpty());
        // The main connection is not left active after the print.
        QVERIFY(!ws.session.tMain().isActive());
    }

    void customerListKeepsEachHeadingWithItsObjects()
    {
        TestDatabase db;
        // Customers of one to four objects, some with long addresses, over many pages.
        for (int c = 1; c <= 40; ++c) {
            db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ADRESA3, ODPOSOBA, TEL, ENABLED) "
                    "values (?, ?, 'Hlavní 1', '602 00 Brno', 'Jan Novák', '545 000 111', 1)",
                    {c, QStringLiteral("Zákazník %1").arg(c, 2, 10, QLatin1Char('0'))});
            for (int o = 1; o <= 1 + (c * 5) % 4; ++o)
                db.exec(
                    "insert into OBJEKTY (NAZEV, ADRESA1, ADRESA2, ADRESA3, KONTOSOBA, ZAKAZNIK, SMLOUVA, ENABLED, "
                    "TYP) values (?, ?, ?, '602 00 Brno', 'Eva Malá', ?, 1, 1, 0)",
                    {QStringLiteral("Objekt %1").arg(o), QStringLiteral("Dlouhá ulice s delším názvem %1").arg(o),
                     c % 3 == 0 ? QStringLiteral("Areál bývalé přádelny, budova C, vchod od parkoviště") : QString(),
                     c});
        }
        Workstation ws(db);
        CapturePresenter presenter;
        // A default selection prints every customer.
        printCustomerList(ws.session, {}, nullptr, presenter);
        QCOMPARE(presenter.documents.size(), 1);
        const ReportDocument &document = presenter.documents.first();
        QVERIFY(document.pages.size() >= 8);

        // This is the font customer headings print in; a run counts as a heading only when its
        // font equals this exactly.
        const ReportFont heading{10, true, false, true};
        int continued = 0;
        QString customer; // the customer whose objects printed last
        for (int p = 0; p < document.pages.size(); ++p) {
            QList<TextRun> body;
            for (const TextRun &run : document.pages.at(p).runs) {
                // The body keeps 10-point runs that are not italic and not page numbers.
                if (!run.font.italic && !run.text.startsWith("Strana ") && run.font.pointSize == 10)
                    body << run;
            }
            // Runs are put in reading order: top first, then left for runs whose tops compare
            // fuzzily equal. The stable sort keeps the original order on full ties.
            std::stable_sort(body.begin(), body.end(), [](const TextRun &a, const TextRun &b) {
                return qFuzzyCompare(a.rect.top(), b.rect.top()) ? a.rect.left() < b.rect.left()
                                                                 : a.rect.top() < b.rect.top();
            });
            const QString where = QStringLiteral("strana %1").arg(p + 1);
            // A page after the first opens with a customer's heading, or repeats the name of
            // the customer whose objects go on.
            if (p > 0) {
                // A continued heading must name the customer whose heading came last, plus "
                // (pokračování)", and be followed directly by an object label.
                QVERIFY2(body.first().font == heading, qPrintable(where + ": " + body.first().text));
                if (body.first().text.endsWith(" (pokračování)")) {
                    QCOMPARE(body.first().text, customer + " (pokračování)");
                    QCOMPARE(body.at(1).text, QStringLiteral("Objekt:"));
                    ++continued;
                }
            }
            // No heading is left at the foot of a page: an object follows the last one.
            int lastHeading = -1;
            int lastObject = -1;
            for (int i = 0; i < body.size(); ++i) {
                // Continued headings end in ")", so only fresh headings move lastHeading and
                // update customer. Customer carries across pages for the check on the next page.
                if (body.at(i).font == heading && !body.at(i).text.endsWith(")")) {
                    lastHeading = i;
                    customer = body.at(i).text;
                }
                if (body.at(i).text == "Objekt:")
                    lastObject = i;
            }
            // The last object label must come after the last heading. A page with no fresh heading
            // passes as long as it holds an object.
            QVERIFY2(lastObject > lastHeading, qPrintable(where));
        }
        // At least one customer's objects ran onto a following page.
        QVERIFY(continued > 0);
        QVERIFY(ws.messages.shown().isEmpty());
    }

    void longValuesWrapInsideTheirCells_data()
    {
        // Each row names the report, the value handed to reports::columnText to pick the cell, and
        // the text that cell must hold in full.
        QTest::addColumn<QString>("report");
        QTest::addColumn<double>("column");
        QTest::addColumn<QString>("value");
        const QString address = "Obchodní a administrativní centrum Vlněna, budova C, 3. patro Přízova 1078/3, vchod "
                                "z ulice Křenová u zastávky 602 00 Brno-střed, Česká republika";
        QTest::newRow("planned: contact, telephone and GSM")
            << "planned" << 46.6 << "Ing. Jaroslava Nováková-Dvořáková, správa budovy 543 210 987 +420 602 123 456";
        QTest::newRow("performed: three long address lines") << "performed" << 42.3 << address;
        QTest::newRow("customers: an object's address") << "customers" << 36.4 << address;
        QTest::newRow("zones: the block beside the zone name") << "zones" << 27.5 << "Kancelář";
        QTest::newRow("zones: a type code") << "zones" << 14.8 << "POŽÁR";
    }

    void longValuesWrapInsideTheirCells()
    {
        QFETCH(QString, report);
        QFETCH(double, column);
        QFETCH(QString, value);
        TestDatabase db;
        // The zone rows change a block and a type code. The other rows give object 1 long address
        // and contact values.
        if (report == "zones") {
            reports::insertZoneRegister(db);
            db.exec("update EZSTABLE set BLOK = 'Kancelář' where MAININDEX = 104");
            db.exec("update SYSTYPYZON set KOD = 'POŽÁR' where MAININDEX = 3");
        } else {
            reports::insertInspectionRegister(db);
            db.exec("update OBJEKTY set ADRESA1 = ?, ADRESA2 = ?, ADRESA3 = ?, KONTOSOBA = ?, TEL = ?, GSM = ? "
                    "where MAININDEX = 1",
                    {"Obchodní a administrativní centrum Vlněna, budova C, 3. patro",
                     "Přízova 1078/3, vchod z ulice Křenová u zastávky", "602 00 Brno-střed, Česká republika",
                     "Ing. Jaroslava Nováková-Dvořáková, správa budovy", "543 210 987", "+420 602 123 456"});
        }
        Workstation ws(db);
        CapturePresenter presenter;
        if (report == "planned") {
            whenOptionsShow({});
            // The loaded table lives until the end of this statement, which covers the print call.
            printInspectionList(ws.session, *loadList(ws.session, InspectionListMode::Planned),
                                InspectionListMode::Planned, nullptr, presenter);
        } else if (report == "performed") {
            ws.messages.answerNext(Messages::Answer::Yes);
            printInspectionList(ws.session, *loadList(ws.session, InspectionListMode::Performed),
                                InspectionListMode::Performed, nullptr, presenter);
        } else if (report == "customers") {
            printCustomerList(ws.session, {}, nullptr, presenter);
        } else {
            // Zone table for system object 11, the same one the zone test prints in full.
            printZoneTable(ws.session, 11, nullptr, presenter);
        }
        QCOMPARE(presenter.documents.size(), 1);
        const ReportDocument &document = presenter.documents.first();
        // Nothing runs over the next cell or off the paper, and the whole value is there.
        const QStringList overflowing = reports::overflowingRuns(document);
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join('\n')));
        // Spaces are removed from the expected value before the check, so where the lines break
        // does not matter.
        QVERIFY2(reports::columnText(document, column).contains(QString(value).remove(' ')),
                 qPrintable(reports::columnText(document, column)));
    }

    void systemHistoryOverSeveralPages()
    {
        TestDatabase db;
        reports::insertInspectionRegister(db);
        // Thirty weekly inspections of system object 2 start a week after 2020-01-01, each done a
        // day after it was planned, each with a two-line note.
        for (int i = 1; i <= 30; ++i)
            db.exec(
                "insert into OPRAVY (SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, HOTOVO, POZN) values (2, ?, ?, 1, 3, 1, ?)",
                {QDate(2020, 1, 1).addDays(7 * i), QDate(2020, 1, 2).addDays(7 * i),
                 QStringLiteral("Kontrola %1 bez závad.\nVyměněna baterie.").arg(i)});
        Workstation ws(db);
        CapturePresenter presenter;
        // The short history of system 1 comes first; its text is kept to compare a later reprint
        // against.
        printSystemHistory(ws.session, systemHistoryLines(ws.session.tMain(), 1), nullptr, presenter);
        const QString first = presenter.lastText();
        const QStringList lines = systemHistoryLines(ws.session.tMain(), 2);
        printSystemHistory(ws.session, lines, nullptr, presenter);
        const QString longHistory = presenter.lastText();
        // An empty list still produces a document, and its text goes into the reference.
        printSystemHistory(ws.session, {}, nullptr, presenter);
        const QString empty = presenter.lastText();
        // Printing again prints the current text, not the earlier one with it.
        printSystemHistory(ws.session, systemHistoryLines(ws.session.tMain(), 1), nullptr, presenter);
        QCOMPARE(presenter.lastText(), first);

        // Document 1 is the long history of system 2.
        QVERIFY(presenter.documents.at(1).pages.size() >= 3);
        for (const QString &line : lines)
            QVERIFY2(line.isEmpty() || longHistory.contains("] " + line + "\n"), qPrintable(line));
        // An entry is not torn between pages: every page's body runs from an entry's date
        // to a separator.
        const ReportDocument &document = presenter.documents.at(1);
        // The separator that closes each entry is 78 dashes.
        const QString separator(78, '-');
        for (int p = 0; p < document.pages.size(); ++p) {
            QStringList body;
            for (const TextRun &run : document.pages.at(p).runs) {
                // The body drops italic runs, page numbers and the title that heads each page.
                if (!run.font.italic && !run.text.startsWith("Strana ") && run.text != "Historie systému")
                    body << run.text;
            }
            // The first body run must parse as a dd.MM.yyyy date, and the last must be the
            // separator.
            QVERIFY2(QDate::fromString(body.constFirst(), "dd.MM.yyyy").isValid(), qPrintable(body.constFirst()));
            QCOMPARE(body.constLast(), separator);
        }
        const QString mismatch =
            reports::referenceMismatch("history", section("jedna kontrola", first) + section("bez kontrol", empty)
                                                      + section("dlouhá", longHistory));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void zoneTableWithHeaderLegendsAndNotes()
    {
        TestDatabase db;
        reports::insertZoneRegister(db);
        // The workstation is built with level 3; no message is expected from it.
        Workstation ws(db, 3);
        CapturePresenter presenter;
        // System objects 11, 12 and 13 are printed in turn, matching the section names in the
        // reference.
        printZoneTable(ws.session, 11, nullptr, presenter);
        const QString full = presenter.lastText();
        printZoneTable(ws.session, 12, nullptr, presenter);
        const QString connected = presenter.lastText();
        printZoneTable(ws.session, 13, nullptr, presenter);
        const QString noHeader = presenter.lastText();
        QCOMPARE(presenter.documents.size(), 3);
        QVERIFY(ws.messages.shown().isEmpty());
        const QString mismatch =
            reports::referenceMismatch("zones", section("SYSOBJ 11", full) + section("SYSOBJ 12, připojený", connected)
                                                    + section("SYSOBJ 13, firma nenalezena", noHeader));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        QVERIFY(full.contains("Adresa: Vídeňská 12, 639 00 Brno\n"));
        QVERIFY(full.contains("PCO: nepřipojen\n"));
        QVERIFY(full.contains("] O - Okamžitá\n"));
        QVERIFY(full.contains("] SA-200 - Magnetické kontakty\n"));
        // Despite how the zone register is built, the element appears in just one listing.
        QCOMPARE(full.count("JS-20 Largo - "), 1);
        // No fallback group heading prints for this data.
        QVERIFY(!full.contains("Bez skupiny"));
        QVERIFY(connected.contains("Adresa: Ostrava\n"));
        QVERIFY(connected.contains("PCO: Pult Brno\n"));
        // Object 13's print has neither the customer line nor the PCO line.
        QVERIFY(!noHeader.contains("Zákazník:"));
        QVERIFY(!noHeader.contains("PCO:"));
    }

    void anErrorEndsThePrintWithTheNotice()
    {
        TestDatabase db;
        reports::insertZoneRegister(db);
        Workstation ws(db);
        FailingPresenter failing;
        // The presenter's exception is caught by the print, which shows the single notice with an
        // empty title.
        printCustomerList(ws.session, {}, nullptr, failing);
        QCOMPARE(ws.messages.texts(), QStringList{"Při tisku došlo k chybě."});
        QCOMPARE(ws.messages.shown().first().title, QString());

        // The element cells are read while the zones print; a failing read ends the print.
        db.exec("alter table EZSPRVKY alter column POCET to KUSU");
        // The messages are cleared so the next check sees only the notice from this print.
        ws.messages.clear();
        CapturePresenter presenter;
        printZoneTable(ws.session, 11, nullptr, presenter);
        // The failed print hands over no document and leaves the main connection inactive.
        QVERIFY(presenter.documents.isEmpty());
        QCOMPARE(ws.messages.texts(), QStringList{"Při tisku došlo k chybě."});
        QVERIFY(!ws.session.tMain().isActive());
    }

    // The name a save dialog suggests for a protocol says which visit it is: the visit's
    // date (performed, else planned) and the object, made fit for a file name.
    void theProtocolsFileNameSaysWhichVisit_data()
    {
        QTest::addColumn<QDate>("planned");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("a planned visit") << QDate(2026, 1, 5) << "Sklad Alfa"
                                         << "Protokol 2026-01-05 Sklad Alfa";
        // The planned date 2025-12-01 belongs to a visit performed on 2025-12-03, so the performed
        // date names the file.
        QTest::newRow("a performed visit") << QDate(2025, 12, 1) << "Sklad Alfa"
                                           << "Protokol 2025-12-03 Sklad Alfa";
        // '/', ':' and each '"' become '-', while spaces stay. So "Sklad A/B: \"sever\"" becomes
        // "Sklad A-B- -sever-".
        QTest::newRow("characters a file name cannot hold") << QDate(2026, 1, 5) << "Sklad A/B: \"sever\""
                                                            << "Protokol 2026-01-05 Sklad A-B- -sever-";
    }

    void theProtocolsFileNameSaysWhichVisit()
    {
        QFETCH(QDate, planned);
        QFETCH(QString, object);
        QFETCH(QString, fileName);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        db.exec("update OBJEKTY set NAZEV = ? where MAININDEX = 1", {object});
        // The key selects object 1's visit on the planned date from this row.
        const int key = db.scalar("select MAININDEX from OPRAVY where SYSOBJ = 1 and DATUM = ?", {planned}).toInt();
        Workstation ws(db);
        ReportDefinition report;
        // An empty string from readProtocolReport means the report was read without error.
        QCOMPARE(readProtocolReport(ws.session.tMain(), key, report), QString());
        const ReportDocument document = layoutReport(report);
        // Only the file name part of the suggested path is compared, so the directory it suggests
        // does not matter.
        QCOMPARE(QFileInfo(suggestedOutputPath(document.fileName)).fileName(), fileName);
        // The print job keeps the report's title.
        QCOMPARE(document.title, QString("Protokol o kontrole"));
    }
};

// The test main builds the application object that the widgets and the top-level widget scan need.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
