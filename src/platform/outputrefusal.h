#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace ursa {

// A kind of file the program writes (a PDF, a workbook, a CSV), by name and by content.
struct OutputKind
{
    QString folderText; // "%1 je složka, ne <folderText>."
    QString kindText;   // "Soubor %1 existuje a není to <kindText>, …"
    QString writer;     // who refuses: "sestava", "export"
    QString suffix;     // the file name's suffix, lower case without the dot: "pdf"
    // Whether an existing file's content is of this kind.
    std::function<bool(QIODevice &)> isOfKind;
};

// Why the output must not be written: a folder, the database itself (also through a link),
// a name without the kind's suffix (any case; an existing file of that name is another
// kind's, a new one would be a file its name misnames), an existing file that cannot be
// read or whose content is of another kind; empty when it may. The one rule of every
// output of the program and its tools.
QString outputRefusal(const QString &path, const QString &database, const OutputKind &kind);

} // namespace ursa
