#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace ursa {

// What a file written by the program (a PDF, a workbook) may not replace.
struct OutputKind
{
    QString folderText; // "%1 je složka, ne <folderText>."
    QString kindText;   // "Soubor %1 existuje a není to <kindText>, …"
    QString writer;     // who refuses: "sestava", "export"
    // Whether an existing file's content is of this kind (reads from its start).
    std::function<bool(QIODevice &)> isOfKind;
};

// Why the output must not be written: a folder, the database itself (also through a link),
// an existing file that cannot be read or is of another kind; empty when it may.
QString outputRefusal(const QString &path, const QString &database, const OutputKind &kind);

} // namespace ursa
