/*
 * Reads one inspection with its customer, object, system and zones into ProtocolData, and turns
 * that data into the band layout of the inspection protocol. readProtocolData runs one joined
 * query, closes it, then reads the zones in the same transaction. inspectionProtocolReport then
 * adds, in order, the page header, the first-page note, the zone heading and rows when a zone
 * table applies, and the closing summary bands. The zone bands run over the shared zone rows as
 * the report's data, while the header and closing bands print labels built from the data.
 * readProtocolReport commits the read before it builds the layout.
 */
#include "reports/protocolreport.h"

#include "data/dates.h"
#include "inspections/inspectionrecord.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "reports/protocolchecks.h"
#include "reports/reportdata.h"
#include "reports/reportfonts.h"
#include "reports/reportframe.h"
#include "reports/zonereport.h"

#include <array>

namespace ursa {

namespace {

// Short names for the shared line height and content width. Every offset below is in millimetres
// from the band's top-left corner.
constexpr double L = reportLineHeight;
constexpr double width = reportContentWidth;
const ReportFont bold{10, true};
const ReportFont small{8};

// The columns of the zone rows and of the check lines: where the two boxes and the note go.
constexpr double okLeft = 124;
// The box and note columns lie right of the zone columns, whose last cell ends at 82 + 41 = 123
// mm, so the first box column starts one millimetre after it.
constexpr double okWidth = 19;
constexpr double faultLeft = 144;
constexpr double faultWidth = 14;
constexpr double noteLeft = 160;
// The note column takes whatever is left of the content width after noteLeft.
constexpr double noteWidth = width - noteLeft;
// The height of a row to tick and write in.
constexpr double rowHeight = 6.5;

const QString box = QStringLiteral("□");

// Underscores as wide as the cell: a line to write on.
QString writingLine(double widthMm, const ReportFont &font = {})
{
    // Starts from one underscore and adds one more while the longer string still fits. The result
    // is the widest run that does not exceed widthMm, and a cell narrower than one underscore
    // still gets one.
    QString line = QStringLiteral("_");
    while (textWidthMm(line + QLatin1Char('_'), font) <= widthMm)
        line += QLatin1Char('_');
    return line;
}

// Blank columns are skipped so no doubled separators appear. When every column is blank the result
// is an empty string.
QString joinedAddress(const db::Statement &row, std::initializer_list<const char *> columns)
{
    QStringList lines;
    for (const char *column : columns) {
        const QString line = row.text(QString::fromLatin1(column)).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines.join(QStringLiteral(", "));
}

void readZones(db::Transaction &transaction, int sysobj, ProtocolData &data)
{
    // Zones are read only when zoneTableRefusal gives no reason. Otherwise zones stays null and
    // zoneElements stays empty, which addClosing allows for.
    data.zoneTable = zoneTableRefusal(transaction, sysobj).isEmpty();
    if (!data.zoneTable)
        return;
    data.zones = readZoneRows(transaction, sysobj);
    for (int row = 0; row < data.zones->rowCount(); ++row) {
        // Each row's element lines are read by its MAININDEX and stored at the same index, so
        // zoneElements lines up with the rows that the computed element column reads by row
        // number.
        const int zoneKey = data.zones->text(row, QStringLiteral("MAININDEX")).toInt();
        data.zoneElements << zoneElementLines(transaction, zoneKey).join(QLatin1Char('\n'));
    }
}

// A caption and its value, the value cut to one line.
void addPair(ReportBand &band, double top, double left, double captionWidth, double valueWidth, const QString &caption,
             const QString &value)
{
    // The value starts right after the caption's width. Both are cut rather than wrapped, so each
    // pair stays one line high in a header whose height is fixed.
    band.add(ReportItem::label(caption, {left, top, captionWidth, L}, bold)).oneLine();
    band.add(ReportItem::label(value, {left + captionWidth, top, valueWidth, L})).oneLine();
}

// The captions of the columns with the boxes and the note.
void addBoxCaptions(ReportBand &band, double top)
{
    // The captions use the same rectangles as addBoxes, so each box is centred under its caption.
    band.add(ReportItem::label(QStringLiteral("v pořádku"), {okLeft, top, okWidth, L}, bold))
        .aligned(Qt::AlignHCenter)
        .oneLine();
    band.add(ReportItem::label(QStringLiteral("závada"), {faultLeft, top, faultWidth, L}, bold))
        .aligned(Qt::AlignHCenter)
        .oneLine();
    band.add(ReportItem::label(QStringLiteral("Poznámka"), {noteLeft, top, noteWidth, L}, bold)).oneLine();
}

// Whether the boxes come with a line for a note, or the caller fills the note's cell.
enum class WritingLine { Fixed, Computed };

// The two boxes and the line for a note.
void addBoxes(ReportBand &band, double top, WritingLine note = WritingLine::Fixed)
{
    band.add(ReportItem::label(box, {okLeft, top, okWidth, L})).aligned(Qt::AlignHCenter).oneLine();
    band.add(ReportItem::label(box, {faultLeft, top, faultWidth, L})).aligned(Qt::AlignHCenter).oneLine();
    // Computed leaves the note cell empty, so the zone rows can put their own note or a writing
    // line there.
    if (note == WritingLine::Fixed)
        band.add(ReportItem::label(writingLine(noteWidth), {noteLeft, top, noteWidth, L})).oneLine();
}

// The header of every page: the report's name, and what the inspection is of.
void addHeader(ReportDefinition &report, const ProtocolData &data)
{
    // The height is 10 mm for the title and record line, plus eight caption lines (five full-width
    // and three paired, as added below), plus 3 mm of space under them.
    ReportBand &header = report.addBand(BandKind::ColumnHeader, 10 + 8 * L + 3);
    header.add(ReportItem::label(QStringLiteral("Protokol o kontrole"), {0, 0, width, 8}, {16, true}))
        .aligned(Qt::AlignHCenter);
    header.add(ReportItem::label(QStringLiteral("Záznam č. %1").arg(data.inspectionKey), {0, 0, 50, L}, small))
        .oneLine();
    header.add(ReportItem::printDate(QStringLiteral("Datum tisku: "), {width - 50, 0, 50, L}, small))
        .aligned(Qt::AlignRight)
        .oneLine();
    // Full lines at the left, then two columns of captioned values.
    const double caption = 36;
    // The right column starts at 108 mm. The left value gets 108 − 36 − 2 = 70 mm and ends 2 mm
    // before the right caption. The right caption is 32 mm wide and its value reaches exactly to
    // the right edge.
    const double right = 108;
    const double leftValue = right - caption - 2;
    const double rightValue = width - right - caption + 4;
    double top = 10;
    // Each call adds a full-width pair at the current top and moves down one line. top is captured
    // by reference, so the paired rows below continue from where these end.
    const auto line = [&](const QString &name, const QString &value) {
        addPair(header, top, 0, caption, width - caption, name, value);
        top += L;
    };
    line(QStringLiteral("Zákazník:"), data.customer);
    line(QStringLiteral("Objekt:"), data.object);
    line(QStringLiteral("Adresa:"), data.address);
    line(QStringLiteral("Systém:"), data.systemType.isEmpty()
                                        ? data.system
                                        : data.system + QStringLiteral(" (") + data.systemType + QLatin1Char(')'));
    line(QStringLiteral("Stupeň zabezpečení:"), data.securityDegree);
    QString codes;
    // Codes are filled in only for a monitored system. A missing main code shows as "-" and a
    // subcode follows after " / ", so "123" and "4" give "123 / 4". For an unmonitored system the
    // caption still prints, with an empty value.
    if (data.monitored) {
        codes = data.systemCode.isEmpty() ? QStringLiteral("-") : data.systemCode;
        if (!data.subsystemCode.isEmpty())
            codes += QStringLiteral(" / ") + data.subsystemCode;
    }
    const QString kind = data.revision ? QStringLiteral("revize") : QStringLiteral("kontrola");
    // Each entry holds a left caption, left value, right caption and right value. The date row
    // leaves its right parts empty, so it prints only its left pair. The date caption says
    // "Provedeno:" only for a completed inspection.
    const QList<std::array<QString, 4>> pairs = {
        {QStringLiteral("PCO:"), data.monitored ? data.monitoringFirm : QStringLiteral("nepřipojen"),
         QStringLiteral("Kód / subkód:"), codes},
        {QStringLiteral("Druh:"), kind + QStringLiteral(" (") + data.inspectionType + QLatin1Char(')'),
         QStringLiteral("Technik:"), data.technician},
        {data.performed ? QStringLiteral("Provedeno:") : QStringLiteral("Datum:"), dateText(data.date), {}, {}},
    };
    for (const std::array<QString, 4> &pair : pairs) {
        addPair(header, top, 0, caption, leftValue, pair[0], pair[1]);
        if (!pair[2].isEmpty())
            addPair(header, top, right, caption - 4, rightValue, pair[2], pair[3]);
        top += L;
    }
}

// The zone rows of an alarm system: the captions before the first zone and on every page
// the zones continue on, then a row per zone.
void addZones(ReportDefinition &report, const ProtocolData &data)
{
    // The zone rows become the report's data set, so the detail band below prints once per zone
    // and its field items read these rows.
    report.data = data.zones;
    const auto captions = [](ReportBand &band, double top) {
        band.add(ReportItem::label(QStringLiteral("Zóna"), {0, top, 12, L}, bold)).aligned(Qt::AlignHCenter);
        band.add(ReportItem::label(QStringLiteral("Blok"), {13, top, 11, L}, bold)).aligned(Qt::AlignHCenter);
        band.add(ReportItem::label(QStringLiteral("Typ"), {25, top, 10, L}, bold)).aligned(Qt::AlignHCenter);
        band.add(ReportItem::label(QStringLiteral("Název zóny"), {36, top, 45, L}, bold));
        band.add(ReportItem::label(QStringLiteral("Prvky"), {82, top, 41, L}, bold));
        addBoxCaptions(band, top);
    };
    // The height fits the heading at 1 mm, the captions at 7 mm and one line below them, plus 1
    // mm.
    ReportBand &heading = report.addBand(BandKind::GroupHeader, 7 + L + 1);
    // The key is constant, so it never changes between rows and the heading prints only before the
    // first zone.
    heading.groupKey = [](int) { return QString(); };
    // Keeps the heading from being left alone at the foot of a page without the first zone row.
    heading.keepWithNext = true;
    heading.add(ReportItem::label(QStringLiteral("Zóny systému"), {0, 1, width, L}, {11, true}));
    captions(heading, 7);
    // The continuation repeats only the column captions, at the top of each further page of zones.
    captions(heading.addContinuation(L + 1), 0);

    // The lambdas below capture copies of the shared pointer and of the element list, so they do
    // not depend on data after this function returns.
    const std::shared_ptr<const TextRows> zones = data.zones;
    const QStringList elements = data.zoneElements;
    ReportBand &zone = report.addBand(BandKind::Detail, rowHeight);
    zone.add(ReportItem::field(QStringLiteral("ZONA"), {0, 1, 12, L})).aligned(Qt::AlignHCenter);
    zone.add(ReportItem::field(QStringLiteral("BLOK"), {13, 1, 11, L})).aligned(Qt::AlignHCenter);
    zone.add(ReportItem::computed([zones](int row) { return zones->text(row, QStringLiteral("TYPTXT")).trimmed(); },
                                  {25, 1, 10, L}))
        .aligned(Qt::AlignHCenter);
    zone.add(ReportItem::field(QStringLiteral("UMISTENI"), {36, 1, 45, L}));
    // QStringList::value gives an empty string for a row beyond the list instead of failing.
    zone.add(ReportItem::computed([elements](int row) { return elements.value(row); }, {82, 1, 41, L}, small));
    addBoxes(zone, 1, WritingLine::Computed);
    // The note stored with the zone, in place of the line to write on.
    const QString line = writingLine(noteWidth);
    // Two items share the note cell. This one prints the writing line only when the zone's POZN is
    // blank, and the next prints the trimmed note, so in each row at most one of them has text.
    // The line is measured once, outside the per-row lambda.
    zone.add(ReportItem::computed(
                 [zones, line](int row) {
                     return zones->text(row, QStringLiteral("POZN")).trimmed().isEmpty() ? line : QString();
                 },
                 {noteLeft, 1, noteWidth, L}))
        .oneLine();
    zone.add(ReportItem::computed([zones](int row) { return zones->text(row, QStringLiteral("POZN")).trimmed(); },
                                  {noteLeft, 1, noteWidth, L}, small));
}

// The check lines, the notes and the signatures, kept together after the zones.
void addClosing(ReportDefinition &report, const ProtocolData &data)
{
    ReportBand &noZones = report.addBand(BandKind::Summary, 2 * L);
    // Shown only when a zone table applies but has no rows. Without a zone table the whole zone
    // section is absent, and so is this message.
    noZones.enabled = data.zoneTable && data.zones && data.zones->rowCount() == 0;
    noZones.add(ReportItem::label(QStringLiteral("Systém nemá zapsané žádné zóny."), {0, L, width, L}));

    const QStringList checks = protocolCheckLines(data.systemTypeAbbreviation, data.monitored);
    // The height starts at 0 and is set at the end, once top has passed over every line.
    ReportBand &closing = report.addBand(BandKind::Summary, 0);
    // Keeps the checks, the notes and the signatures together, starting them on a new page when
    // they do not fit on the rest of this one.
    closing.keepTogether = true;
    double top = 5;
    closing.add(ReportItem::label(QStringLiteral("Kontrola zařízení"), {0, top, 120, L}, {11, true}));
    addBoxCaptions(closing, top + 0.4);
    top += L + 2;
    for (const QString &check : checks) {
        // Each check line ends 2 mm before the first box column and is cut to one line. Its text
        // and boxes sit 1 mm down in a rowHeight row, as in the zone rows.
        closing.add(ReportItem::label(check, {0, top + 1, okLeft - 2, L})).oneLine();
        addBoxes(closing, top + 1);
        top += rowHeight;
    }
    top += 4;
    closing.add(ReportItem::label(QStringLiteral("Zjištěné závady a poznámky:"), {0, top, width, L}, bold));
    top += L + 1;
    // Three full-width lines for notes written by hand.
    for (int i = 0; i < 3; ++i) {
        closing.add(ReportItem::label(writingLine(width), {0, top, width, L})).oneLine();
        top += rowHeight;
    }
    top += 6;
    // The signature area is split into two halves. The left has a 32 mm caption and a value half −
    // 38 wide, ending 6 mm before the middle. The right has a 40 mm caption and a line that fills
    // to the right edge.
    const double half = width / 2;
    closing.add(ReportItem::label(QStringLiteral("Kontrolu provedl:"), {0, top, 32, L}, bold)).oneLine();
    closing
        .add(ReportItem::label(data.technicianAssigned ? data.technician : writingLine(half - 38),
                               {32, top, half - 38, L}))
        .oneLine();
    closing.add(ReportItem::label(QStringLiteral("Za zákazníka převzal:"), {half, top, 40, L}, bold)).oneLine();
    closing.add(ReportItem::label(writingLine(half - 40), {half + 40, top, half - 40, L})).oneLine();
    top += rowHeight + 4;
    closing.add(ReportItem::label(QStringLiteral("Podpis technika:"), {0, top, 32, L}, bold)).oneLine();
    closing.add(ReportItem::label(writingLine(half - 38), {32, top, half - 38, L})).oneLine();
    closing.add(ReportItem::label(QStringLiteral("Podpis zákazníka:"), {half, top, 40, L}, bold)).oneLine();
    closing.add(ReportItem::label(writingLine(half - 40), {half + 40, top, half - 40, L})).oneLine();
    top += rowHeight;
    closing.add(ReportItem::label(QStringLiteral("Datum:"), {0, top, 32, L}, bold)).oneLine();
    closing.add(ReportItem::label(writingLine(half - 38), {32, top, half - 38, L})).oneLine();
    // The band ends one line below the top of the last row, the date line.
    closing.height = top + L;
}

} // namespace

std::optional<ProtocolData> readProtocolData(db::Transaction &transaction, int inspectionKey)
{
    // The code lists are joined on the left: a type, technician, degree or firm that is
    // gone leaves its text empty, the inspection still prints.
    db::Statement row(
        transaction,
        QStringLiteral(
            "select O.DATUM, O.DATUMP, O.HOTOVO, O.TYP, O.POZN, O.PRACOVNIK as TECHNIK, T.NAZEV as TYPNAZEV, P.PRACOVNIK,\n"
            "  S.MAININDEX as SYSOBJ, S.PCO, S.PCO_NR, S.PCO_SUB_NR, F.NAZEV as FIRMA,\n"
            "  Y.NAZEV as SYSTEM, TS.NAZEV as TYPSYS, TS.ZKRATKA as TYPZKR, K.NAZEV as STUPEN,\n"
            "  B.NAZEV as OBJEKT, B.ADRESA1, B.ADRESA2, B.ADRESA3, Z.NAZEV as ZAKAZNIK\n"
            "from OPRAVY O join SYSOBJ S on S.MAININDEX = O.SYSOBJ\n"
            "  join OBJEKTY B on B.MAININDEX = S.OBJEKT\n"
            "  left join ZAKAZNIC Z on Z.MAININDEX = B.ZAKAZNIK\n"
            "  left join SYSTEMY Y on Y.MAININDEX = S.SYSTEM left join TYPYSYS TS on TS.MAININDEX = Y.TYP\n"
            "  left join KATEGOR K on K.MAININDEX = B.KATEGORIE left join PCO F on F.MAININDEX = S.PCO_FIRMA\n"
            "  left join TYPYOPR T on T.MAININDEX = O.TYP left join PRAC P on P.MAININDEX = O.PRACOVNIK\n"
            "where O.MAININDEX = ?"));
    row.bind(0, inspectionKey);
    row.execute();
    // No row means there is no such inspection, or its installed system or object is gone, because
    // those two joins are inner joins.
    if (!row.hasRow()) {
        row.close();
        return std::nullopt;
    }
    ProtocolData data;
    data.inspectionKey = inspectionKey;
    // Only HOTOVO equal to 1 counts as performed; any other value is treated as planned.
    data.performed = row.integer("HOTOVO") == 1;
    data.revision = row.integer("TYP") == TypeAutomaticRevision;
    // A performed inspection uses DATUMP when it is set. A planned one, or a performed one without
    // DATUMP, uses DATUM.
    data.date = data.performed && !row.isNull("DATUMP") ? row.date("DATUMP") : row.date("DATUM");
    data.inspectionType = row.text("TYPNAZEV");
    // Assigned needs both a nonzero technician key on the inspection and a matching PRAC row. A
    // key whose worker is gone counts as unassigned.
    data.technicianAssigned = row.integer("TECHNIK") != 0 && !row.isNull("PRACOVNIK");
    data.technician = row.isNull("PRACOVNIK") ? QStringLiteral("neurčen") : row.text("PRACOVNIK");
    data.note = row.text("POZN").trimmed();
    data.customer = row.text("ZAKAZNIK");
    data.object = row.text("OBJEKT");
    data.address = joinedAddress(row, {"ADRESA1", "ADRESA2", "ADRESA3"});
    data.system = row.text("SYSTEM");
    data.systemTypeAbbreviation = row.text("TYPZKR").trimmed();
    data.systemType = data.systemTypeAbbreviation.isEmpty()
                          ? row.text("TYPSYS")
                          : data.systemTypeAbbreviation + QStringLiteral(" - ") + row.text("TYPSYS");
    data.securityDegree = row.text("STUPEN");
    // Only PCO equal to 1 counts as monitored. The firm and codes are still read for any other
    // value, but the header ignores them.
    data.monitored = row.integer("PCO") == 1;
    data.monitoringFirm = row.text("FIRMA");
    data.systemCode = row.text("PCO_NR").trimmed();
    data.subsystemCode = row.text("PCO_SUB_NR").trimmed();
    const int sysobj = row.integer("SYSOBJ");
    // The statement is closed first, so readZones runs its own queries only after this one has
    // finished.
    row.close();
    readZones(transaction, sysobj, data);
    return data;
}

ReportDefinition inspectionProtocolReport(const ProtocolData &data)
{
    ReportDefinition report = standardReport(QStringLiteral("Protokol o kontrole"), PageNumbering::PageOfPages);
    // The name is the date in ISO form, a blank, and the trimmed object name. An invalid date
    // gives an empty date part.
    report.fileName = QStringLiteral("Protokol %1 %2").arg(data.date.toString(Qt::ISODate), data.object.trimmed());
    addHeader(report, data);
    // The inspection's own note, under the header of the first page only.
    ReportBand &note = report.addBand(BandKind::Title, L + 2);
    // An empty note disables the band, so the first page has no empty note row.
    note.enabled = !data.note.isEmpty();
    addCaptionedLine(note, 0, 0, 26, QStringLiteral("Poznámka:"), ReportItem::label(data.note, {}));
    // Without a zone table no zone bands are added and report.data stays unset.
    if (data.zoneTable)
        addZones(report, data);
    addClosing(report, data);
    return report;
}

QString readProtocolReport(db::ReadScope reading, int inspectionKey, ReportDefinition &report)
{
    const std::optional<ProtocolData> data = readProtocolData(reading, inspectionKey);
    // The read is committed before the layout is built, whether or not the inspection exists.
    // inspectionProtocolReport works only from the data already in memory.
    reading.commit();
    if (!data)
        return QStringLiteral("Kontrola %1 neexistuje.").arg(inspectionKey);
    report = inspectionProtocolReport(*data);
    return {};
}

} // namespace ursa
