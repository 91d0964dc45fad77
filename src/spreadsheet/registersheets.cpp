/*
 * Builds the customer register sheet in memory from one joined query. Small helpers turn query
 * columns into cell values: up to three address lines joined into one cell, a flag into "ano" or
 * "ne", and null dates, integers and amounts into empty cells. readCustomerRegisterSheet defines
 * the columns and binds the contract filter. It then appends one SheetRow per result row in column
 * order, and commits the reading before returning the sheet.
 */
#include "spreadsheet/registersheets.h"

#include "platform/db/statement.h"

#include <QDate>

namespace ursa {

namespace {

// The non-empty address lines in one cell.
QString addressText(const db::Statement &query, int firstLine)
{
    // Reads the three columns from firstLine on and skips those that are blank after trimming. For
    // example, "Hlavní 5", "" and " Praha " give "Hlavní 5, Praha"; three blanks give an empty
    // text.
    QStringList lines;
    for (int line = firstLine; line < firstLine + 3; ++line) {
        const QString text = query.text(line).trimmed();
        if (!text.isEmpty())
            lines << text;
    }
    return lines.join(QStringLiteral(", "));
}

// A null flag stays an empty cell; a value above zero is "ano", and zero or below is "ne".
QVariant yesNo(const db::Statement &query, int column)
{
    if (query.isNull(column))
        return {};
    return query.integer(column) > 0 ? QStringLiteral("ano") : QStringLiteral("ne");
}

// A null column becomes an invalid QVariant, which isEmptyCell counts as empty. The integer and
// money helpers below follow the same rule, so a missing value is never written as zero.
QVariant dateOrEmpty(const db::Statement &query, int column)
{
    return query.isNull(column) ? QVariant() : QVariant(query.date(column));
}

QVariant integerOrEmpty(const db::Statement &query, int column)
{
    return query.isNull(column) ? QVariant() : QVariant(query.integer(column));
}

QVariant moneyOrEmpty(const db::Statement &query, int column)
{
    return query.isNull(column) ? QVariant() : QVariant::fromValue(query.money(column));
}

} // namespace

std::unique_ptr<SheetRows> readCustomerRegisterSheet(db::ReadScope reading, bool contractOnly, bool prices)
{
    // Builds a text column from a UTF-8 caption literal.
    const auto text = [](const char *caption) { return SheetColumn{QString::fromUtf8(caption), CellKind::Text}; };
    QList<SheetColumn> columns = {text("Zákazník"),
                                  text("IČO"),
                                  text("Adresa zákazníka"),
                                  text("PSČ zákazníka"),
                                  text("Kontaktní osoba zákazníka"),
                                  text("Telefon zákazníka"),
                                  text("GSM zákazníka"),
                                  text("E-mail zákazníka"),
                                  text("Smluvní zákazník"),
                                  text("Objekt"),
                                  text("Adresa objektu"),
                                  text("PSČ objektu"),
                                  text("Kontaktní osoba objektu"),
                                  text("Telefon objektu"),
                                  text("GSM objektu"),
                                  text("E-mail objektu"),
                                  text("Smluvní objekt"),
                                  text("Systém"),
                                  text("Typ systému"),
                                  {QStringLiteral("Uvedení do provozu"), CellKind::Date},
                                  {QStringLiteral("Kontrola po"), CellKind::Integer},
                                  text("Jednotka"),
                                  {QStringLiteral("Revize každá"), CellKind::Integer}};
    // The two price columns come last, and each row appends its two amounts at the same place.
    // Without prices, every row holds exactly the 23 values of the columns above.
    if (prices)
        columns << SheetColumn{QStringLiteral("Cena kontroly"), CellKind::Money}
                << SheetColumn{QStringLiteral("Cena revize"), CellKind::Money};
    auto sheet = std::make_unique<SheetRows>(columns);

    // The statement runs in the transaction that the read scope stands for.
    db::Transaction &transaction = reading;
    // The left joins keep a customer without objects, or an object without systems, as a row with
    // the joined columns null. With 0 bound, the where clause holds for every row. With 1, only
    // rows whose object has SMLOUVA above 0 remain, which also drops customers without objects,
    // since their O.SMLOUVA is null.
    db::Statement query(transaction,
                        QStringLiteral("select Z.NAZEV, Z.ICO, Z.ADRESA1, Z.ADRESA2, Z.ADRESA3, Z.PSC, Z.ODPOSOBA,\n"
                                       "  Z.TEL, Z.GSM, Z.EMAIL, Z.SMLOUVA,\n"
                                       "  O.NAZEV, O.ADRESA1, O.ADRESA2, O.ADRESA3, O.PSC, O.KONTOSOBA,\n"
                                       "  O.TEL, O.GSM, O.EMAIL, O.SMLOUVA,\n"
                                       "  S.NAZEV, T.NAZEV, SO.UVEDENI, SO.PERKONTROL, J.TEXT, SO.PERREVIZI,\n"
                                       "  SO.CENA, SO.CENAR\n"
                                       "from ZAKAZNIC Z\n"
                                       "  left join OBJEKTY O on O.ZAKAZNIK = Z.MAININDEX\n"
                                       "  left join SYSOBJ SO on SO.OBJEKT = O.MAININDEX\n"
                                       "  left join SYSTEMY S on S.MAININDEX = SO.SYSTEM\n"
                                       "  left join TYPYSYS T on T.MAININDEX = S.TYP\n"
                                       "  left join JEDNOTKY J on J.MAININDEX = SO.JEDNOTKY\n"
                                       "where cast(? as integer) = 0 or O.SMLOUVA > 0\n"
                                       "order by Z.NAZEV, Z.MAININDEX, O.NAZEV, O.MAININDEX, S.NAZEV, SO.MAININDEX"));
    query.bind(0, contractOnly ? 1 : 0);
    for (query.execute(); query.hasRow(); query.next()) {
        // The values follow the columns list. The customer address takes query columns 2 to 4 into
        // one cell, so PSČ is query column 5; the object address likewise spans 12 to 14.
        SheetRow row = {query.text(0), query.text(1), addressText(query, 2), query.text(5),   query.text(6),
                        query.text(7), query.text(8), query.text(9),         yesNo(query, 10)};
        row << query.text(11) << addressText(query, 12) << query.text(15) << query.text(16) << query.text(17)
            << query.text(18) << query.text(19) << yesNo(query, 20);
        // System columns come from left joins and may be null for an object without systems; the
        // helpers turn them into empty cells.
        row << query.text(21) << query.text(22) << dateOrEmpty(query, 23) << integerOrEmpty(query, 24) << query.text(25)
            << integerOrEmpty(query, 26);
        if (prices)
            row << moneyOrEmpty(query, 27) << moneyOrEmpty(query, 28);
        sheet->append(row);
    }
    // The statement is closed before the reading is committed.
    query.close();
    reading.commit();
    return sheet;
}

} // namespace ursa
