// The papers of a visit on a real database: the inspection protocol and the notice for the
// monitoring stations, against their references (data/protocol.txt, data/pconotice.txt),
// the rows the notice reads, and the list buttons and the dialog that print them.

#include "reportsfixture.h"

#include "app/databasework.h"
#include "app/session.h"
#include "data/memorytable.h"
#include "inspections/inspectionlistpage.h"
#include "inspections/inspectionlisttab.h"
#include "platform/db/transaction.h"
#include "reports/listprintbuttons.h"
#include "reports/pconotice.h"
#include "reports/pconoticedialog.h"
#include "reports/printing.h"
#include "reports/reportdata.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace ursa;
using reports::CapturePresenter;
using reports::Workstation;

namespace {

// Fills a fresh database with the zone and monitoring fixtures for each test, then prints through
// a Workstation session into a CapturePresenter, which keeps every ReportDocument instead of
// printing it. Protocols and notices are checked as whole texts against labelled reference
// sections and also page by page, each page rendered alone from a copy of its document.
// readPcoNotice and pcoNoticePeriod are called directly to test the notice's rows and period. The
// last test drives the list tab's print buttons and the modal notice dialog, answering the dialog
// from a zero-delay timer.
void insertRegister(TestDatabase &db)
{
    reports::insertZoneRegister(db);
    reports::insertMonitoringRegister(db);
}

// The "### name" line labels each text, so several texts joined form one reference file that
// referenceMismatch compares section by section.
QString section(const QString &name, const QString &text)
{
    return QStringLiteral("### ") + name + QLatin1Char('\n') + text;
}

// The text of each page of a document.
QStringList pageTexts(const ReportDocument &document)
{
    QStringList pages;
    for (const ReportPage &page : document.pages) {
        // The copy keeps every other field of the document, so the single page is rendered with
        // the same data; only the page list shrinks to one.
        ReportDocument one = document;
        one.pages = {page};
        pages << documentText(one);
    }
    return pages;
}

QString missingRecordText()
{
    // The expected wording comes from reportMissingRecord itself, so the test never spells it out;
    // value(0) gives an empty string if nothing was reported.
    ScriptedMessages expected;
    reportMissingRecord(expected);
    return expected.texts().value(0);
}

template <typename Widget>
Widget *childOf(QWidget *parent, const char *name)
{
    // A null parent gives null instead of a crash, so a lookup inside a dialog that was not found
    // fails in the following QVERIFY.
    return parent ? parent->findChild<Widget *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

class TestVisitReports : public QObject
{
    Q_OBJECT

private slots:
    void protocolOfAnAlarmSystemAndOfACameraSystem()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation ws(db, 4);
        CapturePresenter presenter;
        // Each print call adds one document to the presenter, and lastText reads the newest, so
        // the texts are taken right after each call.
        printInspectionProtocol(ws.session, 201, nullptr, presenter);
        const QString alarm = presenter.lastText();
        printInspectionProtocol(ws.session, 205, nullptr, presenter);
        const QString camera = presenter.lastText();
        QCOMPARE(presenter.documents.size(), 2);
        QVERIFY2(ws.messages.shown().isEmpty(), qPrintable(ws.messages.texts().join('\n')));
        // Both protocols go into the one "protocol" reference, each under its own label.
        const QString mismatch =
            reports::referenceMismatch("protocol", section("kontrola 201, EZS se zónami", alarm)
                                                       + section("kontrola 205, kamerový systém, provedená", camera));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Each protocol must fit on one page, with no text run wider than its box.
        for (const ReportDocument &document : presenter.documents) {
            QCOMPARE(document.pages.size(), 1);
            const QStringList overflowing = reports::overflowingRuns(document);
            QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join('\n')));
        }

        // The header: customer, object, address, system and type, degree, firm and codes,
        // kind, technician and date.
        for (const char *expected : {"] Novák a syn\n", "] Sklad Brno\n", "] Vídeňská 12, 639 00 Brno\n",
                                     "] Galaxy 48 (EZS - Zabezpečovací systém)\n", "] Stupeň 2\n", "] Pult Brno [",
                                     "] 1001 / 01\n", "] kontrola (Plánovaná kontrola) [", "] Karel Dvořák\n",
                                     "Datum: [36.0] 02.02.2026\n", "] Vyměnit akumulátor v ústředně.\n"})
            QVERIFY2(alarm.contains(QString::fromUtf8(expected)), expected);
        // A row per zone with its elements, two boxes per zone and per check line.
        QVERIFY(alarm.contains("] Kancelář vedoucího skladu [") && alarm.contains("] v prvním patře u schodiště\n"));
        QVERIFY(alarm.contains("] 2x JS-20 Largo (PIR) ["));
        // Four zones and four check lines, with two boxes each: (4 + 4) * 2 = 16.
        QCOMPARE(alarm.count("□"), (4 + 4) * 2);
        for (const char *check : {"Komunikátor a přenos na PCO", "Podpis technika:", "Podpis zákazníka:"}) {
            QVERIFY2(alarm.contains(QString::fromUtf8(check)), check);
            QVERIFY2(camera.contains(QString::fromUtf8(check)), check);
        }
        // The alarm system's own check lines, not on the camera system's protocol.
        for (const char *check : {"Sabotážní kontakty (tamper)", "Sirény a signalizace"}) {
            QVERIFY2(alarm.contains(QString::fromUtf8(check)), check);
            QVERIFY2(!camera.contains(QString::fromUtf8(check)), check);
        }
        // A zone's stored note in its row, a line to write on where it has none.
        QVERIFY(alarm.contains("[160.0 8] Zpoždění 30 s\n"));
        QVERIFY(alarm.contains("[160.0 8] Detektor nad"));
        QCOMPARE(alarm.count("[160.0] ___"), 2 + 4);
        QVERIFY(alarm.contains("] Strana 1 z 1 ["));

        // Another system: no zone table; a performed inspection with its date performed.
        QVERIFY(!camera.contains("Zóny systému"));
        QVERIFY(!camera.contains("Název zóny"));
        // Four check lines with two boxes each and no zone rows: 4 * 2 = 8.
        QCOMPARE(camera.count("□"), 4 * 2);
        QVERIFY(camera.contains("] Hikvision NVR (CCTV - Kamerový systém)\n"));
        QVERIFY(camera.contains("Provedeno: [36.0] 21.01.2026\n"));
        QVERIFY(camera.contains("] Agentura Orel [") && camera.contains("] 2210\n"));
        QVERIFY(!camera.contains("Vyměnit akumulátor"));
        // A revision says so.
        printInspectionProtocol(ws.session, 202, nullptr, presenter);
        QVERIFY(presenter.lastText().contains("] revize (Plánovaná revize) ["));
        QVERIFY(presenter.lastText().contains("Datum: [36.0] 02.02.2026\n"));
    }

    void protocolHeaderOnEveryPage()
    {
        TestDatabase db;
        insertRegister(db);
        // Sixty zones: the protocol of the system 12 (inspection 203) runs over pages.
        for (int zone = 1; zone <= 60; ++zone)
            db.exec("insert into EZSTABLE (SYSOBJ, NR, TYP, BLOK, UMISTENI) values (12, ?, 1, 'A', ?)",
                    {zone, QStringLiteral("Místnost %1").arg(zone)});
        Workstation ws(db);
        CapturePresenter presenter;
        printInspectionProtocol(ws.session, 203, nullptr, presenter);
        QCOMPARE(presenter.documents.size(), 1);
        const QStringList pages = pageTexts(presenter.documents.first());
        // Sixty zones must push the protocol onto at least two pages.
        QVERIFY2(pages.size() >= 2, qPrintable(pages.join('\n')));
        for (int p = 0; p < pages.size(); ++p) {
            const QString &page = pages.at(p);
            QVERIFY2(page.contains("Protokol o kontrole") && page.contains("] Sklad Ostrava\n")
                         && page.contains("] Pult Brno [") && page.contains("] 1002\n"),
                     qPrintable(QStringLiteral("strana %1:\n%2").arg(p + 1).arg(page)));
            // The zone captions head every page with zones.
            if (page.contains("] Místnost "))
                QVERIFY2(page.contains("Název zóny"), qPrintable(page));
        }
        const QString all = pages.join(QString());
        // Each of the 60 zones is printed once over all the pages: no row is lost or repeated at a
        // page break.
        QCOMPARE(all.count("] Místnost "), 60);
        QCOMPARE(all.count("Zóny systému"), 1);
        // The zone heading and the signature block appear once each, and the signature only on the
        // last page.
        QCOMPARE(all.count("Podpis zákazníka:"), 1);
        QVERIFY(pages.last().contains("Podpis zákazníka:"));
        // Sixty zones plus four check lines, two boxes each: (60 + 4) * 2 = 128.
        QCOMPARE(all.count("□"), (60 + 4) * 2);
        // The inspection has no note: no note line.
        QVERIFY(!all.contains("Poznámka: ["));
        // The technician line belongs to the header repeated on each page, so it appears exactly
        // once per page.
        QCOMPARE(all.count("Technik: [140.0] Karel Dvořák\n"), pages.size());
        // Every page says which of how many it is.
        for (int p = 0; p < pages.size(); ++p)
            QVERIFY2(pages.at(p).contains(QStringLiteral("] Strana %1 z %2 [").arg(p + 1).arg(pages.size())),
                     qPrintable(pages.at(p)));
    }

    // The check lines are those of the system's type (by its abbreviation), the transmission
    // to the station only on a connected system.
    void protocolCheckLinesFollowTheSystem_data()
    {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<bool>("monitored");
        QTest::addColumn<QStringList>("checks");
        // Check-line labels shared by several rows; each row lists its lines in printed order.
        const QString power = "Napájení ze sítě a záložní akumulátor";
        const QString transmission = "Komunikátor a přenos na PCO";
        const QString tamper = "Sabotážní kontakty (tamper)";
        const QStringList fire{"Hlásiče požáru a tlačítkové hlásiče", "Signalizace požáru a poruchy"};
        QTest::newRow("alarm, connected")
            << "EZS" << true << QStringList{power, transmission, tamper, "Sirény a signalizace"};
        QTest::newRow("alarm, not connected") << "EZS" << false << QStringList{power, tamper, "Sirény a signalizace"};
        QTest::newRow("fire, not connected") << "EPS" << false << QStringList{power} + fire;
        // A leading blank and lower case still select the fire lines, so the abbreviation is
        // matched without them.
        QTest::newRow("fire, connected, written otherwise")
            << " eps" << true << QStringList{power, transmission} + fire;
        QTest::newRow("camera, connected") << "CCTV" << true
                                           << QStringList{"Napájení ze sítě a záložní zdroj", transmission,
                                                          "Kamery a kvalita obrazu", "Záznam a přehrávání"};
        QTest::newRow("access, not connected")
            << "ACS" << false << QStringList{power, "Čtečky a ovládání dveří", "Zámky a dveřní kontakty"};
        QTest::newRow("transmitter, connected") << "PCO" << true << QStringList{power, transmission, tamper};
        // An empty or unknown abbreviation falls back to "Funkce systému", after power and, on a
        // connected system, transmission.
        QTest::newRow("no abbreviation") << "" << false << QStringList{power, "Funkce systému"};
        QTest::newRow("another type, connected") << "XYZ" << true << QStringList{power, transmission, "Funkce systému"};
    }

    void protocolCheckLinesFollowTheSystem()
    {
        QFETCH(QString, abbreviation);
        QFETCH(bool, monitored);
        QFETCH(QStringList, checks);
        TestDatabase db;
        insertRegister(db);
        // The expected lines follow type 2's abbreviation and system row 14's PCO flag when
        // inspection 202 is printed.
        db.exec("update TYPYSYS set ZKRATKA = ? where MAININDEX = 2", {abbreviation});
        db.exec("update SYSOBJ set PCO = ? where MAININDEX = 14", {monitored ? 1 : 0});
        Workstation ws(db);
        CapturePresenter presenter;
        printInspectionProtocol(ws.session, 202, nullptr, presenter);
        QVERIFY2(ws.messages.shown().isEmpty(), qPrintable(ws.messages.texts().join('\n')));
        const QString text = presenter.lastText();
        // Only the part between the "Kontrola zařízení" heading and "Zjištěné závady" is searched,
        // so boxes elsewhere are not read as check lines.
        const QString checkPart = text.section("Kontrola zařízení", 1).section("Zjištěné závady", 0, 0);
        QStringList printed;
        // Each match captures a check line's label, the text before its box on the same row.
        static const QRegularExpression line("\\[0\\.0\\] (.+) \\[124\\.0 c\\] □");
        for (auto match = line.globalMatch(checkPart); match.hasNext();)
            printed << match.next().captured(1);
        QCOMPARE(printed, checks);
    }

    void protocolOfAnInspectionThatIsGone()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation ws(db);
        CapturePresenter presenter;
        // No inspection has key 999.
        printInspectionProtocol(ws.session, 999, nullptr, presenter);
        QVERIFY(presenter.documents.isEmpty());
        QCOMPARE(ws.messages.texts(), QStringList{missingRecordText()});
        // The failed read leaves no transaction open on the session's main connection.
        QVERIFY(!ws.session.tMain().isActive());
    }

    void pcoNoticeForADayWithTwoFirmsAndADayWithNone()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation ws(db, 3);
        CapturePresenter presenter;
        // A period of one day has the same date at both ends.
        printPcoNotice(ws.session, {QDate(2026, 2, 2), QDate(2026, 2, 2)}, nullptr, presenter);
        const QString twoFirms = presenter.lastText();
        printPcoNotice(ws.session, {QDate(2026, 2, 1), QDate(2026, 2, 1)}, nullptr, presenter);
        const QString none = presenter.lastText();
        QCOMPARE(presenter.documents.size(), 2);
        QVERIFY2(ws.messages.shown().isEmpty(), qPrintable(ws.messages.texts().join('\n')));
        const QString mismatch = reports::referenceMismatch("pconotice", section("02.02.2026, dvě firmy", twoFirms)
                                                                             + section("01.02.2026, nic", none));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        for (const ReportDocument &document : presenter.documents) {
            const QStringList overflowing = reports::overflowingRuns(document);
            QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join('\n')));
        }

        // Each firm under its own heading, in the order of their names, with its contact.
        const qsizetype orel = twoFirms.indexOf("] Agentura Orel\n");
        const qsizetype brno = twoFirms.indexOf("] Pult Brno\n");
        // The firm whose name sorts first must come first, and both must be found.
        QVERIFY2(orel >= 0 && brno > orel, qPrintable(twoFirms));
        QVERIFY(twoFirms.contains("Tel.: 541 000 111, E-mail: pult@example.cz"));
        QVERIFY(twoFirms.contains("Rádio: R-4471"));
        QVERIFY(twoFirms.contains("GSM: +420 602 118 440"));
        // The system that is not connected (its object is Sklad Brno too) is not listed.
        QCOMPARE(twoFirms.count("] Sklad Brno ["), 1);
        QVERIFY(!twoFirms.contains("03.02.2026"));
        // Each firm on a page of its own under the notice's heading, the title with a dash.
        const QStringList pages = pageTexts(presenter.documents.first());
        // Two firms give two pages, since each firm gets a page of its own.
        QCOMPARE(pages.size(), 2);
        for (const QString &page : pages) {
            QVERIFY2(page.contains("] Oznámení PCO – systémy ve zkoušce [") && page.contains("] 02.02.2026\n")
                         && page.contains("převeďte je po dobu kontroly do stavu zkouška"),
                     qPrintable(page));
        }
        QVERIFY(pages.at(0).contains("] Agentura Orel\n") && !pages.at(0).contains("] Pult Brno\n"));
        QVERIFY(pages.at(1).contains("] Pult Brno\n") && !pages.at(1).contains("] Agentura Orel\n"));
        QVERIFY(none.contains("] Oznámení PCO – systémy ve zkoušce ["));
        QVERIFY(none.contains("V zadaném období nejsou naplánovány žádné kontroly systémů připojených na PCO."));
        QVERIFY(none.contains("] 01.02.2026\n"));
        // The notice for an empty period has no rows, so it has no technician column either.
        QVERIFY(!none.contains("Technik"));
    }

    // The system code and the subcode stay on one line: "Praha / 10" is never split.
    void pcoNoticeCodesStayWhole_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("subcode");
        // Each row's code and subcode must print as one piece; the rows widen it from a word to
        // eight digits to eight wide letters.
        QTest::newRow("a place name") << "Praha"
                                      << "10";
        QTest::newRow("eight digits") << "12345678"
                                      << "12";
        QTest::newRow("eight wide letters") << "PRAHA-10"
                                            << "999";
    }

    void pcoNoticeCodesStayWhole()
    {
        QFETCH(QString, code);
        QFETCH(QString, subcode);
        TestDatabase db;
        insertRegister(db);
        // System row 11 is among the systems the one-day notice prints, so its codes are the ones
        // checked.
        db.exec("update SYSOBJ set PCO_NR = ?, PCO_SUB_NR = ? where MAININDEX = 11", {code, subcode});
        Workstation ws(db);
        CapturePresenter presenter;
        printPcoNotice(ws.session, {QDate(2026, 2, 2), QDate(2026, 2, 2)}, nullptr, presenter);
        // Blanks of any kind: the cell may keep the codes together with non-breaking ones.
        const QString text = presenter.lastText().replace(QChar::Nbsp, ' ');
        // The codes must stand together with only " / " between them, inside one run and not
        // broken across two lines.
        QVERIFY2(text.contains("b] " + code + " / " + subcode + " ["), qPrintable(text));
    }

    void pcoNoticeRows_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("firm");
        // "firm | date | codes | technician" in printed order.
        QTest::addColumn<QStringList>("rows");
        const QDate first(2026, 2, 2);
        const QDate last(2026, 2, 4);
        const QString orel = "Agentura Orel | 02.02.2026 | 2210 | neurčen";
        const QString brno201 = "Pult Brno | 02.02.2026 | 1001 / 01 | Karel Dvořák";
        const QString brno203 = "Pult Brno | 02.02.2026 | 1002 | Karel Dvořák";
        const QString brno207 = "Pult Brno | 04.02.2026 | 1002 | neurčen";
        // Firm -1 selects every firm.
        QTest::newRow("one day, every firm") << first << first << -1 << QStringList{orel, brno201, brno203};
        // A firm reference that matches no firm keeps its rows, under a name that says so.
        QTest::newRow("three days, every firm")
            << first << last << -1
            << QStringList{"Firma 99 (v seznamu firem není) | 03.02.2026 |  | neurčen", orel, brno201, brno203,
                           brno207};
        QTest::newRow("three days, one firm") << first << last << 1 << QStringList{brno201, brno203, brno207};
        QTest::newRow("the other firm") << first << last << 2 << QStringList{orel};
        // Firm 0 selects inspections with no firm; there are none in these three days.
        QTest::newRow("the unassigned firm") << first << last << 0 << QStringList{};
        QTest::newRow("a day without inspections") << QDate(2026, 2, 1) << QDate(2026, 2, 1) << -1 << QStringList{};
        // The camera system's inspection of 20.01.2026 was performed: it is not on test.
        QTest::newRow("a performed inspection") << QDate(2026, 1, 20) << QDate(2026, 1, 21) << -1 << QStringList{};
    }

    void pcoNoticeRows()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, firm);
        QFETCH(QStringList, rows);
        TestDatabase db;
        insertRegister(db);
        Workstation ws(db);
        // Read inside a scope on the main transaction, committed once the data is in hand.
        db::ReadScope reading(ws.session.tMain());
        const PcoNoticeData data = readPcoNotice(reading, {from, to, firm});
        reading.commit();
        QStringList read;
        // Each row's four fields are joined in the same form as the expected strings.
        for (int row = 0; row < data.rows->rowCount(); ++row) {
            QStringList fields;
            for (const char *field : {"FNAZEV", "DATUM", "KOD", "TECHNIK"})
                fields << data.rows->text(row, QString::fromLatin1(field));
            read << fields.join(" | ");
        }
        QCOMPARE(read, rows);
        // firmName holds the chosen firm's name, "neurčena" for firm 0, and stays empty for -1
        // (every firm).
        QCOMPARE(data.firmName, firm == 1   ? QString("Pult Brno")
                                : firm == 2 ? QString("Agentura Orel")
                                : firm == 0 ? QString("neurčena")
                                            : QString());
    }

    void noticePeriodFromTheListFilter_data()
    {
        QTest::addColumn<QDate>("filterFrom");
        QTest::addColumn<QDate>("filterTo");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // Today is passed in as the third argument, so the result does not depend on the clock.
        const QDate today(2026, 1, 27);
        const QDate a(2026, 2, 2);
        const QDate b(2026, 2, 6);
        QTest::newRow("both dates") << a << b << a << b;
        // A single bound becomes a one-day period on that day, whichever bound is given.
        QTest::newRow("from only: that day") << a << QDate() << a << a;
        QTest::newRow("to only: that day") << QDate() << b << b << b;
        QTest::newRow("no dates: today") << QDate() << QDate() << today << today;
    }

    void noticePeriodFromTheListFilter()
    {
        QFETCH(QDate, filterFrom);
        QFETCH(QDate, filterTo);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // With both filter dates null the period is today to today, here 27.01.2026.
        const auto period = pcoNoticePeriod(filterFrom, filterTo, QDate(2026, 1, 27));
        QCOMPARE(period.first, from);
        QCOMPARE(period.second, to);
    }

    void listButtonsPrintTheProtocolAndTheNotice()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation ws(db, 4);
        CapturePresenter presenter;
        const std::unique_ptr<InspectionListTab> planned(
            createInspectionListTab(ws.session, InspectionListMode::Planned));
        connectListPrintButtons(ws.session, planned.get(), planned.get(), presenter);
        // Refreshing with key 201 makes inspection 201 the current row, the one the protocol
        // button prints.
        planned->ObnovitSeznamKontrol(201);
        QVERIFY(planned->waitUntilLoaded());
        QCOMPARE(planned->table()->current("MAININDEX").toInt(), 201);

        auto *protocol = childOf<QPushButton>(planned->buttonBar(), "ButtonProtokolN");
        auto *notice = childOf<QPushButton>(planned->buttonBar(), "ButtonOznamitPCO");
        QVERIFY(protocol && notice);
        QCOMPARE(protocol->text(), QString("Protokol"));
        QCOMPARE(notice->text(), QString("Oznámit PCO"));
        // Printing is for every level, the read-only ones too.
        QVERIFY(protocol->isEnabled() && notice->isEnabled());
        // The protocol is printed at once into the presenter, before click returns.
        protocol->click();
        QCOMPARE(presenter.documents.size(), 1);
        QVERIFY(presenter.lastText().contains("] Sklad Brno\n"));
        QVERIFY(presenter.lastText().contains("] 1001 / 01\n"));

        // The notice starts with the list filter's days; "Od" after "Do" is refused.
        FiltrKontrol filter = planned->listFilter();
        filter.dateFrom = QDate(2026, 2, 2);
        filter.dateTo = QDate(2026, 2, 4);
        planned->setFilter(filter);
        bool answered = false;
        // notice->click opens the modal dialog and waits in its event loop, where this zero-delay
        // timer fires to fill in and answer it.
        QTimer::singleShot(0, this, [this, &ws, &answered] {
            auto *dialog = qobject_cast<PcoNoticeDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *from = childOf<QDateEdit>(dialog, "dePcoOd");
            auto *to = childOf<QDateEdit>(dialog, "dePcoDo");
            auto *firm = childOf<QComboBox>(dialog, "cbPcoFirma");
            QVERIFY(from && to && firm);
            QCOMPARE(from->date(), QDate(2026, 2, 2));
            QCOMPARE(to->date(), QDate(2026, 2, 4));
            QCOMPARE(firm->itemText(0), QString("všechny"));
            QCOMPARE(firm->currentIndex(), 0);
            QVERIFY(firm->findText("Pult Brno") > 0 && firm->findText("Agentura Orel") > 0);
            firm->setCurrentIndex(firm->findText("Pult Brno"));
            // A "Do" before "Od": OK must show the message and leave the dialog open.
            to->setDate(QDate(2026, 2, 1));
            childOf<QPushButton>(dialog, "ButtonOK")->click();
            QCOMPARE(ws.messages.texts(), QStringList{"Datum „Od“ je až po datu „Do“."});
            QVERIFY(dialog->isVisible());
            // answered shows that the lambda reached its end before the valid range is confirmed.
            to->setDate(QDate(2026, 2, 3));
            answered = true;
            childOf<QPushButton>(dialog, "ButtonOK")->click();
        });
        // Returns only after the dialog has closed.
        notice->click();
        QVERIFY(answered);
        QCOMPARE(presenter.documents.size(), 2);
        const QString text = presenter.lastText();
        // The printed period is the corrected 02.02–03.02, and only the chosen firm is listed.
        QVERIFY2(text.contains("] 02.02.2026 - 03.02.2026\n") && text.contains("] Pult Brno\n"), qPrintable(text));
        QVERIFY(!text.contains("Agentura Orel"));
        QVERIFY(!text.contains("04.02.2026"));

        // "Storno" prints nothing.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<PcoNoticeDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            childOf<QPushButton>(dialog, "ButtonStorno")->click();
        });
        notice->click();
        // After the cancelled dialog the count stays at two documents.
        QCOMPARE(presenter.documents.size(), 2);

        // The performed list has "Protokol" but no notice.
        const std::unique_ptr<InspectionListTab> performed(
            createInspectionListTab(ws.session, InspectionListMode::Performed));
        connectListPrintButtons(ws.session, performed.get(), performed.get(), presenter);
        // The performed list has no notice button at all.
        QVERIFY(!childOf<QPushButton>(performed->buttonBar(), "ButtonOznamitPCO"));
        performed->ObnovitSeznamKontrol(205);
        QVERIFY(performed->waitUntilLoaded());
        // The performed list's protocol button has a name of its own; inspection 205 is its
        // current row.
        childOf<QPushButton>(performed->buttonBar(), "ButtonProtokolP")->click();
        QCOMPARE(presenter.documents.size(), 3);
        QVERIFY(presenter.lastText().contains("Provedeno: [36.0] 21.01.2026\n"));
    }
};

// Defines main, which runs each private slot as a test; the widget tests need the application
// object it creates.
QTEST_MAIN(TestVisitReports)
#include "tst_visitreports.moc"
