/*
 * Reads the data of the zone table of an installed system and builds the report that prints it.
 * readZoneReportData runs the header, zone-row, legend and notes queries one after another in one
 * read transaction and commits it once at the end. zoneTableReport turns that data into a title
 * band, a column header, one detail band per zone row and a summary band with two child bands for
 * the legends and notes. The element cell of each zone is not read up front: the report calls the
 * given elementLines function with the zone's MAININDEX as the row prints, which zoneElementLines
 * can answer in its own transaction. zoneTableRefusal says beforehand whether the system has such
 * a table at all.
 */
#include "reports/zonereport.h"

#include "data/dates.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "reports/reportdata.h"
#include "reports/reportframe.h"

#include <QRegularExpression>

namespace ursa {

namespace {

// Short name for one line's height, so positions such as 9 + i * L read as whole lines below a
// fixed offset.
constexpr double L = reportLineHeight;
const ReportFont bold{10, true};

// Leaves every header field empty when the key finds no row, so the title then prints its fixed
// texts only.
void readHeader(db::Transaction &transaction, int sysobj, ZoneReportData &data)
{
    // A system without a monitoring firm refers to the firm row 0, so the row is found.
    db::Statement header(
        transaction,
        QStringLiteral("select SYSOBJ.PCO as PCO, SYSTEMY.NAZEV as SNAZEV, OBJEKTY.NAZEV as ONAZEV,\n"
                       "  OBJEKTY.ADRESA1 as OADR1, OBJEKTY.ADRESA2 as OADR2, OBJEKTY.ADRESA3 as OADR3,\n"
                       "  ZAKAZNIC.NAZEV as ZNAZEV, PCO.NAZEV as PNAZEV\n"
                       "from SYSOBJ, OBJEKTY, ZAKAZNIC, SYSTEMY, PCO\n"
                       "where OBJEKTY.MAININDEX = SYSOBJ.OBJEKT and OBJEKTY.ZAKAZNIK = ZAKAZNIC.MAININDEX\n"
                       "  and SYSTEMY.MAININDEX = SYSOBJ.SYSTEM and SYSOBJ.PCO_FIRMA = PCO.MAININDEX\n"
                       "  and SYSOBJ.MAININDEX = ?"));
    header.bind(0, sysobj);
    header.execute();
    if (header.hasRow()) {
        data.customerLine = QStringLiteral("Zákazník: ") + header.text("ZNAZEV");
        data.objectLine = QStringLiteral("Objekt: ") + header.text("ONAZEV");
        QStringList address;
        // Only non-empty address lines are joined: OADR1 "A", OADR2 empty, OADR3 "B" gives
        // "Adresa: A, B"; three empty lines give just "Adresa: ".
        for (const char *column : {"OADR1", "OADR2", "OADR3"}) {
            const QString line = header.text(QString::fromLatin1(column));
            if (!line.isEmpty())
                address << line;
        }
        data.addressLine = QStringLiteral("Adresa: ") + address.join(QStringLiteral(", "));
        data.controlPanel = header.text("SNAZEV");
        // A PCO value of 0 prints the not-connected text whatever firm name the joined row
        // carries.
        data.monitoringLine = header.integer("PCO") != 0 ? QStringLiteral("PCO: ") + header.text("PNAZEV")
                                                         : QStringLiteral("PCO: nepřipojen");
    }
    // Each statement is closed before the next one is prepared on the same transaction.
    header.close();
}

void readLegends(db::Transaction &transaction, int sysobj, ZoneReportData &data)
{
    db::Statement types(
        transaction,
        QStringLiteral("select distinct SYSTYPYZON.KOD, TYPYZONEZS.NAZEV\n"
                       "from EZSTABLE, SYSTYPYZON, TYPYZONEZS\n"
                       "where EZSTABLE.TYP = SYSTYPYZON.MAININDEX and SYSTYPYZON.NAZEV = TYPYZONEZS.MAININDEX\n"
                       "  and EZSTABLE.SYSOBJ = ?\n"
                       "order by SYSTYPYZON.KOD"));
    types.bind(0, sysobj);
    for (types.execute(); types.hasRow(); types.next())
        data.typeLegend << types.text(0).trimmed() + QStringLiteral(" - ") + types.text(1);
    types.close();

    // Elements are reached through the zones of this system only; distinct keeps a combination of
    // name, description and group that is placed in several zones to one legend line.
    db::Statement elements(
        transaction,
        QStringLiteral("select distinct PRVKYEZS.NAZEV, PRVKYEZS.POPIS, GRPPRVKYEZS.NAZEV as GNAZEV\n"
                       "from EZSTABLE, EZSPRVKY, PRVKYEZS, GRPPRVKYEZS\n"
                       "where EZSPRVKY.PRVEK = PRVKYEZS.MAININDEX and PRVKYEZS.\"GROUP\" = GRPPRVKYEZS.MAININDEX\n"
                       "  and EZSPRVKY.ZONA = EZSTABLE.MAININDEX and EZSTABLE.SYSOBJ = ?\n"
                       "order by PRVKYEZS.NAZEV"));
    elements.bind(0, sysobj);
    for (elements.execute(); elements.hasRow(); elements.next()) {
        // A null description falls back to the group's name; a non-null empty description stays
        // empty.
        const QString explanation = elements.isNull(1) ? elements.text(2) : elements.text(1);
        data.elementLegend << elements.text(0).trimmed() + QStringLiteral(" - ") + explanation;
    }
    elements.close();
}

void readNotes(db::Transaction &transaction, int sysobj, const QDate &today, ZoneReportData &data)
{
    // CRLF is tried first so a Windows line end splits once and does not leave an empty note line
    // between CR and LF; the static pattern is compiled only once.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Without an EZSINFO row the state line shows the given day.
    QDate state = today;
    db::Statement info(transaction, QStringLiteral("select POZN, STAVKEDNI from EZSINFO where SYSOBJ = ?"));
    info.bind(0, sysobj);
    info.execute();
    if (info.hasRow()) {
        if (!info.isNull(0))
            data.notes = info.text(0).split(lineBreak);
        state = info.date(1);
    }
    info.close();
    data.stateLine = QStringLiteral("Stav k ") + dateText(state);
}

} // namespace

std::shared_ptr<TextRows> readZoneRows(db::Transaction &transaction, int sysobj)
{
    // The column names follow the select order below, which the detail band's field and computed
    // items look up by name.
    auto rows = std::make_shared<TextRows>(QStringList{QStringLiteral("MAININDEX"), QStringLiteral("ZONA"),
                                                       QStringLiteral("TYPTXT"), QStringLiteral("BLOK"),
                                                       QStringLiteral("UMISTENI"), QStringLiteral("POZN")});
    // A zone whose type assignment or type is missing is not listed, as in the zones window.
    db::Statement zones(
        transaction,
        QStringLiteral(
            "select EZSTABLE.MAININDEX, EZSTABLE.NR, SYSTYPYZON.KOD, EZSTABLE.BLOK, EZSTABLE.UMISTENI, EZSTABLE.POZN\n"
            "from EZSTABLE, SYSTYPYZON, TYPYZONEZS\n"
            "where EZSTABLE.TYP = SYSTYPYZON.MAININDEX and SYSTYPYZON.NAZEV = TYPYZONEZS.MAININDEX\n"
            "  and EZSTABLE.SYSOBJ = ?\n"
            "order by EZSTABLE.NR"));
    zones.bind(0, sysobj);
    for (zones.execute(); zones.hasRow(); zones.next())
        rows->append({zones.text(0), zones.text(1), zones.text(2), zones.text(3), zones.text(4), zones.text(5)});
    zones.close();
    return rows;
}

// Reads in a fixed order into one value; the commit ends the reading only after the last query has
// closed.
ZoneReportData readZoneReportData(db::ReadScope reading, int sysobj, const QDate &today)
{
    ZoneReportData data;
    db::Transaction &transaction = reading;
    readHeader(transaction, sysobj, data);
    data.zones = readZoneRows(transaction, sysobj);
    readLegends(transaction, sysobj, data);
    readNotes(transaction, sysobj, today, data);
    reading.commit();
    return data;
}

QString zoneTableRefusal(db::ReadScope reading, int sysobj)
{
    db::Transaction &transaction = reading;
    // The left joins keep the SYSOBJ row even when its catalogue system or type is missing, so
    // only an unknown key yields no row and thus an empty answer.
    db::Statement query(
        transaction,
        QStringLiteral("select T.ZKRATKA, S.MASTERSYS from SYSOBJ S\n"
                       "  left join SYSTEMY Y on Y.MAININDEX = S.SYSTEM left join TYPYSYS T on T.MAININDEX = Y.TYP\n"
                       "where S.MAININDEX = ?"));
    query.bind(0, sysobj);
    query.execute();
    QString refusal;
    if (query.hasRow()) {
        // The type is checked first; only an alarm system is then tested for a non-zero MASTERSYS,
        // which marks a subsystem.
        if (query.text(0) != QLatin1String("EZS"))
            refusal = QStringLiteral("Instalovaný systém %1 není systém EZS, tabulku smyček nemá.").arg(sysobj);
        else if (query.integer(1) != 0)
            refusal = QStringLiteral("Instalovaný systém %1 je subsystém, tabulku smyček nemá.").arg(sysobj);
    }
    query.close();
    reading.commit();
    return refusal;
}

QStringList zoneElementLines(db::ReadScope reading, int zoneKey)
{
    db::Transaction &transaction = reading;
    db::Statement placements(
        transaction,
        QStringLiteral("select PRVKYEZS.NAZEV, GRPPRVKYEZS.ZKRATKA, EZSPRVKY.POCET\n"
                       "from EZSPRVKY, PRVKYEZS, GRPPRVKYEZS\n"
                       "where EZSPRVKY.PRVEK = PRVKYEZS.MAININDEX and PRVKYEZS.\"GROUP\" = GRPPRVKYEZS.MAININDEX\n"
                       "  and EZSPRVKY.ZONA = ?\n"
                       "order by EZSPRVKY.MAININDEX"));
    placements.bind(0, zoneKey);
    QStringList lines;
    for (placements.execute(); placements.hasRow(); placements.next())
        lines << QStringLiteral("%1x %2 (%3)").arg(placements.text(2), placements.text(0), placements.text(1));
    placements.close();
    reading.commit();
    return lines;
}

ReportDefinition zoneTableReport(const ZoneReportData &data, std::function<QStringList(int zoneKey)> elementLines)
{
    constexpr double width = reportContentWidth;
    ReportDefinition report = standardReport(QStringLiteral("Tabulka smyček EZS"));
    // The zone rows drive the detail band, one band per row; the extra shared pointer lets the
    // computed cells' lambdas keep the rows alive on their own.
    report.data = data.zones;
    const std::shared_ptr<const TextRows> zones = data.zones;

    // The title's height of 38 holds the heading, five centred lines from 9 down to 9 + 5L and the
    // control panel line at 32.
    ReportBand &title = report.addBand(BandKind::Title, 38);
    title.add(ReportItem::label(QStringLiteral("Tabulka smyček EZS"), {0, 0, width, 8}, {18, true}))
        .aligned(Qt::AlignHCenter);
    title.add(ReportItem::printDate(QStringLiteral("Datum tisku: "), {width - 50, 0, 50, L})).aligned(Qt::AlignRight);
    const QStringList centred = {data.customerLine, data.objectLine, data.addressLine, data.monitoringLine,
                                 data.stateLine};
    // Line i sits at 9 + i * L, so the fifth (the state line) starts at 9 + 4L.
    for (int i = 0; i < centred.size(); ++i)
        title.add(ReportItem::label(centred.at(i), {0, 9 + i * L, width, L})).aligned(Qt::AlignHCenter);
    title.add(ReportItem::label(QStringLiteral("Ústředna:"), {0, 32, 20, L}, bold));
    title.add(ReportItem::label(data.controlPanel, {20, 32, width - 20, L}));

    ReportBand &header = report.addBand(BandKind::ColumnHeader, L + 1);
    // Each header cell has the same x and width as the detail cell under it; a column moved here
    // must be moved there too.
    header.add(ReportItem::label(QStringLiteral("Zóna"), {0, 0, 13.0, L}, bold)).aligned(Qt::AlignHCenter);
    header.add(ReportItem::label(QStringLiteral("Typ"), {14.8, 0, 10.8, L}, bold)).aligned(Qt::AlignHCenter);
    header.add(ReportItem::label(QStringLiteral("Blok"), {27.5, 0, 10.9, L}, bold)).aligned(Qt::AlignHCenter);
    header.add(ReportItem::label(QStringLiteral("Název zóny"), {40.2, 0, 49.0, L}, bold));
    header.add(ReportItem::label(QStringLiteral("Prvky"), {91.0, 0, 38.4, L}, bold));
    header.add(ReportItem::label(QStringLiteral("Poznámka"), {131.2, 0, 59.5, L}, bold));

    // A value wider than its column wraps inside it; the row grows to its tallest cell.
    ReportBand &zone = report.addBand(BandKind::Detail, L);
    zone.add(ReportItem::field(QStringLiteral("ZONA"), {0, 0, 13.0, L})).aligned(Qt::AlignHCenter);
    zone.add(ReportItem::computed([zones](int row) { return zones->text(row, QStringLiteral("TYPTXT")).trimmed(); },
                                  {14.8, 0, 10.8, L}))
        .aligned(Qt::AlignHCenter);
    zone.add(ReportItem::field(QStringLiteral("BLOK"), {27.5, 0, 10.9, L})).aligned(Qt::AlignHCenter);
    zone.add(ReportItem::field(QStringLiteral("UMISTENI"), {40.2, 0, 49.0, L}));
    // Every zone that prints calls elementLines once, with MAININDEX turned into an int; the lines
    // are joined by line breaks so the cell wraps and the row grows to them.
    zone.add(ReportItem::computed(
        [zones, elementLines](int row) {
            return elementLines(zones->text(row, QStringLiteral("MAININDEX")).toInt()).join(QLatin1Char('\n'));
        },
        {91.0, 0, 38.4, L}));
    zone.add(ReportItem::field(QStringLiteral("POZN"), {131.2, 0, 59.5, L}));

    // The legends and the notes, each under its bold heading, after the last zone.
    const auto block = [width](ReportBand &band, const QString &heading, const QStringList &lines) {
        band.add(ReportItem::label(heading, {0, 3, width, L}, bold));
        if (!lines.isEmpty())
            band.add(ReportItem::memo(lines, {0, 3 + L, width, L}));
    };
    // The summary band and its two children print in this order after the last zone: type legend,
    // element legend, then notes.
    ReportBand &types = report.addBand(BandKind::Summary, 3 + 2 * L);
    block(types, QStringLiteral("Vysvětlivky - typy zón:"), data.typeLegend);
    block(types.addChild(3 + 2 * L), QStringLiteral("Vysvětlivky - prvky:"), data.elementLegend);
    block(types.addChild(3 + 2 * L), QStringLiteral("Poznámky a změny:"), data.notes);
    return report;
}

} // namespace ursa
