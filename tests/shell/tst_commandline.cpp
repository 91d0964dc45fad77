// Every executable answers --help and --version, and a wrong use names the wrong
// argument, shows the usage and ends with 2, before it touches any database or display.

#include "support/toolrun.h"

#include <QtTest>

// Runs each command-line tool as its own process and checks its exit code and the start of its
// standard output and standard error. answersItsOwnUse_data builds one row per call: --help, -h
// and --version for each of the four programs, all ending with 0, then misuse rows ending with 2.
// answersItsOwnUse runs the row's program through runTool, strips leading Qt path warnings from
// standard error and compares. A misuse must also show a usage line, and a normal answer must end
// its output with a newline.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersItsOwnUse_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("outStart"); // of standard output
        QTest::addColumn<QString>("errStart"); // of standard error

        // The expected --version line is built from this build-time text: the program name, a
        // space, this text and a newline.
        const QString version = QStringLiteral(URSA_VERSION_TEXT);
        // Each pair joins the name the tools print in their usage and version lines with the path
        // of the built executable.
        const QList<std::pair<const char *, QString>> programs = {
            {"ursa", URSA_GUI}, {"ursa-db", URSA_DB}, {"ursa-plan", URSA_PLAN}, {"ursa-report", URSA_REPORT}};
        for (const auto &[name, path] : programs) {
            const QString usage = QStringLiteral("Použití: %1").arg(QLatin1String(name));
            // -h must give the same answer as --help: the usage line on standard output, nothing
            // on standard error, exit 0.
            QTest::addRow("%s --help", name) << path << QStringList{"--help"} << 0 << usage << QString();
            QTest::addRow("%s -h", name) << path << QStringList{"-h"} << 0 << usage << QString();
            QTest::addRow("%s --version", name)
                << path << QStringList{"--version"} << 0 << QStringLiteral("%1 %2\n").arg(QLatin1String(name), version)
                << QString();
        }
        // Misuse rows expect nothing on standard output; where the usage follows the message
        // directly, errStart includes its first words.
        QTest::newRow("ursa: unknown option") << QString(URSA_GUI) << QStringList{"--databse", "x"} << 2 << QString()
                                              << "Neznámý argument: --databse\nPoužití: ursa";
        QTest::newRow("ursa-db: no command") << QString(URSA_DB) << QStringList{} << 2 << QString()
                                             << "Chybí příkaz: create, backup, restore nebo upgrade.\nPoužití: ursa-db";
        QTest::newRow("ursa-db: unknown command")
            << QString(URSA_DB) << QStringList{"vytvor", "a.gdb"} << 2 << QString() << "Neznámý příkaz: vytvor\n";
        QTest::newRow("ursa-db: unknown option") << QString(URSA_DB) << QStringList{"create", "a.gdb", "--demos"} << 2
                                                 << QString() << "Neznámá volba: --demos\n";
        QTest::newRow("ursa-db: backup without its file")
            << QString(URSA_DB) << QStringList{"backup", "a.gdb"} << 2 << QString()
            << "Příkaz backup potřebuje právě dva soubory.\n";
        QTest::newRow("ursa-plan: unknown argument") << QString(URSA_PLAN) << QStringList{"--dnes", "1.1.2026"} << 2
                                                     << QString() << "Neznámý argument: --dnes\nPoužití: ursa-plan";
        QTest::newRow("ursa-plan: value missing")
            << QString(URSA_PLAN) << QStringList{"--database"} << 2 << QString() << "Za --database chybí hodnota.\n";
        QTest::newRow("ursa-plan: no database") << QString(URSA_PLAN) << QStringList{"--today", "01.02.2026"} << 2
                                                << QString() << "Chybí --database SOUBOR.\n";
        // The date has the right form but names a day that February lacks, so it is rejected as
        // wrong, not as missing.
        QTest::newRow("ursa-plan: wrong date")
            << QString(URSA_PLAN) << QStringList{"--database", "x.gdb", "--today", "31.02.2026"} << 2 << QString()
            << "Neplatné datum za --today: 31.02.2026\n";
        // An empty errStart matches any error text, so this row rests on exit code 2 and the usage
        // line check.
        QTest::newRow("ursa-report: unknown report")
            << QString(URSA_REPORT) << QStringList{"--database", "x.gdb", "planed", "--pdf", "a.pdf"} << 2 << QString()
            << "";
    }

    void answersItsOwnUse()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, outStart);
        QFETCH(QString, errStart);

        const ToolRun run = runTool(program, arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.out.startsWith(outStart), qPrintable(run.out));
        // Qt may warn about the runtime folder first; the program's own words follow.
        QString err = run.err;
        // Each pass drops one leading line; a failure still prints the unstripped run.err.
        while (err.startsWith(QLatin1String("QStandardPaths:")))
            err = err.mid(err.indexOf(QLatin1Char('\n')) + 1);
        QVERIFY2(err.startsWith(errStart), qPrintable(run.err));
        // The usage line may follow other text, so it is searched for anywhere in the stripped
        // error output.
        if (exitCode == 2)
            QVERIFY2(err.contains(QStringLiteral("Použití: ")), qPrintable(run.err));
        else
            QVERIFY(run.out.endsWith(QLatin1Char('\n')));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
