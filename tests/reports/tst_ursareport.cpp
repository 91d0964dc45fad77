// ursa-report run as a program on a real database; its PDF is read back with pdftotext.

#include "platform/db/services.h"
#include "reportsfixture.h"
#include "support/testdatabase.h"
#include "support/testfiles.h"
#include "support/toolrun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

// Runs the report tool as a program of its own against a temporary database, and reads back its
// exit code, its error output and the text of the PDF it writes, as given by pdftotext. Valid
// reports are checked by the words their PDF must and must not hold. Wrong arguments must fail
// with exit 2 and the usage; missing records and unwritable outputs must fail with exit 1, and
// neither may leave a file behind. Further tests cover outputs that are no PDF, a full disk on a
// private tmpfs, databases that cannot be opened, a silent stderr without a desktop session, and
// stop signals, where an older PDF must stay intact.
ToolRun runTool(const QStringList &arguments)
{
    // Every test runs the same program, the one named by URSA_REPORT, so callers give only its
    // arguments.
    return runTool(QStringLiteral(URSA_REPORT), arguments);
}

QString pdfText(const QString &path)
{
    // Looked up on PATH on each call; the tests need no other PDF reader.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The returned hint stands in place of the PDF's text, so each "missing in" failure shows how
    // to get the tool instead of an empty dump.
    if (pdftotext.isEmpty())
        return QStringLiteral("<pdftotext is missing: scripts/install-deps installs poppler-utils>");
    QProcess process;
    // "-layout" keeps each printed line's columns together on one text line, and "-" sends the
    // text to standard output, which is read after at most 60 seconds.
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The files of a folder, by name.
QStringList filesIn(const QString &folder)
{
    // Sorted by name and including hidden entries and subfolders, so comparing two listings also
    // catches a leftover temporary file or folder, not only the expected PDF.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Runs the tool on the database with the arguments and "--pdf": it must write the PDF,
// whose text holds every present text and none of the absent ones.
void checkPdfText(TestDatabase &db, const QStringList &arguments, const QStringList &present, const QStringList &absent)
{
    // The test's own connection is closed before the tool, a separate process, opens the same
    // database file.
    db.disconnect();
    QTemporaryDir out;
    const QString pdf = out.filePath("sestava.pdf");
    // The report's arguments come between the database and "--pdf", the same order every test here
    // uses.
    const ToolRun run = runTool(QStringList{"--database", db.path()} + arguments + QStringList{"--pdf", pdf});
    // On a failing run, the tool's own error output becomes the failure message.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString text = pdfText(pdf);
    for (const QString &expected : present)
        QVERIFY2(text.contains(expected), qPrintable(expected + " missing in:\n" + text));
    for (const QString &unexpected : absent)
        QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + " present in:\n" + text));
}

// A small PDF made by the tool: the history of an installed system.
QByteArray olderPdf(TestDatabase &db, const QString &folder)
{
    // Written inside the caller's folder, read back and removed again, so that folder holds
    // nothing new afterwards.
    const QString path = folder + "/starsi.pdf";
    // The history of system 3 serves only as a real PDF of modest size to be replaced or kept.
    const ToolRun run = runTool({"--database", db.path(), "history", "3", "--pdf", path});
    if (run.exitCode != 0) {
        qWarning("the older PDF was not made (exit %d): %s", run.exitCode, qPrintable(run.err));
        // An empty array makes the callers' "%PDF-" check fail, and the warning above gives the
        // reason.
        return {};
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray content = file.readAll();
    file.close();
    QFile::remove(path);
    return content;
}

// The tool writing "sestava.pdf" on a small disk of its own (a tmpfs in a private mount
// namespace, gone with the run; mounting it needs root) that already holds an older PDF under that name and is
// full but for spareKiB. Afterwards the disk's files are listed and the PDF is copied to
// `back`.
ToolRun runWithOutputOnAFullDisk(const QByteArray &older, int spareKiB, const QStringList &arguments,
                                 const QString &back, QStringList *files)
{
    // The script takes $1 as the mount point, $2 as the older PDF, $3 as the spare KiB and $4 as
    // the copy-back path, and runs the rest as the tool's command line. Exit 97 marks a failed
    // setup step, not a tool failure. After the run the filler is removed before listing, so only
    // what the tool left is named, and the PDF is copied out before the mount vanishes with the
    // process. Example: with 1900 KiB available and a spare of 20, the filler is 1880 KiB; a spare
    // at or above the room left writes no filler.
    static const char script[] = R"(dir="$1"; old="$2"; spare="$3"; back="$4"; shift 4
mount -t tmpfs -o size=2048k tmpfs "$dir" || exit 97
cp "$old" "$dir/sestava.pdf" || exit 97
avail=$(df -k --output=avail "$dir" | tail -n 1)
fill=$((avail - spare))
if [ "$fill" -gt 0 ]; then dd if=/dev/zero of="$dir/fill" bs=1k count="$fill" 2>/dev/null; fi
"$@" --pdf "$dir/sestava.pdf"
rc=$?
rm -f "$dir/fill"
ls -A "$dir" > "$back.files"
cp "$dir/sestava.pdf" "$back" || exit 97
exit $rc
)";
    // Both folders are removed when the function returns; the tmpfs exists only inside the unshare
    // process.
    QTemporaryDir mountPoint;
    QTemporaryDir work;
    QFile oldFile(work.filePath("older.pdf"));
    oldFile.open(QIODevice::WriteOnly);
    oldFile.write(older);
    oldFile.close();
    QProcess run;
    // "unshare -m" gives the shell its own mount namespace. The "sh" after the script becomes $0,
    // so the mount point is $1 and the program path with its arguments follows $4.
    run.start("unshare", QStringList{"-m", "sh", "-c", QString::fromLatin1(script), "sh", mountPoint.path(),
                                     oldFile.fileName(), QString::number(spareKiB), back, QStringLiteral(URSA_REPORT)}
                             + arguments);
    ToolRun result;
    // On a two-minute timeout or a crash, the default ToolRun is returned and *files is left as it
    // was.
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit)
        return result;
    // This is the tool's own exit code, unless a setup step in the script exited with 97.
    result.exitCode = run.exitCode();
    result.err = QString::fromUtf8(run.readAllStandardError());
    QFile list(back + ".files");
    list.open(QIODevice::ReadOnly);
    *files = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
    return result;
}

} // namespace

class TestUrsaReport : public QObject
{
    Q_OBJECT

private slots:
    // Each row sets whether the zone register is loaded instead of the inspection register, the
    // report's arguments, and the texts the PDF must and must not hold.
    void writesThePdfOfEveryReport_data()
    {
        QTest::addColumn<bool>("zones");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The January range keeps the two inspections dated within it and drops the February one;
        // the heading, the page number and the footer line must be printed too.
        QTest::newRow("planned in January")
            << false << QStringList{"planned", "--from", "01.01.2026", "--to", "31.01.2026"}
            << QStringList{"Přehled naplánovaných kontrol",
                           "05.01.2026",
                           "Sklad Brno",
                           "12.01.2026",
                           "Kancelář Praha",
                           "Strana 1",
                           "Vytvořeno programem Ursa 5.1.0."}
            << QStringList{"20.02.2026", "Prodejna Olomouc"};
        // Only the formatted price may appear: an absent "2500.5" rules out the raw number.
        // "Strana 2" shows that the list runs onto a second page.
        QTest::newRow("performed with prices")
            << false
            << QStringList{"performed", "--prices"}
            // The PDF's text gives the no-break space between thousands as a space.
            << QStringList{"Přehled provedených kontrol", "03.12.2025", "Cena: 2 500,50", "Strana 2"}
            << QStringList{"2500.5"};
        // Without "--prices" no "Cena:" line is printed, and "--from" leaves out the August
        // inspection.
        QTest::newRow("performed without prices")
            << false << QStringList{"performed", "--from", "01.12.2025"} << QStringList{"11.12.2025", "Bez závad."}
            << QStringList{"Cena:", "12.08.2025"};
        // "--contract" keeps only the customer under contract and its objects; the other object
        // and customer must be missing.
        QTest::newRow("contract customers") << false << QStringList{"customers", "--contract"}
                                            << QStringList{"Seznam zákazníků a objektů", "Novák a syn", "Sklad Brno"}
                                            << QStringList{"Kancelář Praha", "Pekárna"};
        // Only system 1's inspections appear; the inspection dated 11.12.2025 must not be listed.
        QTest::newRow("history") << false << QStringList{"history", "1"}
                                 << QStringList{"Historie systému", "03.12.2025", "Pracovník: Karel Dvořák"}
                                 << QStringList{"11.12.2025"};
        // The zone table reads system 11 from the zone register; this row has no text that must be
        // absent.
        QTest::newRow("zones") << true << QStringList{"zones", "11"}
                               << QStringList{"Tabulka smyček EZS", "Vstupní chodba", "2x JS-20 Largo (PIR)",
                                              "PCO: nepřipojen", "Stav k 15.01.2026"}
                               << QStringList{};
    }

    void writesThePdfOfEveryReport()
    {
        // The flag picks which fixture fills the fresh database; each row loads only one of them.
        QFETCH(bool, zones);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestDatabase db;
        if (zones)
            reports::insertZoneRegister(db);
        else
            reports::insertInspectionRegister(db);
        checkPdfText(db, arguments, present, absent);
    }

    // Each row gives arguments that must fail, the exit code (2 for wrong usage, 1 for usage that
    // is valid but names something that cannot be reported) and what the message must name.
    void failsWithoutWritingAPdf_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // What the error output must name besides the usage.
        QTest::addColumn<QStringList>("named");
        QTest::newRow("unknown report") << QStringList{"plan"} << 2 << QStringList{"plan"};
        QTest::newRow("zones without a key") << QStringList{"zones"} << 2 << QStringList{"zones"};
        QTest::newRow("a key that is no number") << QStringList{"history", "abc"} << 2 << QStringList{"history", "abc"};
        // "--prices" belongs to the performed list only.
        QTest::newRow("prices for the planned list")
            << QStringList{"planned", "--prices"} << 2 << QStringList{"--prices"};
        // "32.01.2026" is no real day, while the next row's "2026-01-31" is a real day in a form
        // other than day.month.year.
        QTest::newRow("a date that is none")
            << QStringList{"planned", "--from", "32.01.2026"} << 2 << QStringList{"--from", "32.01.2026"};
        QTest::newRow("a date of another form")
            << QStringList{"performed", "--to", "2026-01-31"} << 2 << QStringList{"--to", "2026-01-31"};
        QTest::newRow("--from after --to") << QStringList{"planned", "--from", "01.02.2026", "--to", "31.01.2026"} << 2
                                           << QStringList{"--from", "01.02.2026", "--to", "31.01.2026"};
        QTest::newRow("unknown option") << QStringList{"customers", "--smluvni"} << 2 << QStringList{"--smluvni"};
        QTest::newRow("dates for the customer list")
            << QStringList{"customers", "--from", "01.01.2026"} << 2 << QStringList{"--from"};
        QTest::newRow("a second report") << QStringList{"customers", "planned"} << 2 << QStringList{"planned"};
        // Exit 1 rows: the arguments parse, but key 999 names no system.
        QTest::newRow("unknown system") << QStringList{"history", "999"} << 1 << QStringList{"999"};
        // Keys 4 and 5 are the SYSOBJ rows this test inserts below: one of the camera type, one a
        // subsystem.
        QTest::newRow("zones of a camera system")
            << QStringList{"zones", "4"} << 1 << QStringList{"4", "není systém EZS"};
        QTest::newRow("zones of a subsystem") << QStringList{"zones", "5"} << 1 << QStringList{"5", "je subsystém"};
        QTest::newRow("unknown inspection") << QStringList{"protocol", "999"} << 1 << QStringList{"Kontrola 999"};
        QTest::newRow("protocol without a key") << QStringList{"protocol"} << 2 << QStringList{"protocol"};
        QTest::newRow("an inspection key that is no number")
            << QStringList{"protocol", "x1"} << 2 << QStringList{"protocol", "x1"};
        // 77 is a valid number that matches no firm, so this is exit 1, while a name in place of
        // the key is a usage error.
        QTest::newRow("unknown firm") << QStringList{"pco-notice", "--date", "02.02.2026", "--firm", "77"} << 1
                                      << QStringList{"77"};
        QTest::newRow("a firm key that is no number")
            << QStringList{"pco-notice", "--date", "02.02.2026", "--firm", "Orel"} << 2
            << QStringList{"--firm", "Orel"};
        // The notice needs either "--date" or both "--from" and "--to"; a day together with a
        // range is refused as well.
        QTest::newRow("notice without a day") << QStringList{"pco-notice"} << 2 << QStringList{"--date"};
        QTest::newRow("notice with --from alone")
            << QStringList{"pco-notice", "--from", "02.02.2026"} << 2 << QStringList{"--from", "--to"};
        QTest::newRow("a day and a range") << QStringList{"pco-notice", "--date", "02.02.2026", "--to", "04.02.2026"}
                                           << 2 << QStringList{"--date", "--from"};
        // 30.02.2026 has the right form but is no day.
        QTest::newRow("a day that is none")
            << QStringList{"pco-notice", "--date", "30.02.2026"} << 2 << QStringList{"--date", "30.02.2026"};
        QTest::newRow("a range backwards") << QStringList{"pco-notice", "--from", "04.02.2026", "--to", "02.02.2026"}
                                           << 2 << QStringList{"04.02.2026", "02.02.2026"};
        // "--date" and "--firm" belong to the notice only, and dates are not accepted for the
        // protocol either.
        QTest::newRow("a day for the planned list")
            << QStringList{"planned", "--date", "02.02.2026"} << 2 << QStringList{"--date"};
        QTest::newRow("a firm for the protocol")
            << QStringList{"protocol", "201", "--firm", "1"} << 2 << QStringList{"--firm"};
        QTest::newRow("dates for the protocol")
            << QStringList{"protocol", "201", "--from", "02.02.2026"} << 2 << QStringList{"--from"};
    }

    void failsWithoutWritingAPdf()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, named);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        // A camera system, which has no zones, and a subsystem of the alarm system 1.
        db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (2, 'Kamerový systém', 'CCTV')");
        db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (3, 'Hikvision', 2, 1)");
        db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (4, 1, 3)");
        // MASTERSYS 1 makes key 5 a subsystem under system 1, as the "zones 5" row expects.
        db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, MASTERSYS) values (5, 1, 1, 1)");
        db.disconnect();
        QTemporaryDir out;
        const QString pdf = out.filePath("sestava.pdf");
        // Same command shape as a successful run, so only the row's arguments decide the failure.
        const ToolRun run = runTool(QStringList{"--database", db.path()} + arguments + QStringList{"--pdf", pdf});
        QCOMPARE(run.exitCode, exitCode);
        // Named in what is said before the usage, not found somewhere in the usage itself.
        QCOMPARE(run.err.contains("Použití:"), exitCode == 2);
        // Section 0 to 0 keeps the text before the first "Použití:", or the whole text when there
        // is none; for "X\nPoužití: Y" it leaves "X\n".
        const QString said = run.err.section("Použití:", 0, 0);
        for (const QString &name : named)
            QVERIFY2(said.contains(name), qPrintable(name + " not named in:\n" + run.err));
        // Not even a partial or temporary file may remain in the output folder.
        QCOMPARE(filesIn(out.path()), QStringList());

        // A PDF that cannot be written is a failure too.
        if (exitCode == 1) {
            // Checked only for exit-1 rows. The folder "chybí" does not exist, so the PDF cannot
            // be created and its full path must appear in the error.
            const ToolRun unwritable =
                runTool({"--database", db.path(), "customers", "--pdf", out.filePath("chybí/x.pdf")});
            QCOMPARE(unwritable.exitCode, 1);
            QVERIFY2(unwritable.err.contains(out.filePath("chybí/x.pdf")), qPrintable(unwritable.err));
        }
    }

    // The output is never the database nor any other file that is not a PDF; an older PDF
    // is replaced.
    void refusesAnOutputThatIsNoPdf_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        // The row key picks the output set up below; only the older PDF may be written over, so
        // only it expects exit 0.
        QTest::newRow("the database") << "database" << 2;
        QTest::newRow("the database through a symbolic link") << "link" << 2;
        QTest::newRow("the database by another path") << "other path" << 2;
        QTest::newRow("a text file") << "text" << 2;
        QTest::newRow("a folder") << "folder" << 2;
        QTest::newRow("an older PDF") << "older pdf" << 0;
    }

    void refusesAnOutputThatIsNoPdf()
    {
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        db.disconnect();
        QTemporaryDir out;
        // pdf is the path given to the tool, and target is the file whose digest must change or
        // stay; they differ when the path reaches the database another way.
        QString pdf = out.filePath("sestava.pdf");
        QString target = pdf;
        if (output == "database") {
            pdf = target = db.path();
        } else if (output == "link") {
            // The link sits where the PDF would go but leads to the database, so the tool must
            // resolve it before writing.
            QVERIFY(QFile::link(db.path(), pdf));
            target = db.path();
        } else if (output == "other path") {
            const QFileInfo file(db.path());
            // Example: a database at /t/d/file gives /t/d/../d/./file, the same file under a path
            // that is not normalised.
            pdf = file.absolutePath() + "/../" + file.dir().dirName() + "/./" + file.fileName();
            target = db.path();
        } else if (output == "text") {
            QFile text(pdf = out.filePath("poznamky.txt"));
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Poznámky k revizím.\n");
            text.close();
            target = pdf;
        } else if (output == "folder") {
            // The output folder itself is given as the output path.
            pdf = target = out.path();
        } else {
            // The remaining row puts a real PDF made by the tool at the output path.
            QFile older(pdf);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write(olderPdf(db, out.path()));
            older.close();
        }
        // Taken before the run, so a later digest tells whether the target was rewritten (exit 0)
        // or left alone (refusal).
        const QByteArray before = fileDigest(target);
        const QStringList filesBefore = filesIn(out.path());
        const ToolRun run = runTool({"--database", db.path(), "customers", "--pdf", pdf});
        QVERIFY2(run.exitCode == exitCode, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        // Both outcomes keep the listing unchanged: a replaced PDF keeps its name, and a refusal
        // adds nothing.
        QCOMPARE(filesIn(out.path()), filesBefore);
        if (exitCode == 0) {
            QVERIFY(fileDigest(target) != before);
            QVERIFY(pdfText(pdf).contains("Seznam zákazníků a objektů"));
            return;
        }
        // A refused output must be named by its path. It is not a usage error, so no usage text
        // follows.
        QVERIFY2(run.err.contains(pdf), qPrintable(run.err));
        QVERIFY(!run.err.contains("Použití:"));
        // Nothing touched.
        QCOMPARE(fileDigest(target), before);
    }

    // On a full disk the tool fails with the reason and the older PDF stays as it was.
    void aFullDiskKeepsTheOlderPdf_data()
    {
        // The room left on the disk: a part of the new PDF's size, less some kilobytes.
        QTest::addColumn<double>("room");
        // shortKiB is taken off the room after scaling; for example, room 1.0 with shortKiB 8
        // leaves the file short of its last 8 KiB.
        QTest::addColumn<int>("shortKiB");
        // Zero room means the filler takes all the space the older PDF left.
        QTest::newRow("no room at all") << 0.0 << 0;
        QTest::newRow("room for half of the file") << 0.5 << 0;
        QTest::newRow("room for all but its last kilobytes") << 1.0 << 8;
    }

    void aFullDiskKeepsTheOlderPdf()
    {
        QFETCH(double, room);
        QFETCH(int, shortKiB);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        QTemporaryDir work;
        const QByteArray older = olderPdf(db, work.path());
        QVERIFY(older.startsWith("%PDF-"));
        db.disconnect();
        // A run on the ordinary disk measures how large the new PDF of this report will be.
        const ToolRun whole =
            runTool({"--database", db.path(), "performed", "--prices", "--pdf", work.filePath("cela.pdf")});
        QCOMPARE(whole.exitCode, 0);
        // Example: a 40960-byte PDF with room 0.5 gives 20 KiB spare, and with room 1.0 and
        // shortKiB 8 gives 40 − 8 = 32 KiB; std::max keeps the result from going below 0.
        const int spareKiB = std::max(0, int(room * QFileInfo(work.filePath("cela.pdf")).size() / 1024) - shortKiB);
        const QString back = work.filePath("po.pdf");
        QStringList files;
        const ToolRun run =
            runWithOutputOnAFullDisk(older, spareKiB, {"--database", db.path(), "performed", "--prices"}, back, &files);
        QVERIFY2(run.exitCode == 1, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        QVERIFY2(run.err.contains("sestava.pdf"), qPrintable(run.err));
        // The reason in Czech, not the system's English.
        QVERIFY2(run.err.contains("sestava.pdf nelze zapsat: na disku není volné místo"), qPrintable(run.err));
        QVERIFY2(!run.err.contains("No space left"), qPrintable(run.err));
        // Only the PDF remains: the tool left no temporary file, and the script removed its filler
        // before listing.
        QCOMPARE(files, QStringList{"sestava.pdf"});
        QFile after(back);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // The copy made after the run must equal the older PDF byte for byte.
        QVERIFY(after.readAll() == older);
    }

    // A database that cannot be opened is named in a Czech sentence that says why, before
    // the engine's own text; nothing is written.
    void aDatabaseThatCannotBeOpenedIsSaidInCzech_data()
    {
        QTest::addColumn<QString>("database"); // "@" stands for the test database's path
        QTest::addColumn<QString>("sentence");
        // The first three rows are paths the tool cannot open as a database file; the last one
        // stands for the test database taken offline.
        QTest::newRow("a missing file") << "@.none"
                                        << "Databázi @.none nelze otevřít: soubor neexistuje.";
        QTest::newRow("a missing folder") << "@.none/ursa.gdb"
                                          << "Databázi @.none/ursa.gdb nelze otevřít: složka neexistuje.";
        QTest::newRow("a folder") << "@.d"
                                  << "Databázi @.d nelze otevřít: je to složka, ne soubor databáze.";
        QTest::newRow("a database shut down")
            << "shutdown"
            << "Databázi @ nelze otevřít. Databáze je vypnutá (uzavřená pro údržbu nebo obnovu ze zálohy), nyní s "
               "ní nelze pracovat.";
    }

    void aDatabaseThatCannotBeOpenedIsSaidInCzech()
    {
        QFETCH(QString, database);
        QFETCH(QString, sentence);
        TestDatabase db;
        db.disconnect();
        // The shutdown row uses the real database path and takes that database offline through
        // Services before the tool tries it.
        if (database == QLatin1String("shutdown")) {
            database = db.path();
            ursa::db::Services({db.path(), {}, {}}).shutdown(db.path());
        }
        // Example: with a database at /t/x, "@.none" becomes /t/x.none and "@.none/ursa.gdb"
        // becomes /t/x.none/ursa.gdb.
        database.replace('@', db.path());
        sentence.replace('@', db.path());
        // The folder row needs a real folder at that path for the tool to find.
        if (database.endsWith(".d"))
            QVERIFY(QDir().mkpath(database));
        QTemporaryDir out;
        // Both the PDF and the CSV output must fail alike, and neither may leave a file.
        for (const QString &option : {"--pdf", "--csv"}) {
            const QString path = out.filePath(option == QLatin1String("--pdf") ? "sestava.pdf" : "seznam.csv");
            const ToolRun run = runTool({"--database", database, "customers", option, path});
            QCOMPARE(run.exitCode, 1);
            // The Czech sentence must be the whole first line of the error output.
            QVERIFY2(run.err.startsWith(sentence + '\n'), qPrintable(run.err));
            // The engine's own text follows.
            QVERIFY2(run.err.trimmed().count('\n') >= 1, qPrintable(run.err));
            QCOMPARE(filesIn(out.path()), QStringList());
        }
        // Only the shutdown row set database to the real path, and it brings the database back
        // online afterwards.
        if (database == db.path())
            ursa::db::Services({db.path(), {}, {}}).bringOnline(db.path());
    }

    // Outside a desktop session (no XDG_RUNTIME_DIR) the tool prints only its own words.
    void saysNothingOfQtsRuntimeFolder()
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only this one variable is removed; the rest of the test's environment is passed on.
        environment.remove("XDG_RUNTIME_DIR");
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(URSA_REPORT), {"--version"});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        // The version goes to standard output, so stdout must hold something while stderr stays
        // empty.
        QVERIFY(!tool.readAllStandardOutput().trimmed().isEmpty());
        // stderr must be entirely empty, not merely free of one warning.
        QCOMPARE(QString::fromUtf8(tool.readAllStandardError()), QString());
    }

    // The inspection protocol and the notice for the monitoring stations.
    void writesTheProtocolAndTheNotice_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Inspection 201 is on the alarm system: the zone rows and their elements must show, and
        // the camera system must not.
        QTest::newRow("protocol of an alarm system") << QStringList{"protocol", "201"}
                                                     << QStringList{"Protokol o kontrole",
                                                                    "Sklad Brno",
                                                                    "Galaxy 48 (EZS - Zabezpečovací systém)",
                                                                    "1001 / 01",
                                                                    "Vstupní chodba",
                                                                    "2x JS-20 Largo (PIR)",
                                                                    "Sirény a signalizace",
                                                                    "Podpis zákazníka:"}
                                                     << QStringList{"Hikvision"};
        // Inspection 205 is on the camera system, so no zone table is printed.
        QTest::newRow("protocol of a camera system")
            << QStringList{"protocol", "205"} << QStringList{"Protokol o kontrole", "Hikvision NVR", "21.01.2026"}
            << QStringList{"Zóny systému", "Vstupní chodba"};
        // One day with two monitoring firms: the next day's inspections and the text for an empty
        // period must both be absent.
        QTest::newRow("notice for a day with two firms")
            << QStringList{"pco-notice", "--date", "02.02.2026"}
            << QStringList{"Oznámení PCO", "Agentura Orel", "Pult Brno", "Rádio: R-4471", "1001 / 01"}
            << QStringList{"03.02.2026", "nejsou naplánovány"};
        QTest::newRow("notice for a day with none")
            << QStringList{"pco-notice", "--date", "01.02.2026"}
            << QStringList{"V zadaném období nejsou naplánovány žádné kontroly systémů připojených na PCO."}
            << QStringList{"Pult Brno", "Agentura Orel"};
        // "--firm 1" keeps only the first firm's systems over the three days and drops the other
        // firm's code 2210.
        QTest::newRow("notice for a range and one firm")
            << QStringList{"pco-notice", "--from", "02.02.2026", "--to", "04.02.2026", "--firm", "1"}
            << QStringList{"02.02.2026 - 04.02.2026", "Pult Brno", "1002"} << QStringList{"Agentura Orel", "2210"};
    }

    void writesTheProtocolAndTheNotice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestDatabase db;
        // Both fixtures are needed: the zones for the protocol, the monitoring firms and codes for
        // the notice.
        reports::insertZoneRegister(db);
        reports::insertMonitoringRegister(db);
        checkPdfText(db, arguments, present, absent);
    }

    // SIGTERM, SIGINT and SIGHUP stop the work: exit 1, no partial file, an older PDF kept.
    void aSignalStopsTheToolAndLeavesNoPartialFile_data() { addStopSignalRows(); }

    void aSignalStopsTheToolAndLeavesNoPartialFile()
    {
        // signalNumber comes from the rows that addStopSignalRows adds.
        QFETCH(int, signalNumber);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        QTemporaryDir out;
        const QByteArray older = olderPdf(db, out.path());
        QVERIFY(older.startsWith("%PDF-"));
        db.disconnect();
        const QString pdf = out.filePath("sestava.pdf");
        // The older PDF is put at the output path first, so an interrupted write has something it
        // could spoil.
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
        file.close();

        // The signal is sent as soon as the tool runs, but held back (blocked, as a job
        // runner may start a program) until the tool's own handlers are in place after
        // the database is open: it then arrives while the report is being made, whatever
        // the speed of the machine.
        QProcess tool;
        holdSignalInTool(tool, signalNumber, false);
        tool.start(QStringLiteral(URSA_REPORT), {"--database", db.path(), "customers", "--pdf", pdf});
        QVERIFY(tool.waitForStarted());
        // The signal goes to the tool's own process ID; kill returns 0 once it has been sent.
        QCOMPARE(::kill(pid_t(tool.processId()), signalNumber), 0);
        QVERIFY(tool.waitForFinished(120000));
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        // A normal exit with code 1 means the tool handled the signal and ended itself, instead of
        // being ended by it.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == 1, qPrintable(QString("exit %1: %2").arg(tool.exitCode()).arg(err)));
        QVERIFY2(err.contains("Přerušeno") && err.contains(pdf), qPrintable(err));
        // Only the older PDF remains, under its name and with its bytes unchanged.
        QCOMPARE(filesIn(out.path()), QStringList{"sestava.pdf"});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == older);
    }
};

// Defines main, which runs each private slot as a test, with the rows of its _data slot when there
// is one.
QTEST_MAIN(TestUrsaReport)
#include "tst_ursareport.moc"
