#include "inspections/systemhistory.h"

#include "data/dates.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>

namespace ursa {

QStringList systemHistoryLines(db::ReadScope reading, int sysobj)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    static const QString separator(78, QLatin1Char('-'));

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
    QStringList lines;
    for (statement.execute(); statement.hasRow(); statement.next()) {
        lines << dateText(statement.date(0));
        lines << statement.text(1);
        lines << QStringLiteral("Pracovnik: ") + statement.text(2);
        lines << statement.text(3).split(lineBreak);
        lines << separator;
    }
    statement.close();
    reading.commit();
    return lines;
}

} // namespace ursa
