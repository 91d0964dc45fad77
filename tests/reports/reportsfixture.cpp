/*
 * Fills a test database with small registers for report tests: customers, sites, systems and
 * inspections, alarm zones with their devices, and monitoring-centre links. It also gives helpers
 * to run reports and check their laid-out pages. Workstation opens a session on a TestDatabase at
 * a chosen access level, and CapturePresenter lays out each report it is given, with a fixed print
 * date, and keeps the result. overflowingRuns and columnText read the text runs of those documents
 * by position, and referenceMismatch compares a report's text with a stored reference file.
 * insertMonitoringRegister updates rows that insertZoneRegister creates, so it must be called
 * after it.
 */
#include "reportsfixture.h"

#include "reports/reportdefinition.h"
#include "reports/reportfonts.h"
#include "reports/reportlayout.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace reports {

// Two customers, three sites with one system each, and thirteen inspections. Three are open, with
// no completion date, and ten are done. The technician 0 has no PRAC row.
void insertInspectionRegister(TestDatabase &db)
{
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací systém', 'EZS')");
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Brno a okolí', 'BRNO')");
    db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Karel Dvořák', 1)");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (1, 'Galaxy 48', 1, 1)");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (2, 'Jablotron 100', 1, 1)");
    // The first customer has no second address line, and the second customer has all three lines
    // but no GSM or e-mail.
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, ICO, ODPOSOBA, TEL, GSM, EMAIL, "
            "ENABLED) values (1, 'Novák a syn', 'Cejl 8', null, '602 00 Brno', '12345678', 'Josef Novák', "
            "'545 000 111', '777 000 111', 'novak@example.cz', 1)");
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, ICO, ODPOSOBA, TEL, ENABLED) values "
            "(2, 'Pekárna Zlatý klas', 'Polní 3', 'Holice', '779 00 Olomouc', '87654321', 'Marie Zlatá', "
            "'585 222 333', 1)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, KONTOSOBA, TEL, GSM, EMAIL, PASMO, "
            "ZAKAZNIK, SMLOUVA, ENABLED, TYP) values (1, 'Sklad Brno', 'Vídeňská 12', null, '639 00 Brno', "
            "'Jan Novák', '543 210 987', '602 123 456', 'sklad@example.cz', 1, 1, 1, 1, 0)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, KONTOSOBA, PASMO, ZAKAZNIK, SMLOUVA, "
            "ENABLED, TYP) values (2, 'Kancelář Praha', 'Na Příkopě 5', 'Praha 1', '110 00', 'Eva Malá', 1, 1, 0, "
            "1, 0)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ADRESA1, ADRESA3, KONTOSOBA, TEL, PASMO, ZAKAZNIK, SMLOUVA, "
            "ENABLED, TYP) values (3, 'Prodejna Olomouc', 'Horní náměstí 1', '779 00 Olomouc', 'Petr Veselý', "
            "'585 111 222', 1, 2, 0, 1, 0)");
    // The system descriptions include one far longer than a line, one short and one null, so
    // reports meet text that has to wrap and a missing value.
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, POPIS) values (1, 1, 1, 'Ústředna v kanceláři skladu, "
            "osm detektorů pohybu, dvě sirény a komunikátor GSM pro hlášení poplachů na pult centralizované "
            "ochrany.')");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, POPIS) values (2, 2, 2, 'Bezdrátový systém')");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, POPIS) values (3, 3, 1, null)");
    const QString inspection = QStringLiteral(
        "insert into OPRAVY (SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, SLOUCITS, HOTOVO, POZN) "
        "values (?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?)");
    // HOTOVO is derived from `done`: an invalid date stores a null DATUMP with HOTOVO 0, and a
    // valid one stores the date with HOTOVO 1, so the two never disagree.
    const auto add = [&](int sysobj, QDate date, QDate done, int technician, int type, const QString &price,
                         const QVariant &note) {
        db.exec(inspection, {sysobj, date, done.isValid() ? QVariant(done) : QVariant(), technician, type, price,
                             done.isValid() ? 1 : 0, note});
    };
    add(1, {2026, 1, 5}, {}, 1, 3, "1500", "Vyměnit baterie v ústředně.");
    add(2, {2026, 1, 12}, {}, 0, 5, "2500.50", {});
    add(3, {2026, 2, 20}, {}, 1, 3, "900", "Zákazník žádá termín\nodpoledne.");
    add(1, {2025, 12, 1}, {2025, 12, 3}, 1, 3, "1500", "Bez závad.");
    add(2, {2025, 12, 10}, {2025, 12, 11}, 0, 5, "2500.50", {});
    // Adds eight finished inspections of system 3, made on the 10th of each month from January to
    // August 2025 and finished on the 12th, with notes "Kontrola č. 1." through "Kontrola č. 8.".
    for (int month = 1; month <= 8; ++month)
        add(3, {2025, month, 10}, {2025, month, 12}, 1, 3, "900.00", QStringLiteral("Kontrola č. %1.").arg(month));
}

// Continues the customer numbering after ids 1 and 2. Two customers are both named "Gama" and
// differ only by phone, and each has one site, so a report has to keep same-named customers apart.
void insertMoreCustomers(TestDatabase &db)
{
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ENABLED) values (3, 'Beta', 'Krátká 1', 1)");
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, TEL, ENABLED) values (4, 'Gama', '111', 1)");
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, TEL, ENABLED) values (5, 'Gama', '222', 1)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, SMLOUVA, ENABLED, TYP) values (4, 'Sklad', 4, 0, 1, 0)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, SMLOUVA, ENABLED, TYP) values (5, 'Dílna', 5, 0, 1, 0)");
}

// Builds the zone register on two sites. Site 12 has an empty first address line and a null second
// one. Of the three systems, 11 has no monitoring centre (PCO 0), 12 uses centre 1, and 13 names
// firm 99, which has no PCO row.
void insertZoneRegister(TestDatabase &db)
{
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací systém', 'EZS')");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (1, 'Galaxy 48', 1, 1)");
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (1, 'Novák a syn', 1)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, ZAKAZNIK, ENABLED, TYP) values "
            "(11, 'Sklad Brno', 'Vídeňská 12', null, '639 00 Brno', 1, 1, 0)");
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, ZAKAZNIK, ENABLED, TYP) values "
            "(12, 'Sklad Ostrava', '', null, 'Ostrava', 1, 1, 0)");
    db.exec("insert into PCO (MAININDEX, NAZEV) values (1, 'Pult Brno')");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, PCO, PCO_FIRMA) values (11, 11, 1, 0, 1)");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, PCO, PCO_FIRMA) values (12, 12, 1, 1, 1)");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, PCO, PCO_FIRMA) values (13, 12, 1, 1, 99)");
    db.exec("insert into TYPYZONEZS (MAININDEX, NAZEV) values (1, 'Okamžitá')");
    db.exec("insert into TYPYZONEZS (MAININDEX, NAZEV) values (2, 'Zpožděná')");
    db.exec("insert into TYPYZONEZS (MAININDEX, NAZEV) values (3, 'Požární 24 h')");
    // SYSTYPYZON links each code of system 1 to a TYPYZONEZS row through its NAZEV column. The
    // code 'O  ' keeps trailing spaces.
    db.exec("insert into SYSTYPYZON (MAININDEX, SYSTEM, KOD, NAZEV) values (1, 1, 'O  ', 1)");
    db.exec("insert into SYSTYPYZON (MAININDEX, SYSTEM, KOD, NAZEV) values (2, 1, 'Z', 2)");
    db.exec("insert into SYSTYPYZON (MAININDEX, SYSTEM, KOD, NAZEV) values (3, 1, '24', 3)");
    db.exec("insert into GRPPRVKYEZS (MAININDEX, PARENT, NAZEV, ZKRATKA) values (1, 0, 'Detektory pohybu', 'PIR')");
    db.exec("insert into GRPPRVKYEZS (MAININDEX, PARENT, NAZEV, ZKRATKA) values (2, 0, 'Magnetické kontakty', 'MK')");
    db.exec("insert into PRVKYEZS (MAININDEX, \"GROUP\", NAZEV, POPIS) values (1, 1, 'JS-20 Largo', "
            "'Detektor pohybu PIR')");
    db.exec("insert into PRVKYEZS (MAININDEX, \"GROUP\", NAZEV, POPIS) values (2, 2, 'SA-200', null)");
    // One device has no group (null "GROUP"), next to two grouped ones.
    db.exec("insert into PRVKYEZS (MAININDEX, \"GROUP\", NAZEV, POPIS) values (3, null, 'Bez skupiny', 'Nezařazený')");
    const QString zone = QStringLiteral(
        "insert into EZSTABLE (MAININDEX, SYSOBJ, NR, TYP, BLOK, UMISTENI, POZN) values (?, 11, ?, ?, ?, ?, ?)");
    // All zones belong to system 11 and are inserted out of number order, starting with NR 7. They
    // include a null note, an empty block (zone 104), and a long location and note.
    db.exec(zone, {101, 7, 1, "B", "Sklad", {}});
    db.exec(zone, {102, 1, 2, "A", "Vstupní chodba", "Zpoždění 30 s"});
    db.exec(zone, {103, 2, 1, "A", "Kancelář vedoucího skladu v prvním patře u schodiště",
                   "Detektor nad dveřmi, druhý u okna do dvora, oba s krytím proti zvířatům"});
    db.exec(zone, {104, 3, 3, "", "Kotelna", {}});
    // Zones 102 and 103 have two kinds of device each, 104 has one, and 101 has none.
    const QString placement = QStringLiteral("insert into EZSPRVKY (ZONA, PRVEK, POCET) values (?, ?, ?)");
    db.exec(placement, {103, 1, 2});
    db.exec(placement, {103, 2, 1});
    db.exec(placement, {102, 2, 1});
    db.exec(placement, {102, 3, 1});
    db.exec(placement, {104, 1, 1});
    // The EZSINFO rows cover three cases: a two-line note with a date, a null note with a date,
    // and an empty note with no date.
    db.exec("insert into EZSINFO (SYSOBJ, POZN, STAVKEDNI) values (11, ?, ?)",
            {"Instalace 10.03.2024.\nVýměna detektoru v zóně 2.", QDate(2026, 1, 15)});
    db.exec("insert into EZSINFO (SYSOBJ, POZN, STAVKEDNI) values (12, null, ?)", {QDate(2026, 1, 20)});
    db.exec("insert into EZSINFO (SYSOBJ, POZN, STAVKEDNI) values (13, '', null)");
}

// Changes rows made by insertZoneRegister: all sites get zone 1, only site 11 gets a category, and
// PCO 1 gains a phone and e-mail. A second centre with only a phone is added. System 11 has the
// phone link on with an empty number, plus a GSM number. System 14 links by radio, and 15 has no
// centre.
void insertMonitoringRegister(TestDatabase &db)
{
    db.exec("insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA) values (1, 'Stupeň 2', 'S2')");
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Brno a okolí', 'BRNO')");
    db.exec("update OBJEKTY set PASMO = 1");
    db.exec("update OBJEKTY set KATEGORIE = 1 where MAININDEX = 11");
    db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Karel Dvořák', 1)");
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (2, 'Kamerový systém', 'CCTV')");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (2, 'Hikvision NVR', 2, 1)");
    db.exec("update PCO set TEL = '541 000 111', EMAIL = 'pult@example.cz' where MAININDEX = 1");
    db.exec("insert into PCO (MAININDEX, NAZEV, TEL) values (2, 'Agentura Orel', '312 245 800')");
    db.exec("update SYSOBJ set PCO = 1, PCO_NR = '1001', PCO_SUB_NR = '01', PCO_TEL = 1, PCO_TEL_NR = '', "
            "PCO_GSM = 1, PCO_GSM_NR = '+420 602 118 440' where MAININDEX = 11");
    db.exec("update SYSOBJ set PCO_NR = '1002' where MAININDEX = 12");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, PCO, PCO_FIRMA, PCO_NR, PCO_RADIO, PCO_RADIO_CODE) "
            "values (14, 12, 2, 1, 2, '2210', 1, 'R-4471')");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, PCO, PCO_FIRMA, PCO_NR) values (15, 11, 1, 0, 2, '9')");
    // Every inspection costs 1000. Only 205 is finished, and 206 belongs to system 13, whose firm
    // 99 has no centre row.
    const QString inspection =
        QStringLiteral("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, AUTOGENER, "
                       "KONT_CNT, SLOUCITS, HOTOVO, POZN) values (?, ?, ?, ?, ?, ?, 1000, 0, 0, 0, ?, ?)");
    const QDate day(2026, 2, 2);
    db.exec(inspection, {201, 11, day, {}, 1, 3, 0, "Vyměnit akumulátor v ústředně."});
    db.exec(inspection, {202, 14, day, {}, 0, 5, 0, {}});
    db.exec(inspection, {203, 12, day, {}, 1, 3, 0, {}});
    db.exec(inspection, {204, 15, day, {}, 1, 3, 0, {}});
    db.exec(inspection, {205, 14, QDate(2026, 1, 20), QDate(2026, 1, 21), 1, 3, 1, "Bez závad."});
    db.exec(inspection, {206, 13, QDate(2026, 2, 3), {}, 0, 3, 0, {}});
    db.exec(inspection, {207, 12, QDate(2026, 2, 4), {}, 0, 3, 0, {}});
}

// No login takes place: after the session is opened, the access level is written straight into its
// state.
Workstation::Workstation(TestDatabase &db, int level)
{
    session.open({db.path(), {}, {}});
    session.state().accessLevel = level;
}

void CapturePresenter::present(const ursa::ReportDefinition &report, QWidget *, ursa::Messages &)
{
    // The copy is printed on printDay instead of its own date, so the laid-out text is the same on
    // every run and can be compared with references.
    ursa::ReportDefinition dated = report;
    dated.printDate = printDay;
    documents.append(ursa::layoutReport(dated));
}

QString CapturePresenter::lastText() const
{
    // Returns an empty string until a report has been presented.
    return documents.isEmpty() ? QString() : ursa::documentText(documents.last());
}

QStringList overflowingRuns(const ursa::ReportDocument &document)
{
    // The 0.05 mm tolerance absorbs rounding in measured widths, so only real overflows are
    // reported.
    constexpr double tolerance = 0.05;
    const double left = document.margins.left();
    QStringList found;
    for (int p = 0; p < document.pages.size(); ++p) {
        for (const ursa::TextRun &run : document.pages.at(p).runs) {
            const double width = ursa::textWidthMm(run.text, run.font);
            // A run is reported when its measured text is wider than its cell, or when the cell
            // sticks out past the left or right page edge.
            if (width > run.rect.width() + tolerance || run.rect.left() < -tolerance
                || run.rect.right() > document.pageSize.width() + tolerance)
                found << QStringLiteral("strana %1: %2 (%3 mm v buňce %4 mm od %5)")
                             .arg(p + 1)
                             .arg(run.text)
                             .arg(width, 0, 'f', 1)
                             .arg(run.rect.width(), 0, 'f', 1)
                             .arg(run.rect.left() - left, 0, 'f', 1);
        }
    }
    return found;
}

QString columnText(const ursa::ReportDocument &document, double left)
{
    QString text;
    for (const ursa::ReportPage &page : document.pages) {
        QList<ursa::TextRun> runs;
        for (const ursa::TextRun &run : page.runs) {
            // `left` is measured from the left margin. Runs within 0.01 of it count as one column.
            if (qAbs(run.rect.left() - document.margins.left() - left) < 0.01)
                runs << run;
        }
        // Runs are sorted top-down within each page. The sort is stable, so runs with the same top
        // keep their drawing order. Pages follow in document order.
        std::stable_sort(runs.begin(), runs.end(),
                         [](const ursa::TextRun &a, const ursa::TextRun &b) { return a.rect.top() < b.rect.top(); });
        for (const ursa::TextRun &run : runs)
            text += run.text;
    }
    // All whitespace is removed, so text wrapped across lines or cells still compares equal:
    // "Sklad " and "Brno" give "SkladBrno".
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QString referenceMismatch(const QString &name, const QString &text)
{
    QFile file(QStringLiteral(URSA_REPORT_REFERENCES "/%1.txt").arg(name));
    // With URSA_UPDATE_REFERENCES=1 the reference is overwritten with the current text and
    // reported as a match. Otherwise a missing file is a mismatch.
    if (qEnvironmentVariableIntValue("URSA_UPDATE_REFERENCES") == 1) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write %1").arg(file.fileName());
        file.write(text.toUtf8());
        qWarning("reference %s rewritten", qPrintable(file.fileName()));
        return {};
    }
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no reference %1 (make it with URSA_UPDATE_REFERENCES=1)").arg(file.fileName());
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = text.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        if (expected.value(i) != actual.value(i) || (i >= expected.size()) != (i >= actual.size()))
            return QStringLiteral("%1.txt line %2:\n expected: \"%3\"\n actual:   \"%4\"")
                .arg(name)
                .arg(i + 1)
                .arg(expected.value(i, QStringLiteral("<end>")), actual.value(i, QStringLiteral("<end>")));
    }
    // An empty string means the text matches the reference line for line.
    return {};
}

} // namespace reports
