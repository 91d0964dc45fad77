// ursa-report run as a program on a real database; its PDF is read back with pdftotext.

#include "reportsfixture.h"
#include "support/testdatabase.h"
#include "support/toolrun.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

ToolRun runTool(const QStringList &arguments)
{
    return runTool(QStringLiteral(URSA_REPORT), arguments);
}

QString pdfText(const QString &path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QStringLiteral("<pdftotext is missing: scripts/install-deps installs poppler-utils>");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestUrsaReport : public QObject
{
    Q_OBJECT

private slots:
    void writesThePdfOfEveryReport_data()
    {
        QTest::addColumn<bool>("zones");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("planned in January")
            << false << QStringList{"planned", "--from", "01.01.2026", "--to", "31.01.2026"}
            << QStringList{"Přehled naplánovaných kontrol", "05.01.2026", "Sklad Brno", "12.01.2026", "Kancelář Praha",
                           "Strana 1", "Vytvořeno programem Ursa 5.1.0."}
            << QStringList{"20.02.2026", "Prodejna Olomouc"};
        QTest::newRow("performed with prices")
            << false << QStringList{"performed", "--prices"}
            << QStringList{"Přehled provedených kontrol", "03.12.2025", "Cena:", "2500.5", "Strana 2"}
            << QStringList{};
        QTest::newRow("performed without prices")
            << false << QStringList{"performed", "--from", "01.12.2025"}
            << QStringList{"11.12.2025", "Bez závad."} << QStringList{"Cena:", "12.08.2025"};
        QTest::newRow("contract customers") << false << QStringList{"customers", "--contract"}
                                            << QStringList{"Seznam zákazníků a objektů", "Novák a syn", "Sklad Brno"}
                                            << QStringList{"Kancelář Praha", "Pekárna"};
        QTest::newRow("history") << false << QStringList{"history", "1"}
                                 << QStringList{"Historie systému", "03.12.2025", "Pracovnik: Karel Dvořák"}
                                 << QStringList{"11.12.2025"};
        QTest::newRow("zones") << true << QStringList{"zones", "11"}
                               << QStringList{"Tabulka smyček EZS", "Vstupní chodba", "2x JS-20 Largo (PIR)",
                                              "PCO: nepřipojen", "Stav k 15.01.2026"}
                               << QStringList{};
    }

    void writesThePdfOfEveryReport()
    {
        QFETCH(bool, zones);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestDatabase db;
        if (zones)
            reports::insertZoneRegister(db);
        else
            reports::insertInspectionRegister(db);
        db.disconnect();
        QTemporaryDir out;
        const QString pdf = out.filePath("sestava.pdf");
        const ToolRun run = runTool(QStringList{"--database", db.path()} + arguments + QStringList{"--pdf", pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QString text = pdfText(pdf);
        for (const QString &expected : present)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing in:\n" + text));
        for (const QString &unexpected : absent)
            QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + " present in:\n" + text));
    }

    void failsWithoutWritingAPdf_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("unknown report") << QStringList{"plan"} << 2;
        QTest::newRow("zones without a key") << QStringList{"zones"} << 2;
        QTest::newRow("prices for the planned list") << QStringList{"planned", "--prices"} << 2;
        QTest::newRow("a date that is none") << QStringList{"planned", "--from", "32.01.2026"} << 2;
        QTest::newRow("unknown system") << QStringList{"history", "999"} << 1;
    }

    void failsWithoutWritingAPdf()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        db.disconnect();
        QTemporaryDir out;
        const QString pdf = out.filePath("sestava.pdf");
        const ToolRun run = runTool(QStringList{"--database", db.path()} + arguments + QStringList{"--pdf", pdf});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!QFile::exists(pdf));

        // A PDF that cannot be written is a failure too.
        if (exitCode == 1) {
            const ToolRun unwritable = runTool({"--database", db.path(), "customers", "--pdf", out.filePath("chybí/x.pdf")});
            QCOMPARE(unwritable.exitCode, 1);
        }
    }
};

QTEST_MAIN(TestUrsaReport)
#include "tst_ursareport.moc"
