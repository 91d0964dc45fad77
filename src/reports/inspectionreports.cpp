/*
 * Lays out the planned and performed inspection reports over rows the caller supplies. Each report
 * has a heading band and a detail band kept together, built from captioned lines at multiples of
 * L. The planned report then removes the lines its options turn off and switches its note band on
 * or off. The performed report only adds the price when asked.
 */
#include "reports/inspectionreports.h"

#include "reports/reportframe.h"

namespace ursa {

namespace {

constexpr double L = reportLineHeight;
const ReportFont bold{10, true};
const ReportFont heading{16, true, false, true};

ReportItem field(const QString &name)
{
    return ReportItem::field(name, {});
}

ReportItem address()
{
    // The three address fields joined in one expression.
    return ReportItem::expression({QStringLiteral("ADR1"), QStringLiteral("ADR2"), QStringLiteral("ADR3")}, {});
}

} // namespace

ReportDefinition plannedInspectionsReport(std::shared_ptr<const ReportData> rows, const PlannedPrintOptions &options)
{
    constexpr double caption = 19;
    constexpr double value = 46.6;
    ReportDefinition report = standardReport(QStringLiteral("Přehled naplánovaných kontrol"));
    report.data = std::move(rows);

    ReportBand &title = report.addBand(BandKind::Title, 10);
    title.add(
        ReportItem::label(QStringLiteral("Přehled naplánovaných kontrol"), {0, 0, reportContentWidth, 8}, heading));

    // One inspection's block is not torn between pages.
    ReportBand &detail = report.addBand(BandKind::Detail, 4 * L);
    detail.keepTogether = true;
    // Row 0 has no caption: the date fills the caption column up to x = caption, and the object
    // name fills the rest of the width, both bold.
    detail.add(ReportItem::field(QStringLiteral("DATUM"), {0, 0, caption, L}, bold));
    detail.add(ReportItem::field(QStringLiteral("OBJEKT"), {caption, 0, reportContentWidth - caption, L}, bold));
    addCaptionedLine(detail, 1 * L, caption, value, QStringLiteral("Zákazník:"), field(QStringLiteral("ZAKAZNIK")));
    addCaptionedLine(detail, 2 * L, caption, value, QStringLiteral("IČO:"), field(QStringLiteral("ZICO")));
    addCaptionedLine(detail, 3 * L, caption, value, QStringLiteral("Adresa:"), address());
    // Lines go from the bottom up, so that each one is still where it was laid out.
    if (!options.objectAddress)
        detail.removeLine(3 * L, L);
    // For example, with IČO and name off but the address on, the IČO line at 2L goes first and the
    // name line at L second, so neither removal finds its line already moved.
    if (!options.customerIco)
        detail.removeLine(2 * L, L);
    if (!options.customerName)
        detail.removeLine(1 * L, L);

    // The object block is a child band of five lines, thinned by the same bottom-up removals.
    ReportBand &object = detail.addChild(5 * L);
    // Telephone and GSM join the contact only when objectPhone is set, which the dialog allows
    // only with the contact checked.
    const QStringList contact =
        options.objectPhone ? QStringList{QStringLiteral("KONTOSOBA"), QStringLiteral("TEL"), QStringLiteral("GSM")}
                            : QStringList{QStringLiteral("KONTOSOBA")};
    addCaptionedLine(object, 0, caption, value, QStringLiteral("Kontaktní osoba:"),
                     ReportItem::expression(contact, {}));
    addCaptionedLine(object, 1 * L, caption, value, QStringLiteral("Typ kontroly:"),
                     field(QStringLiteral("TYPOPRAVY")));
    addCaptionedLine(object, 2 * L, caption, value, QStringLiteral("Pracovník:"), field(QStringLiteral("PRACOVNIK")));
    addCaptionedLine(object, 3 * L, caption, value, QStringLiteral("Systém:"), field(QStringLiteral("SYSTEM")));
    addCaptionedLine(object, 4 * L, caption, value, QStringLiteral("Popis systému:"), field(QStringLiteral("POPIS")));
    if (!options.systemDescription)
        object.removeLine(4 * L, L);
    if (!options.system)
        object.removeLine(3 * L, L);
    if (!options.technician)
        object.removeLine(2 * L, L);
    if (!options.inspectionType)
        object.removeLine(1 * L, L);
    if (!options.objectContact)
        object.removeLine(0, L);

    ReportBand &note = detail.addChild(L);
    addCaptionedLine(note, 0, caption, value, QStringLiteral("Popis opravy:"), field(QStringLiteral("POZN")));
    // The note line is not removed; its whole child band is switched off instead.
    note.enabled = options.note;
    return report;
}

ReportDefinition performedInspectionsReport(std::shared_ptr<const ReportData> rows, bool prices)
{
    constexpr double caption = 21.2;
    constexpr double value = 42.3;
    constexpr double priceCaption = 139.7;
    constexpr double price = 150.3;
    ReportDefinition report = standardReport(QStringLiteral("Přehled provedených kontrol"));
    report.data = std::move(rows);

    // Here the heading sits centred in a column header band, where the planned report uses a title
    // band.
    ReportBand &header = report.addBand(BandKind::ColumnHeader, 10);
    header.add(ReportItem::label(QStringLiteral("Přehled provedených kontrol"), {0, 0, reportContentWidth, 8}, heading))
        .aligned(Qt::AlignHCenter);

    ReportBand &detail = report.addBand(BandKind::Detail, 7 * L);
    detail.keepTogether = true;
    detail.add(ReportItem::field(QStringLiteral("DATUMP"), {0, 0, caption, L}, bold));
    detail.add(ReportItem::field(QStringLiteral("ZAKAZNIK"), {caption, 0, reportContentWidth - caption, L}, bold));
    addCaptionedLine(detail, 1 * L, caption, value, QStringLiteral("Objekt:"), field(QStringLiteral("OBJEKT")));
    addCaptionedLine(detail, 2 * L, caption, value, QStringLiteral("Adresa:"), address());
    addCaptionedLine(detail, 3 * L, caption, value, QStringLiteral("Typ kontroly:"),
                     field(QStringLiteral("TYPOPRAVY")));
    // The last item in the band, which the type line just added, is cut at priceCaption so that
    // the price can share row 3L; it stays cut without prices too.
    detail.items.back().rect.setRight(priceCaption);
    if (prices)
        addCaptionedLine(detail, 3 * L, priceCaption, price, QStringLiteral("Cena:"), field(QStringLiteral("CENA")));
    addCaptionedLine(detail, 4 * L, caption, value, QStringLiteral("Pracovník:"), field(QStringLiteral("PRACOVNIK")));
    addCaptionedLine(detail, 5 * L, caption, value, QStringLiteral("Systém:"), field(QStringLiteral("SYSTEM")));
    addCaptionedLine(detail, 6 * L, caption, value, QStringLiteral("Popis:"), field(QStringLiteral("POPIS")));

    // In this report the note child band is always printed.
    ReportBand &note = detail.addChild(L);
    addCaptionedLine(note, 0, caption, value, QStringLiteral("Poznámka:"), field(QStringLiteral("POZN")));
    return report;
}

} // namespace ursa
