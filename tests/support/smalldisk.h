#pragma once

#include "support/toolrun.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

// A run of a program on a small disk of its own: a tmpfs mounted in a private user and
// mount namespace (unshare), so the disk exists only for the run, needs no rights beyond
// the user's own and never outlives the test. The database is copied onto the disk as
// "ursa.gdb" and the disk is filled up but for `spareKiB`; "%DB" in the arguments names
// the copy. With `copyBack`, the database is copied there after the run, with the disk's
// filling removed first, so that the test can read what the run left in it.
//
// The exit code of a program killed by a signal is 128 + the signal's number.
inline ToolRun runOnSmallDisk(const QString &database, int spareKiB, const QString &program, QStringList arguments,
                              const QString &copyBack = {})
{
    static const char script[] = R"(dir="$1"; db="$2"; spare="$3"; back="$4"; size="$5"; shift 5
mount -t tmpfs -o size="${size}k" tmpfs "$dir" || exit 97
cp "$db" "$dir/ursa.gdb" || exit 97
avail=$(df -k --output=avail "$dir" | tail -n 1)
fill=$((avail - spare))
if [ "$fill" -gt 0 ]; then dd if=/dev/zero of="$dir/fill" bs=1k count="$fill" 2>/dev/null; fi
"$@"
rc=$?
if [ -n "$back" ]; then rm -f "$dir/fill"; cp "$dir/ursa.gdb" "$back" || exit 97; fi
exit $rc
)";
    QTemporaryDir mountPoint;
    const QString copy = mountPoint.filePath(QStringLiteral("ursa.gdb"));
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%DB"), copy);
    const qint64 sizeKiB = QFileInfo(database).size() / 1024 + spareKiB + 1024;
    QStringList command{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(script),
                        QStringLiteral("sh"), mountPoint.path(), database, QString::number(spareKiB), copyBack,
                        QString::number(sizeKiB), program};
    command += arguments;

    QProcess run;
    run.start(QStringLiteral("unshare"), command);
    run.closeWriteChannel();
    ToolRun result;
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = run.exitCode();
    result.out = QString::fromUtf8(run.readAllStandardOutput());
    result.err = QString::fromUtf8(run.readAllStandardError());
    return result;
}
