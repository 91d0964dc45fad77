// Grows the engine's lock table on a disk that fills up after the database was opened:
// opens the database, fills the disk beside it to the last block (as another program's
// export would), then opens many more attachments that each read every table, which takes
// locks of their own (the security and monitoring tables, which are not in the file, are
// left out). Prints "attached N" and ends; a DbError ends it with its message and exit
// code 1.

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Writes into "fill-<pid>" beside the database until the disk refuses; only on a small
// disk such as a test's own, never on a real one.
bool fillDisk(const QString &database)
{
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(database).constData(), &disk) != 0
        || qint64(disk.f_bavail) * qint64(disk.f_frsize) > 256 * 1024 * 1024)
        return false;
    const QString path =
        QFileInfo(database).absolutePath() + QStringLiteral("/fill-%1").arg(QCoreApplication::applicationPid());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::vector<char> block(64 * 1024, 'x');
    for (size_t size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.data(), size) == ssize_t(size)) {}
    }
    ::close(fd);
    return true;
}

struct Reader
{
    ursa::db::Database database;
    std::unique_ptr<ursa::db::Transaction> transaction;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString database = args.at(1);
    const int count = args.at(2).toInt();
    std::vector<std::unique_ptr<Reader>> readers;
    try {
        for (int i = 0; i < count; ++i) {
            auto reader = std::make_unique<Reader>();
            reader->database.attach({database, {}, {}});
            reader->transaction = std::make_unique<ursa::db::Transaction>(reader->database);
            reader->transaction->start();
            ursa::db::Statement tables(*reader->transaction,
                                       "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$VIEW_BLR is null "
                                       "and RDB$RELATION_NAME not starting 'SEC$' "
                                       "and RDB$RELATION_NAME not starting 'MON$'");
            QStringList names;
            for (tables.execute(); tables.hasRow(); tables.next())
                names << tables.text(0);
            tables.close();
            for (const QString &name : names) {
                ursa::db::Statement rows(*reader->transaction, QStringLiteral("select count(*) from \"%1\"").arg(name));
                rows.execute();
            }
            readers.push_back(std::move(reader));
            if (i == 0 && !fillDisk(database)) {
                QTextStream(stderr) << "the disk is not a small one of a test" << Qt::endl;
                return 2;
            }
        }
        QTextStream(stdout) << "attached " << readers.size() << Qt::endl;
        for (auto &reader : readers) {
            reader->transaction->commit();
            reader->database.detach();
        }
    } catch (const ursa::db::DbError &error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        return 1;
    }
    return 0;
}
