/*
 * Turns a password into its stored digest by encoding it as Windows-1250 and hashing those bytes
 * with MD5.
 */
#include "app/passworddigest.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace ursa {

QByteArray toWindows1250(const QString &text)
{
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Default);
    // Without a Windows-1250 codec, the Latin-1 bytes are digested instead.
    if (encoder.isValid())
        return encoder.encode(text);
    return text.toLatin1();
}

QString passwordDigest(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(toWindows1250(password), QCryptographicHash::Md5).toHex());
}

} // namespace ursa
