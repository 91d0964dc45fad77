/*
 * Turns a laid-out report into plain text that can be compared with a reference. Each page gets a
 * separator line. Its runs are grouped into rows by their top, rounded to a tenth of a millimetre,
 * and each row lists its runs from left to right, each with a bracketed tag from runTag. Every
 * position is measured from the margins' top-left corner and printed with one decimal.
 */
#include "reports/reportdocument.h"

#include <QMap>
#include <algorithm>

namespace ursa {

namespace {

// Anything that would round to zero at one decimal prints as plain 0.0.
QString number(double value)
{
    // -0.0 would print with its sign.
    return QString::number(std::abs(value) < 0.05 ? 0.0 : value, 'f', 1);
}

QString runTag(const TextRun &run, double left)
{
    // The left edge is taken from the left margin, so a run at 110 mm with a 10 mm margin tags as
    // 100.0.
    QStringList tag{number(run.rect.left() - left)};
    // Centre is tested first, so a run with both centre and right flags tags as c.
    if (run.alignment & Qt::AlignHCenter)
        tag << QStringLiteral("c");
    else if (run.alignment & Qt::AlignRight)
        tag << QStringLiteral("r");
    if (run.font.bold)
        tag << QStringLiteral("b");
    if (run.font.italic)
        tag << QStringLiteral("i");
    if (run.font.underline)
        tag << QStringLiteral("u");
    // Only a size other than 10 is written, so 8 points adds 8.
    if (run.font.pointSize != 10)
        tag << QString::number(run.font.pointSize);
    return QLatin1Char('[') + tag.join(QLatin1Char(' ')) + QLatin1Char(']');
}

} // namespace

QString documentText(const ReportDocument &document)
{
    QString text;
    const double left = document.margins.left();
    const double top = document.margins.top();
    for (int p = 0; p < document.pages.size(); ++p) {
        text += QStringLiteral("--- strana %1 ---\n").arg(p + 1);
        // Rows keyed by their top in tenths of a millimetre, runs ordered from the left.
        QMap<qint64, QList<const TextRun *>> rows;
        // Rounding merges runs whose tops differ by less than a twentieth of a millimetre; a top
        // of 25.04 mm under a 10 mm margin gives key 150, printed as 15.0.
        for (const TextRun &run : document.pages.at(p).runs)
            rows[qRound64((run.rect.top() - top) * 10)].append(&run);
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            QList<const TextRun *> runs = it.value();
            // A stable sort keeps runs that start at the same left in the page's order.
            std::stable_sort(runs.begin(), runs.end(),
                             [](const TextRun *a, const TextRun *b) { return a->rect.left() < b->rect.left(); });
            QString line = number(it.key() / 10.0);
            for (const TextRun *run : runs)
                line += QLatin1Char(' ') + runTag(*run, left) + QLatin1Char(' ') + run->text;
            text += line + QLatin1Char('\n');
        }
    }
    return text;
}

} // namespace ursa
