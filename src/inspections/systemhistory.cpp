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
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    static const QString separator(78, QLatin1Char('-'));
    QStringList lines;
    for (const HistoryEntry &entry : readSystemHistory(reading.transaction(), sysobj)) {
        lines << dateText(entry.performed);
        lines << entry.type;
        lines << QStringLiteral("Pracovník: ") + entry.technician;
        lines << entry.note.split(lineBreak);
        lines << separator;
    }
    reading.commit();
    return lines;
}

std::unique_ptr<SheetRows> readSystemHistorySheet(db::ReadScope reading, int sysobj)
{
    auto sheet = std::make_unique<SheetRows>(QList<SheetColumn>{{QStringLiteral("Datum"), CellKind::Date},
                                                                {QStringLiteral("Typ kontroly"), CellKind::Text},
                                                                {QStringLiteral("Pracovník"), CellKind::Text},
                                                                {QStringLiteral("Poznámka"), CellKind::Text}});
    for (const HistoryEntry &entry : readSystemHistory(reading.transaction(), sysobj)) {
        const QVariant performed = entry.performed.isValid() ? QVariant(entry.performed) : QVariant();
        sheet->append({performed, entry.type, entry.technician, entry.note});
    }
    reading.commit();
    return sheet;
}

} // namespace ursa
