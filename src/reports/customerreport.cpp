/*
 * Reads customers joined with their objects into text rows, and lays those rows out as the
 * customer list. The reader builds one SQL statement. Its three leading parameters choose all
 * customers or one, and all objects or only those under contract; several selected customers add
 * an IN list. The layout groups rows by customer name: a header with the customer's address and
 * contact, then one detail band with a child band per object.
 */
#include "reports/customerreport.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "reports/reportdata.h"
#include "reports/reportframe.h"

namespace ursa {

namespace {

constexpr double L = reportLineHeight;
constexpr int textLength = 64;

// The order matches the select list, so column i of a row is the field named here at i. The layout
// looks texts up by these names.
const QStringList customerFields = {
    QStringLiteral("NZAK"),     QStringLiteral("ZA1"),      QStringLiteral("ZA2"),  QStringLiteral("ZA3"),
    QStringLiteral("ZKONT"),    QStringLiteral("ZTEL"),     QStringLiteral("ZGSM"), QStringLiteral("ZEMAIL"),
    QStringLiteral("ZSMLOUVA"), QStringLiteral("NOBJ"),     QStringLiteral("OA1"),  QStringLiteral("OA2"),
    QStringLiteral("OA3"),      QStringLiteral("OKONT"),    QStringLiteral("OTEL"), QStringLiteral("OGSM"),
    QStringLiteral("OEMAIL"),   QStringLiteral("OSMLOUVA"),
};

// The contact block of a customer or an object: "Kontaktní osoba:", "Telefon:", "Email:".
void addContactLines(ReportBand &band, double captionLeft, double valueLeft, const QString &prefix,
                     const QString &contactField)
{
    // Three rows at 0, L and 2L. The telephone joins the prefixed TEL and GSM fields in one
    // expression.
    addCaptionedLine(band, 0, captionLeft, valueLeft, QStringLiteral("Kontaktní osoba:"),
                     ReportItem::field(contactField, {}));
    addCaptionedLine(band, L, captionLeft, valueLeft, QStringLiteral("Telefon:"),
                     ReportItem::expression({prefix + QStringLiteral("TEL"), prefix + QStringLiteral("GSM")}, {}));
    addCaptionedLine(band, 2 * L, captionLeft, valueLeft, QStringLiteral("Email:"),
                     ReportItem::field(prefix + QStringLiteral("EMAIL"), {}));
}

ReportItem addressOf(const QString &a1, const QString &a2, const QString &a3)
{
    return ReportItem::expression({a1, a2, a3}, {});
}

} // namespace

std::shared_ptr<TextRows> readCustomerListRows(db::ReadScope reading, const CustomerListSelection &selection)
{
    // A first parameter of 1 lets every customer pass; otherwise only the key in the second does.
    // A third of 1 lets every object pass; otherwise only SMLOUVA above zero does, which in this
    // left join also drops customers without objects.
    QStringList lines = {
        QStringLiteral("select Z.NAZEV as NZAK, Z.ADRESA1 as ZA1, Z.ADRESA2 as ZA2, Z.ADRESA3 as ZA3,"),
        QStringLiteral(
            "  Z.ODPOSOBA as ZKONT, Z.TEL as ZTEL, Z.GSM as ZGSM, Z.EMAIL as ZEMAIL, Z.SMLOUVA as ZSMLOUVA,"),
        QStringLiteral("  O.NAZEV as NOBJ, O.ADRESA1 as OA1, O.ADRESA2 as OA2, O.ADRESA3 as OA3,"),
        QStringLiteral(
            "  O.KONTOSOBA as OKONT, O.TEL as OTEL, O.GSM as OGSM, O.EMAIL as OEMAIL, O.SMLOUVA as OSMLOUVA"),
        QStringLiteral("from ZAKAZNIC Z left join OBJEKTY O on Z.MAININDEX = O.ZAKAZNIK"),
        QStringLiteral("where ((cast(? as integer) = 1) or (Z.MAININDEX = ?)) and"),
        QStringLiteral("   ((cast(? as integer) = 1) or (O.SMLOUVA > 0)) "),
    };
    // ZakAll, ZakIdx, SmlouvaAll
    QVariantList values = {1, 0, selection.kind == CustomerListSelection::Kind::ContractOnly ? 0 : 1};
    // One key uses the second parameter: {0, key, 1}. Several keys keep {1, 0, 1} and append their
    // own marks. For example, keys 4 and 9 give {1, 0, 1, 4, 9} and "and Z.MAININDEX in (?,?)"; a
    // key given twice matches the same rows once.
    if (selection.kind == CustomerListSelection::Kind::Selected) {
        if (selection.customerKeys.size() == 1) {
            values = {0, selection.customerKeys.first(), 1};
        } else {
            QStringList marks;
            for (const int key : selection.customerKeys) {
                marks << QStringLiteral("?");
                values << key;
            }
            lines << QStringLiteral("and Z.MAININDEX in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
    }
    // Any extra condition must precede the ordering, so this line is appended last.
    lines << QStringLiteral("order by Z.NAZEV, O.NAZEV");

    auto rows = std::make_shared<TextRows>(customerFields);
    db::Transaction &transaction = reading;
    db::Statement query(transaction, lines.join(QLatin1Char('\n')));
    query.bindAll(values);
    // Each column is cut to textLength characters before it enters the row.
    for (query.execute(); query.hasRow(); query.next()) {
        QStringList row;
        for (int column = 0; column < customerFields.size(); ++column)
            row << query.text(column).left(textLength);
        rows->append(row);
    }
    query.close();
    // The statement is closed before the read scope commits.
    reading.commit();
    return rows;
}

ReportDefinition customerListReport(std::shared_ptr<const TextRows> rows)
{
    constexpr double value = 30;
    constexpr double indent = 6.4;
    ReportDefinition report = standardReport(QStringLiteral("Seznam zákazníků a objektů"));
    report.data = rows;

    ReportBand &title = report.addBand(BandKind::Title, 10);
    title.add(ReportItem::label(QStringLiteral("Seznam zákazníků a objektů"), {0, 0, reportContentWidth, 8},
                                {16, true, false, true}));

    // A customer's heading opens with a little space above it.
    constexpr double gap = 2;
    const ReportFont name{10, true, false, true};
    // The header's height is the gap, the name line and the address line; the contact block is a
    // child band of three lines below it.
    ReportBand &customer = report.addBand(BandKind::GroupHeader, gap + 2 * L);
    // The heading and its contact block never stay at the foot of a page without the
    // customer's first object; a page on which the objects go on repeats the name.
    customer.keepTogether = true;
    customer.keepWithNext = true;
    // Rows are ordered by customer name, so a customer's rows are consecutive and share this key.
    customer.groupKey = [rows](int row) { return rows->text(row, QStringLiteral("NZAK")); };
    customer.add(ReportItem::field(QStringLiteral("NZAK"), {0, gap, reportContentWidth, L}, name));
    // The continuation repeats only the name line, with " (pokračování)" added.
    customer.addContinuation(gap + L).add(ReportItem::computed(
        [rows](int row) { return rows->text(row, QStringLiteral("NZAK")) + QStringLiteral(" (pokračování)"); },
        {0, gap, reportContentWidth, L}, name));
    addCaptionedLine(customer, gap + L, 0, value, QStringLiteral("Adresa:"),
                     addressOf(QStringLiteral("ZA1"), QStringLiteral("ZA2"), QStringLiteral("ZA3")));
    addContactLines(customer.addChild(3 * L), 0, value, QStringLiteral("Z"), QStringLiteral("ZKONT"));

    // Each object gets its name and address rows here, then a child band with its contact block,
    // shifted right by indent.
    ReportBand &object = report.addBand(BandKind::Detail, 2 * L);
    object.keepTogether = true;
    // The object's name lines up with the indented values of its block.
    addCaptionedLine(object, 0, 0, value + indent, QStringLiteral("Objekt:"),
                     ReportItem::field(QStringLiteral("NOBJ"), {}));
    addCaptionedLine(object, L, indent, value + indent, QStringLiteral("Adresa:"),
                     addressOf(QStringLiteral("OA1"), QStringLiteral("OA2"), QStringLiteral("OA3")));
    addContactLines(object.addChild(3 * L), indent, value + indent, QStringLiteral("O"), QStringLiteral("OKONT"));
    return report;
}

} // namespace ursa
