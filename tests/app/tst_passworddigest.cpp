// The stored form of passwords: MD5 of the Windows-1250 bytes, lower-case hex.

#include "app/passworddigest.h"

#include <QRegularExpression>
#include <QtTest>

using namespace ursa;

// Checks passwordDigest against known MD5 digests and the Windows-1250 byte form of accented
// letters.
class TestPasswordDigest : public QObject
{
    Q_OBJECT

private slots:
    // All inputs are plain ASCII, whose Windows-1250 bytes are the same, so these are ordinary MD5
    // digests of the text. The last row is 80 characters, longer than one 64-byte MD5 block.
    void rfc1321Vectors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << ""
                               << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("a") << "a"
                           << "0cc175b9c0f1b6a831c399e269772661";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("message digest") << "message digest"
                                        << "f96b697d7cb7938d525a2f31aaf161d0";
        QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz"
                                  << "c3fcd3d76192e4007dfb496cca67e13b";
        QTest::newRow("alphanumeric") << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                      << "d174ab98d277d9f5a5611c2c9f419d9f";
        QTest::newRow("80 digits") << "12345678901234567890123456789012345678901234567890123456789012345678901234567890"
                                   << "57edf4a22be3c955ac49da2e2107b67a";
    }

    void rfc1321Vectors()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(passwordDigest(text), digest);
    }

    // The expected digest is recomputed with Qt's MD5 from the bytes toWindows1250 returns, so
    // passwordDigest must hash exactly those bytes. The unaccented spelling gives a different
    // digest.
    void accentedLettersAreSingleBytes()
    {
        // "Žluťoučký" in Windows-1250 is 9 bytes: 8E 6C 75 9D 6F 75 E8 6B FD.
        const QByteArray bytes = toWindows1250("Žluťoučký");
        QCOMPARE(bytes, QByteArray::fromHex("8e6c759d6f75e86bfd"));
        QCOMPARE(passwordDigest("Žluťoučký"),
                 QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
        QVERIFY(passwordDigest("Žluťoučký") != passwordDigest("Zlutoucky"));
    }

    // Upper-case and accented input still give 32 lower-case hex digits, the form stored in HESLO
    // and compared exactly at login.
    void alwaysThirtyTwoLowerCaseHexDigits()
    {
        for (const QString &password : {QString("ADMIN"), QString("heslo 123"), QString("ěščřžýáíé")}) {
            const QString digest = passwordDigest(password);
            QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(digest).hasMatch());
        }
    }
};

QTEST_GUILESS_MAIN(TestPasswordDigest)
#include "tst_passworddigest.moc"
