#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ursa {

// The text made fit for a file name: the characters a file name cannot hold or that
// trouble other systems (/ \ : * ? " < > | and control characters) become "-", blanks at
// the ends and runs of blanks go: "Sklad A/B: sever" -> "Sklad A-B- sever".
QString fileNameText(const QString &text);

// Where a save dialog for an output starts: the suggested name (fileNameText) in the last
// export folder (lastExportFolder, when it still exists), else in the home folder.
QString suggestedOutputPath(const QString &suggestedName);

// The save dialog of every file the program writes out (an export, a PDF): it opens at
// the suggested path (suggestedOutputPath); a name typed without a suffix gets the chosen
// filter's ("Sešit Excel (*.xlsx)" -> .xlsx) before the dialog asks about replacing a
// file. The chosen path, or empty when the user cancelled. The caller remembers the
// folder (rememberExportFolder) once the path is taken.
QString askOutputFile(QWidget *parent, const QString &title, const QString &suggestedPath, const QStringList &filters);

} // namespace ursa
