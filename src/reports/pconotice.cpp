/*
 * Reads the planned inspections of systems connected to a monitoring station into text rows and
 * lays them out as a notice, with a page group per firm. readPcoNoticeReport checks that a named
 * firm exists, calls readPcoNotice in the caller's read scope, commits, then builds the layout
 * with pcoNoticeReport. The rows are shared by the report's data and by the lambdas of the bands,
 * which capture them. Captions and detail cells both come from one column table, so they stay
 * aligned.
 */
#include "reports/pconotice.h"

#include "data/dates.h"
#include "platform/db/statement.h"
#include "platform/db/statementhelpers.h"
#include "platform/db/transaction.h"
#include "reports/reportdata.h"
#include "reports/reportframe.h"

namespace ursa {

namespace {

constexpr double L = reportLineHeight;
constexpr double width = reportContentWidth;
const ReportFont bold{10, true};
const ReportFont small{8};

// The columns: left edge and width.
struct Column
{
    const char *caption;
    double left;
    double width;
};
// Each column starts one unit after the one before ends: date 0–18, object 19–67, system 68–98,
// code 99–127, connection 128–166, and the technician takes the rest of the content width.
const Column dateColumn{"Datum", 0, 18};
const Column objectColumn{"Objekt a adresa", 19, 48};
const Column systemColumn{"Systém", 68, 30};
// Wide enough for an eight-character code and a three-character subcode in bold.
const Column codeColumn{"Kód / subkód", 99, 28};
const Column connectionColumn{"Připojení", 128, 38};
const Column technicianColumn{"Technik", 167, width - 167};
const Column columns[] = {dateColumn, objectColumn, systemColumn, codeColumn, connectionColumn, technicianColumn};

QRectF cell(const Column &column, double top)
{
    return {column.left, top, column.width, L};
}

// Captions are bold, kept on one line and placed in column order, so they sit over the detail
// cells built from the same table.
void addCaptions(ReportBand &band, double top)
{
    for (const Column &column : columns)
        band.add(ReportItem::label(QString::fromUtf8(column.caption), cell(column, top), bold)).oneLine();
}

// The connections a system uses, a line each, with the number or code when one is given.
QString connections(const db::Statement &row)
{
    struct Channel
    {
        const char *flag;
        const char *number;
        const char *caption;
    };
    static const Channel channels[] = {
        {"PCO_TEL", "PCO_TEL_NR", "Tel."},
        {"PCO_GSM", "PCO_GSM_NR", "GSM"},
        {"PCO_RADIO", "PCO_RADIO_CODE", "Rádio"},
    };
    QStringList lines;
    for (const Channel &channel : channels) {
        // Only a flag of exactly 1 counts; any other value skips that channel. For example,
        // telephone flagged with number 123 and radio flagged with a blank code give the two lines
        // "Tel.: 123" and "Rádio".
        if (row.integer(QString::fromLatin1(channel.flag)) != 1)
            continue;
        const QString number = row.text(QString::fromLatin1(channel.number)).trimmed();
        const QString caption = QString::fromUtf8(channel.caption);
        lines << (number.isEmpty() ? caption : caption + QStringLiteral(": ") + number);
    }
    return lines.join(QLatin1Char('\n'));
}

QString joined(const QStringList &parts, const QString &separator)
{
    // Parts are trimmed and blank ones dropped, so no separator doubles up: {"Main 1", "", " Town
    // "} joined by ", " gives "Main 1, Town".
    QStringList present;
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty())
            present << part.trimmed();
    }
    return present.join(separator);
}

} // namespace

QString periodText(const QDate &from, const QDate &to)
{
    return from == to ? dateText(from) : dateText(from) + QStringLiteral(" - ") + dateText(to);
}

QString pcoNoticeOptionsProblem(bool notice, bool day, const QDate &from, const QDate &to, bool firm)
{
    if (!notice) {
        if (day)
            return QStringLiteral("Volba --date patří jen k sestavě pco-notice.");
        if (firm)
            return QStringLiteral("Volba --firm patří jen k sestavě pco-notice.");
        return {};
    }
    // A day together with a from that differs from to is refused as both forms at once; only after
    // that are the dates checked for validity.
    if (day && from != to)
        return QStringLiteral("Sestava pco-notice bere buď --date, nebo --from a --to, ne obojí.");
    if (!from.isValid() || !to.isValid())
        return QStringLiteral("Sestava pco-notice potřebuje den (--date) nebo období (--from a --to).");
    return {};
}

QString readPcoNoticeReport(db::ReadScope reading, const PcoNoticeRequest &request, ReportDefinition &report)
{
    db::Transaction &transaction = reading;
    // A named firm is checked first, so a missing firm returns its message without reading rows or
    // touching report; the all-firms value skips the check.
    if (request.firm != PcoNoticeRequest::allFirms
        && !db::exists(transaction, QStringLiteral("select 1 from PCO where MAININDEX = ?"), request.firm))
        return QStringLiteral("Firma PCO %1 neexistuje.").arg(request.firm);
    const PcoNoticeData data = readPcoNotice(transaction, request);
    // The read is committed before the layout is built; pcoNoticeReport itself reads nothing from
    // the database.
    reading.commit();
    report = pcoNoticeReport(data);
    return {};
}

PcoNoticeData readPcoNotice(db::Transaction &transaction, const PcoNoticeRequest &request)
{
    PcoNoticeData data;
    data.request = request;
    // These names give the order in which each appended row lists its values, and they are the
    // names the report's fields and lambdas look up.
    data.rows = std::make_shared<TextRows>(
        QStringList{QStringLiteral("FIRMA"), QStringLiteral("FNAZEV"), QStringLiteral("FKONTAKT"),
                    QStringLiteral("DATUM"), QStringLiteral("OBJEKT"), QStringLiteral("SYSTEM"), QStringLiteral("KOD"),
                    QStringLiteral("SPOJENI"), QStringLiteral("TECHNIK")});
    // Planned rows only (HOTOVO 0), of systems connected to a station at the time (PCO 1).
    // A firm reference that matches no firm keeps its rows, under a name that says so.
    QString sql = QStringLiteral(
        "select S.PCO_FIRMA, F.NAZEV as FNAZEV, F.TEL as FTEL, F.EMAIL as FEMAIL, O.DATUM,\n"
        "  B.NAZEV as OBJEKT, B.ADRESA1, B.ADRESA2, B.ADRESA3, Y.NAZEV as SYSTEM, S.PCO_NR, S.PCO_SUB_NR,\n"
        "  S.PCO_TEL, S.PCO_TEL_NR, S.PCO_GSM, S.PCO_GSM_NR, S.PCO_RADIO, S.PCO_RADIO_CODE,\n"
        "  P.PRACOVNIK\n"
        "from OPRAVY O join SYSOBJ S on S.MAININDEX = O.SYSOBJ\n"
        "  join OBJEKTY B on B.MAININDEX = S.OBJEKT\n"
        "  left join SYSTEMY Y on Y.MAININDEX = S.SYSTEM left join PCO F on F.MAININDEX = S.PCO_FIRMA\n"
        "  left join PRAC P on P.MAININDEX = O.PRACOVNIK\n"
        "where O.HOTOVO = 0 and S.PCO = 1 and O.DATUM between ? and ?");
    // Values bind in placeholder order: from and to for the between, then the firm only when its
    // condition is appended.
    QVariantList values{request.from, request.to};
    if (request.firm != PcoNoticeRequest::allFirms) {
        sql += QStringLiteral(" and S.PCO_FIRMA = ?");
        values << request.firm;
    }
    // Sorting by the firm key after the name keeps each firm's rows together even when two firms
    // share a name or have none, which the group on FIRMA needs to give each firm one run of
    // pages.
    sql += QStringLiteral("\norder by F.NAZEV, S.PCO_FIRMA, O.DATUM, B.NAZEV, O.MAININDEX");
    db::Statement rows(transaction, sql);
    rows.bindAll(values);
    for (rows.execute(); rows.hasRow(); rows.next()) {
        const QString firm = rows.text("PCO_FIRMA");
        // A null name means the left join found no firm; key 7, for example, prints as "Firma 7 (v
        // seznamu firem není)".
        const QString name =
            rows.isNull("FNAZEV") ? QStringLiteral("Firma %1 (v seznamu firem není)").arg(firm) : rows.text("FNAZEV");
        // Phone and e-mail are each left out when empty, so a firm with only an e-mail gets
        // "E-mail: ..." alone and one with neither gets an empty contact.
        const QString contact =
            joined({rows.text("FTEL").isEmpty() ? QString() : QStringLiteral("Tel.: ") + rows.text("FTEL"),
                    rows.text("FEMAIL").isEmpty() ? QString() : QStringLiteral("E-mail: ") + rows.text("FEMAIL")},
                   QStringLiteral(", "));
        const QString address =
            joined({rows.text("ADRESA1"), rows.text("ADRESA2"), rows.text("ADRESA3")}, QStringLiteral(", "));
        data.rows->append({firm, name, contact, dateText(rows.date("DATUM")),
                           joined({rows.text("OBJEKT"), address}, QStringLiteral("\n")), rows.text("SYSTEM"),
                           joined({rows.text("PCO_NR"), rows.text("PCO_SUB_NR")}, QStringLiteral(" / ")),
                           connections(rows),
                           rows.isNull("PRACOVNIK") ? QStringLiteral("neurčen") : rows.text("PRACOVNIK")});
    }
    rows.close();
    if (request.firm != PcoNoticeRequest::allFirms) {
        db::Statement firm(transaction, QStringLiteral("select NAZEV from PCO where MAININDEX = ?"));
        firm.bind(0, request.firm);
        firm.execute();
        // A firm with no PCO record leaves firmName empty, so its heading line prints blank.
        if (firm.hasRow())
            data.firmName = firm.text(0);
        firm.close();
    }
    return data;
}

namespace {

// The notice's heading: its name, the print date, the period, with "all firms" or the chosen
// firm when asked, and what the station is asked to do; returns the heading's bottom.
double addHeading(ReportBand &band, const PcoNoticeData &data, bool firmLine)
{
    // The title and the print date share the top; the period line starts at 9, just below the
    // title's height of 8.
    band.add(ReportItem::label(QStringLiteral("Oznámení PCO – systémy ve zkoušce"), {0, 0, width, 8}, {16, true}))
        .aligned(Qt::AlignHCenter);
    band.add(ReportItem::printDate(QStringLiteral("Datum tisku: "), {width - 50, 0, 50, L}, small))
        .aligned(Qt::AlignRight)
        .oneLine();
    double top = 9;
    addCaptionedLine(band, top, 0, 30, QStringLiteral("Období:"),
                     ReportItem::label(periodText(data.request.from, data.request.to), {}, bold));
    if (firmLine) {
        top += L;
        addCaptionedLine(band, top, 0, 30, QStringLiteral("Firma PCO:"),
                         ReportItem::label(data.request.firm == PcoNoticeRequest::allFirms ? QStringLiteral("všechny")
                                                                                           : data.firmName,
                                           {}));
    }
    top += L + 1;
    band.add(ReportItem::label(QStringLiteral("V uvedené dny budou na těchto systémech prováděny kontroly. Prosíme, "
                                              "převeďte je po dobu kontroly do stavu zkouška; jejich poplachy "
                                              "nejsou skutečné."),
                               {0, top, width, L}));
    return top + L;
}

} // namespace

ReportDefinition pcoNoticeReport(const PcoNoticeData &data)
{
    ReportDefinition report = standardReport(QStringLiteral("Oznámení PCO"));
    report.data = data.rows;
    const std::shared_ptr<const TextRows> rows = data.rows;

    // Without rows, the heading and the summary that says so.
    ReportBand &title = report.addBand(BandKind::Title, 0);
    // The title band prints only when there are no rows; with rows, each firm group prints its own
    // heading. Its height adds one line under the heading.
    title.enabled = data.rows->rowCount() == 0;
    title.height = addHeading(title, data, true) + L;

    // A group per firm on pages of its own, so that each station gets its own sheet: the
    // heading, the firm's name and contact with some room above them, the captions under
    // them; on every further page of the firm its name again with "(pokračování)".
    ReportBand &firm = report.addBand(BandKind::GroupHeader, 0);
    // The group changes when FIRMA changes; the sort in readPcoNotice keeps a firm's rows
    // adjacent, so each firm forms one group.
    firm.groupKey = [rows](int row) { return rows->text(row, QStringLiteral("FIRMA")); };
    firm.keepWithNext = true;
    firm.startsPage = true;
    // The group heading omits the firm line because the firm's name and contact follow it.
    const double firmTop = addHeading(firm, data, false);
    // The name sits at firmTop+5 and is six units high, with the contact right under it. The
    // captions sit at firmTop+7+2L, and two units of room close the band.
    firm.add(ReportItem::expression({QStringLiteral("FNAZEV")}, {0, firmTop + 5, 110, 6}, {12, true})).oneLine();
    firm.add(ReportItem::field(QStringLiteral("FKONTAKT"), {0, firmTop + 5 + 6, width, L})).oneLine();
    addCaptions(firm, firmTop + 7 + 2 * L);
    firm.height = firmTop + 7 + 3 * L + 2;
    // Continuation pages get a band of 2L+1: the name with "(pokračování)" on the first line and
    // the captions on the second.
    ReportBand &continued = firm.addContinuation(2 * L + 1);
    continued
        .add(ReportItem::computed(
            [rows](int row) { return rows->text(row, QStringLiteral("FNAZEV")) + QStringLiteral(" (pokračování)"); },
            {0, 0, width, L}, bold))
        .oneLine();
    addCaptions(continued, L);

    // Detail rows are L+1.5 high, with cells placed 0.5 down, leaving 0.5 above and 1 below a
    // one-line cell.
    ReportBand &detail = report.addBand(BandKind::Detail, L + 1.5);
    detail.add(ReportItem::field(QStringLiteral("DATUM"), cell(dateColumn, 0.5)));
    detail.add(ReportItem::field(QStringLiteral("OBJEKT"), cell(objectColumn, 0.5)));
    detail.add(ReportItem::field(QStringLiteral("SYSTEM"), cell(systemColumn, 0.5)));
    // The codes break only where one alone is wider than the cell, never at " / ".
    detail.add(ReportItem::computed(
        [rows](int row) { return rows->text(row, QStringLiteral("KOD")).replace(QLatin1Char(' '), QChar::Nbsp); },
        cell(codeColumn, 0.5), bold));
    // Connection lines print at size 9, since a system can list up to three of them.
    detail.add(ReportItem::field(QStringLiteral("SPOJENI"), cell(connectionColumn, 0.5), {9}));
    detail.add(ReportItem::field(QStringLiteral("TECHNIK"), cell(technicianColumn, 0.5)));

    // The summary prints only for an empty notice, with its message two lines down, after the
    // title band's heading.
    ReportBand &empty = report.addBand(BandKind::Summary, 3 * L);
    empty.enabled = data.rows->rowCount() == 0;
    empty.add(ReportItem::label(
        QStringLiteral("V zadaném období nejsou naplánovány žádné kontroly systémů připojených na PCO."),
        {0, 2 * L, width, L}, bold));
    return report;
}

} // namespace ursa
