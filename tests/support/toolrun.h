#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <signal.h>

// One run of a command-line tool of the program, with what it printed.
struct ToolRun
{
    int exitCode = -1; // -1: it did not end normally within two minutes
    QString out;
    QString err;
};

inline ToolRun runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    ToolRun run;
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// The rows of a table of the signals that stop a tool: kill, Ctrl+C, the end of a session.
inline void addStopSignalRows()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// Starts the tool with `signalNumber` held back (blocked, as a job runner may start a
// program) until the tool's own handlers are in place after the database is open; with
// `raiseAtStart` the signal is already pending then. Either way it arrives at a known
// point of the run, whatever the speed of the machine.
inline void holdSignalInTool(QProcess &tool, int signalNumber, bool raiseAtStart)
{
    tool.setChildProcessModifier([signalNumber, raiseAtStart] {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, signalNumber);
        sigprocmask(SIG_BLOCK, &held, nullptr);
        if (raiseAtStart)
            raise(signalNumber);
    });
}
