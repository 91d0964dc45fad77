/*
 * Checks the reasons to refuse writing an export to a path in a fixed order and returns the first
 * one as a Czech message. It returns an empty string when the write may go ahead.
 */
#include "platform/outputrefusal.h"

#include <QFile>
#include <QFileInfo>

namespace ursa {

QString outputRefusal(const QString &path, const QString &database, const OutputKind &kind)
{
    const QFileInfo output(path);
    if (output.isDir())
        return QStringLiteral("%1 je složka, ne %2.").arg(path, kind.folderText);
    if (!database.isEmpty()) {
        const QFileInfo databaseFile(database);
        // canonicalFilePath is empty for a missing file, so both must exist for the comparison to
        // mean anything.
        if (output.exists() && databaseFile.exists() && output.canonicalFilePath() == databaseFile.canonicalFilePath())
            return QStringLiteral("Soubor %1 je databáze, %2 ho nepřepíše.").arg(path, kind.writer);
    }
    if (output.suffix().toLower() != kind.suffix)
        return QStringLiteral("Soubor %1 nemá příponu .%2, %3 do něj nezapíše.").arg(path, kind.suffix, kind.writer);
    // A new file with the right suffix needs no content check.
    if (!output.exists())
        return {};
    QFile existing(path);
    if (!existing.open(QIODevice::ReadOnly))
        return QStringLiteral("Soubor %1 existuje a nelze ho přečíst, %2 ho nepřepíše.").arg(path, kind.writer);
    // An existing file is overwritten only when kind.isOfKind recognises its content.
    if (!kind.isOfKind(existing))
        return QStringLiteral("Soubor %1 existuje a není to %2, %3 ho nepřepíše.")
            .arg(path, kind.kindText, kind.writer);
    return {};
}

} // namespace ursa
