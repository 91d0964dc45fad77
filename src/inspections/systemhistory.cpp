/*
 * Reads a system's performed inspections and shapes them for three outputs: text lines, a file
 * name, and a sheet with title rows. readSystemHistory takes only rows with HOTOVO = 1 and
 * inner-joins the technician and the type, so a row missing either is dropped. systemHistoryLines
 * and readSystemHistorySheet call it inside their own read scope through reading.transaction().
 * The sheet first reads the customer, object and system label the same way. Each reader commits
 * its scope at the end.
 */
#include "inspections/systemhistory.h"

#include "data/dates.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>

namespace ursa {

QList<HistoryEntry> readSystemHistory(db::ReadScope reading, int sysobj)
{
    db::Transaction &transaction = reading;
    // Inspections performed on the same day follow the order they were entered in.
    db::Statement statement(transaction, QStringLiteral("select OP.DATUMP, TOP.NAZEV, P.PRACOVNIK, OP.POZN\n"
                                                        "from OPRAVY OP, TYPYOPR TOP, PRAC P\n"
                                                        "where\n"
                                                        "  OP.SYSOBJ = ?\n"
                                                        "  and P.MAININDEX = OP.PRACOVNIK\n"
                                                        "  and TOP.MAININDEX = OP.TYP\n"
                                                        "  and OP.HOTOVO = 1\n"
                                                        "order by OP.DATUMP, OP.MAININDEX"));
    statement.bind(0, sysobj);
    QList<HistoryEntry> entries;
    for (statement.execute(); statement.hasRow(); statement.next())
        entries.append({statement.date(0), statement.text(1), statement.text(2), statement.text(3)});
    statement.close();
    reading.commit();
    return entries;
}

QStringList systemHistoryLines(db::ReadScope reading, int sysobj)
{
    // CRLF is tried before CR or LF, so a Windows line break does not leave an empty extra line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // 78 dashes follow every entry, the last one included.
    static const QString separator(78, QLatin1Char('-'));
    QStringList lines;
    for (const HistoryEntry &entry : readSystemHistory(reading.transaction(), sysobj)) {
        lines << dateText(entry.performed);
        lines << entry.type;
        lines << QStringLiteral("Pracovník: ") + entry.technician;
        // An empty note still adds one empty line, because splitting an empty string yields one
        // empty part.
        lines << entry.note.split(lineBreak);
        lines << separator;
    }
    reading.commit();
    return lines;
}

SystemLabel readSystemLabel(db::ReadScope reading, int sysobj)
{
    // The object is an inner join: a system without an object row gives no row and an empty label.
    // Customer, system and type are outer joins and may come back empty.
    db::Statement statement(reading.transaction(),
                            QStringLiteral("select Z.NAZEV, B.NAZEV, Y.NAZEV, TS.ZKRATKA\n"
                                           "from SYSOBJ S join OBJEKTY B on B.MAININDEX = S.OBJEKT\n"
                                           "  left join ZAKAZNIC Z on Z.MAININDEX = B.ZAKAZNIK\n"
                                           "  left join SYSTEMY Y on Y.MAININDEX = S.SYSTEM\n"
                                           "  left join TYPYSYS TS on TS.MAININDEX = Y.TYP\n"
                                           "where S.MAININDEX = ?"));
    statement.bind(0, sysobj);
    statement.execute();
    SystemLabel label;
    // Each field is trimmed, so padding in the stored names does not reach file names or sheet
    // titles.
    if (statement.hasRow())
        label = {statement.text(0).trimmed(), statement.text(1).trimmed(), statement.text(2).trimmed(),
                 statement.text(3).trimmed()};
    statement.close();
    reading.commit();
    return label;
}

QString historyFileName(const SystemLabel &label)
{
    QStringList parts{QStringLiteral("Historie")};
    // The type's abbreviation is preferred over the system name, and empty parts are dropped. For
    // example, object "Dům" with type "EZS" gives "Historie Dům EZS", and with neither the result
    // is just "Historie".
    parts << label.object << (label.type.isEmpty() ? label.system : label.type);
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

std::unique_ptr<SheetRows> readSystemHistorySheet(db::ReadScope reading, int sysobj)
{
    auto sheet = std::make_unique<SheetRows>(QList<SheetColumn>{{QStringLiteral("Datum"), CellKind::Date},
                                                                {QStringLiteral("Typ kontroly"), CellKind::Text},
                                                                {QStringLiteral("Pracovník"), CellKind::Text},
                                                                {QStringLiteral("Poznámka"), CellKind::Text}});
    const SystemLabel label = readSystemLabel(reading.transaction(), sysobj);
    // With both present this gives "name (abbreviation)". Otherwise the concatenation yields
    // whichever one exists, or an empty text.
    const QString system = label.type.isEmpty() || label.system.isEmpty()
                               ? label.system + label.type
                               : QStringLiteral("%1 (%2)").arg(label.system, label.type);
    sheet->setTitleRows({{QStringLiteral("Zákazník"), label.customer},
                         {QStringLiteral("Objekt"), label.object},
                         {QStringLiteral("Systém"), system}});
    for (const HistoryEntry &entry : readSystemHistory(reading.transaction(), sysobj)) {
        // An invalid date becomes a null cell rather than an invalid date value.
        const QVariant performed = entry.performed.isValid() ? QVariant(entry.performed) : QVariant();
        sheet->append({performed, entry.type, entry.technician, entry.note});
    }
    reading.commit();
    return sheet;
}

} // namespace ursa
