// What every output file shares: the Czech reason of a failed write, from the system's
// error number or from a Qt file's error, and the permissions of a new or replaced file.

#include "platform/outputfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace ursa;

namespace {

// A file device that failed with the system's error number, as Qt words it.
class FailedFile : public QFile
{
public:
    explicit FailedFile(int systemError) { setErrorString(qt_error_string(systemError)); }
};

// Sets the process's umask for the scope.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask)
        : m_saved(::umask(mask))
    {}
    ~UmaskScope() { ::umask(m_saved); }

private:
    mode_t m_saved;
};

int modeOf(const QFileDevice::Permissions permissions)
{
    int mode = 0;
    const std::pair<QFileDevice::Permission, int> bits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
        {QFileDevice::ReadGroup, 040},  {QFileDevice::WriteGroup, 020},  {QFileDevice::ExeGroup, 010},
        {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},   {QFileDevice::ExeOther, 01}};
    for (const auto &[permission, bit] : bits) {
        if (permissions & permission)
            mode |= bit;
    }
    return mode;
}

} // namespace

class TestOutputFiles : public QObject
{
    Q_OBJECT

private slots:
    // The errors a writer meets are said in Czech, whether the writer has the number
    // (errno) or only a Qt file's error text; any other error as the system says it.
    void theCommonErrorsAreSaidInCzech_data()
    {
        QTest::addColumn<int>("systemError");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ENOSPC") << ENOSPC << "na disku není volné místo";
        QTest::newRow("EDQUOT") << EDQUOT << "je vyčerpána kvóta disku";
        QTest::newRow("EACCES") << EACCES << "chybí oprávnění k zápisu";
        QTest::newRow("EPERM") << EPERM << "chybí oprávnění k zápisu";
        QTest::newRow("EROFS") << EROFS << "disk je jen pro čtení";
        QTest::newRow("EIO") << EIO << "chyba čtení nebo zápisu na disk";
        QTest::newRow("ENOENT") << ENOENT << "složka neexistuje";
        QTest::newRow("ENOTDIR") << ENOTDIR << "složka neexistuje";
        QTest::newRow("EFBIG") << EFBIG << "soubor je pro tento disk příliš velký";
        QTest::newRow("another error") << EMLINK << QString::fromLocal8Bit(std::strerror(EMLINK));
    }

    void theCommonErrorsAreSaidInCzech()
    {
        QFETCH(int, systemError);
        QFETCH(QString, reason);
        QCOMPARE(fileErrorReason(systemError, QStringLiteral("knihovna")), reason);
        QCOMPARE(fileErrorReason(FailedFile(systemError)), reason);
    }

    void noNumberGivesTheFallback() { QCOMPARE(fileErrorReason(0, QStringLiteral("knihovna")), QString("knihovna")); }

    // A new output gets what the umask leaves of rw-rw-rw-; an existing one keeps its own.
    void permissionsFollowTheUmask_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("existing"); // the mode of the file at the path, 0: none
        QTest::addColumn<int>("mode");
        QTest::newRow("umask 077") << 077 << 0 << 0600;
        QTest::newRow("umask 022") << 022 << 0 << 0644;
        QTest::newRow("umask 002") << 002 << 0 << 0664;
        QTest::newRow("umask 027") << 027 << 0 << 0640;
        QTest::newRow("umask 077, an existing 0644 file") << 077 << 0644 << 0644;
        QTest::newRow("umask 022, an existing 0600 file") << 022 << 0600 << 0600;
    }

    void permissionsFollowTheUmask()
    {
        QFETCH(int, umask);
        QFETCH(int, existing);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath("vystup.pdf");
        if (existing) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(existing)), 0);
        }
        const UmaskScope scope{mode_t(umask)};
        QCOMPARE(QString::number(modeOf(outputFilePermissions(path)), 8), QString::number(mode, 8));
    }
};

QTEST_MAIN(TestOutputFiles)
#include "tst_outputfiles.moc"
