/*
 * Prepares the save path of an output file: the name is made fit for a file name, the start folder
 * is the remembered export folder or home, and askOutputFile keeps the dialog's default suffix in
 * step with the chosen filter.
 */
#include "app/outputfiledialog.h"

#include "platform/ursaregistry.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace ursa {

namespace {

// The suffix a filter names: "Sešit Excel (*.xlsx)" -> "xlsx".
QString filterSuffix(const QString &filter)
{
    // Captures the text after the first "(*." up to a blank or ")", so "(*.xlsx *.xls)" gives
    // "xlsx"; a filter without that form gives an empty suffix.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
    return pattern.match(filter).captured(1);
}

} // namespace

QString fileNameText(const QString &text)
{
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f\\x7f]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(forbidden, QStringLiteral("-")).replace(blanks, QStringLiteral(" ")).trimmed();
}

QString suggestedOutputPath(const QString &suggestedName)
{
    const QString last = lastExportFolder();
    const QDir folder = !last.isEmpty() && QFileInfo(last).isDir() ? QDir(last) : QDir::home();
    return folder.filePath(fileNameText(suggestedName));
}

QString askOutputFile(QWidget *parent, const QString &title, const QString &suggestedPath, const QStringList &filters)
{
    const QString firstSuffix = filters.isEmpty() ? QString() : filterSuffix(filters.first());
    // The first filter's suffix is appended so the shown name already carries it: "Report" with
    // "(*.pdf)" starts as "Report.pdf".
    QFileDialog dialog(parent, title,
                       suggestedPath + (firstSuffix.isEmpty() ? QString() : QLatin1Char('.') + firstSuffix),
                       filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(firstSuffix);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace ursa
