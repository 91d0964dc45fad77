#pragma once

#include "support/toolrun.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

// A disk of a run's own: a tmpfs mounted in a private user and mount namespace (unshare),
// so that the disk exists only for the run, needs no rights beyond the user's own and
// never outlives the test. The database is copied onto it as "ursa.gdb"; "%DB" in the
// program's arguments names the copy.
struct SmallDisk
{
    // The disk is filled up but for this much room beside the database.
    int spareKiB = 0;
    // Where the database is copied after the run (the disk's filling removed first), so
    // that the test can read what the run left in it; empty: nowhere.
    QString copyBack;
    // Makes the database's lock folder read-only once the program has written its first
    // line that ends in ": <number>" (a report line of ursa-plan), and only then reads
    // the rest of its output: a program with more output than a pipe holds is still
    // running then.
    bool lockFolderReadOnlyAtReport = false;
};

// The exit code of a program killed by a signal is 128 + the signal's number; 97 means
// the disk could not be made.
inline ToolRun runOnSmallDisk(const QString &database, const SmallDisk &disk, const QString &program,
                              QStringList arguments)
{
    static const char script[] = R"(dir="$1"; db="$2"; spare="$3"; back="$4"; size="$5"; readonly="$6"; shift 6
mount -t tmpfs -o size="${size}k" tmpfs "$dir" || exit 97
cp "$db" "$dir/ursa.gdb" || exit 97
avail=$(df -k --output=avail "$dir" | tail -n 1)
fill=$((avail - spare))
if [ "$fill" -gt 0 ]; then dd if=/dev/zero of="$dir/fill" bs=1k count="$fill" 2>/dev/null; fi
if [ -n "$readonly" ]; then
    out=$(mktemp -u); mkfifo "$out" || exit 97
    "$@" > "$out" &
    program=$!
    exec 3< "$out"
    while IFS= read -r line <&3; do
        printf '%s\n' "$line"
        case "$line" in *": "[0-9]*) break;; esac
    done
    mount --bind "$dir/.ursa-lock" "$dir/.ursa-lock" && mount -o remount,bind,ro "$dir/.ursa-lock" || exit 97
    cat <&3
    wait $program
    rc=$?
    rm -f "$out"
else
    "$@"
    rc=$?
fi
if [ -n "$back" ]; then rm -f "$dir/fill"; cp "$dir/ursa.gdb" "$back" || exit 97; fi
exit $rc
)";
    QTemporaryDir mountPoint;
    const QString copy = mountPoint.filePath(QStringLiteral("ursa.gdb"));
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%DB"), copy);
    const qint64 sizeKiB = QFileInfo(database).size() / 1024 + disk.spareKiB + 1024;
    QStringList command{QStringLiteral("-rm"),
                        QStringLiteral("sh"),
                        QStringLiteral("-c"),
                        QString::fromLatin1(script),
                        QStringLiteral("sh"),
                        mountPoint.path(),
                        database,
                        QString::number(disk.spareKiB),
                        disk.copyBack,
                        QString::number(sizeKiB),
                        disk.lockFolderReadOnlyAtReport ? QStringLiteral("1") : QString(),
                        program};
    command += arguments;

    QProcess run;
    run.start(QStringLiteral("unshare"), command);
    run.closeWriteChannel();
    ToolRun result;
    if (!run.waitForFinished(300000) || run.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = run.exitCode();
    result.out = QString::fromUtf8(run.readAllStandardOutput());
    result.err = QString::fromUtf8(run.readAllStandardError());
    return result;
}
