// Lists written out as spreadsheets: the workbook and the CSV read back (rows, date cells,
// numbers, quoting), a write that fails or is stopped leaves no file, the refused outputs,
// the lists' sources (grid columns, prices by level, the register, the history), the
// "Export…" buttons and ursa-report --xlsx/--csv with its exit codes.

#include "reportsfixture.h"

#include "app/accesslevels.h"
#include "app/session.h"
#include "inspections/formhistoriesystemu.h"
#include "inspections/inspectionlist.h"
#include "inspections/inspectionlistloading.h"
#include "inspections/inspectionlistpage.h"
#include "inspections/inspectionlisttab.h"
#include "inspections/systemhistory.h"
#include "platform/db/dberror.h"
#include "platform/db/money.h"
#include "platform/db/statement.h"
#include "platform/ursaregistry.h"
#include "reports/reportrenderer.h"
#include "spreadsheet/memorytablesheet.h"
#include "spreadsheet/registersheets.h"
#include "spreadsheet/spreadsheetexport.h"
#include "spreadsheet/spreadsheetfile.h"
#include "support/childwidget.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"
#include "support/toolrun.h"
#include "tools/spreadsheetcommand.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace ursa;

namespace {

struct Workstation
{
    ScriptedMessages messages;
    Session session{messages};
    explicit Workstation(TestDatabase &db, int level = 0)
    {
        session.open({db.path(), {}, {}});
        session.state().accessLevel = level;
    }
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One part of a zip archive, through unzip (Qt has no zip reader).
QByteArray zipEntry(const QString &archive, const QString &entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// A workbook's first sheet as the cells it holds, with what each cell's style shows.
struct Workbook
{
    struct Cell
    {
        QString type; // the cell's t attribute: "inlineStr" for a text, empty for a number
        QString value;
        QString numberFormat; // the style's number format, empty for the general one
        bool bold = false;
    };
    QMap<QString, Cell> cells; // by reference: "A1"
    QMap<int, QStringList> rowCells;
    QString frozenRows; // the pane's ySplit when the pane is frozen
    QString filter;     // the autofilter's range
    QList<double> widths;

    int rowCount() const { return int(rowCells.size()); }
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (const QString &reference : rowCells.value(row))
            texts << cells.value(reference).value;
        return texts;
    }

    static Workbook read(const QString &path)
    {
        Workbook book;
        // The styles: number formats by id, bold fonts, and each cell style's pair.
        QMap<QString, QString> formats = {{QStringLiteral("0"), QString()}};
        QList<bool> boldFonts;
        QList<std::pair<QString, int>> styles;
        QXmlStreamReader styleXml(zipEntry(path, QStringLiteral("xl/styles.xml")));
        bool inCellStyles = false;
        while (!styleXml.atEnd()) {
            styleXml.readNext();
            const auto name = styleXml.name();
            if (styleXml.isStartElement() && name == QLatin1String("numFmt"))
                formats.insert(styleXml.attributes().value("numFmtId").toString(),
                               styleXml.attributes().value("formatCode").toString());
            else if (styleXml.isStartElement() && name == QLatin1String("font"))
                boldFonts << false;
            else if (styleXml.isStartElement() && name == QLatin1String("b"))
                boldFonts.last() = true;
            else if (name == QLatin1String("cellXfs"))
                inCellStyles = styleXml.isStartElement();
            else if (inCellStyles && styleXml.isStartElement() && name == QLatin1String("xf"))
                styles << std::pair{styleXml.attributes().value("numFmtId").toString(),
                                    styleXml.attributes().value("fontId").toInt()};
        }
        QXmlStreamReader xml(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        QString reference;
        int row = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto name = xml.name();
            const QXmlStreamAttributes attributes = xml.attributes();
            if (name == QLatin1String("row")) {
                row = attributes.value("r").toInt();
                book.rowCells[row];
            } else if (name == QLatin1String("c")) {
                reference = attributes.value("r").toString();
                Cell cell;
                cell.type = attributes.value("t").toString();
                const auto [format, font] = styles.value(attributes.value("s").toInt());
                cell.numberFormat = formats.value(format);
                cell.bold = boldFonts.value(font);
                book.cells.insert(reference, cell);
                book.rowCells[row] << reference;
            } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
                book.cells[reference].value = xml.readElementText();
            } else if (name == QLatin1String("pane") && attributes.value("state") == QLatin1String("frozen")) {
                book.frozenRows = attributes.value("ySplit").toString();
            } else if (name == QLatin1String("autoFilter")) {
                book.filter = attributes.value("ref").toString();
            } else if (name == QLatin1String("col")) {
                book.widths << attributes.value("width").toDouble();
            }
        }
        return book;
    }
};

// The serial number a workbook stores for a date.
QString dateSerial(const QDate &date)
{
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

// What a spreadsheet program shows for a CSV field: a formula made only of text
// literals joined by "&" (="00241121", ="a"&"b") shows the text they make; anything else
// shows as it is.
QString shownText(const QString &field)
{
    static const QRegularExpression formula(QStringLiteral("^=(\"(?:[^\"]|\"\")*\")(?:&\"(?:[^\"]|\"\")*\")*$"));
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"]|\"\")*)\""));
    if (!formula.match(field).hasMatch())
        return field;
    QString text;
    for (const QRegularExpressionMatch &piece : literal.globalMatch(field))
        text += piece.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

// The CSV's records read back as a spreadsheet program reads them (';' between fields,
// CRLF between records, a quoted field may hold ';', '""' and line breaks, a text
// formula shows its text); false when the text does not start with the byte-order mark or
// a record is not closed by CRLF.
bool csvRecords(const QString &path, QList<QStringList> *records)
{
    const QByteArray bytes = readFile(path);
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return false;
    const QString text = QString::fromUtf8(bytes.mid(3));
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"')
                field += text.at(++i);
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"' && field.isEmpty()) {
            quoted = true;
        } else if (c == ';') {
            record << shownText(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') {
            record << shownText(field);
            *records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return !quoted && record.isEmpty() && field.isEmpty();
}

// The sheet's fields as a CSV holds them.
QList<QStringList> expectedRecords(SheetSource &sheet)
{
    const QList<SheetColumn> columns = sheet.columns();
    QList<QStringList> records = sheet.titleRows();
    if (!records.isEmpty())
        records << QStringList{QString()};
    QStringList header;
    for (const SheetColumn &column : columns)
        header << column.caption;
    records << header;
    for (const SheetRow &row : sheet.nextRows()) {
        QStringList fields;
        for (int column = 0; column < columns.size(); ++column)
            fields << cellText(row.value(column), columns.at(column).kind);
        records << fields;
    }
    return records;
}

// The sample sheet: every kind of cell, a name with ';' and '"', a note of two lines,
// an empty row but for its name and a negative amount.
std::unique_ptr<SheetRows> sampleSheet()
{
    auto sheet = std::make_unique<SheetRows>(QList<SheetColumn>{{QStringLiteral("Datum"), CellKind::Date},
                                                                {QStringLiteral("Zákazník"), CellKind::Text},
                                                                {QStringLiteral("Cena"), CellKind::Money},
                                                                {QStringLiteral("Počet"), CellKind::Integer},
                                                                {QStringLiteral("Poznámka"), CellKind::Text}});
    sheet->append({QDate(2024, 7, 1), QStringLiteral("Novák; \"Pepa\""), QVariant::fromValue(Money::fromHalere(123450)),
                   3, QStringLiteral("první řádek\ndruhý řádek")});
    sheet->append({QVariant(), QStringLiteral("Šťastná Žaneta"), QVariant(), QVariant(), QString()});
    sheet->append({QDate(2026, 12, 31), QStringLiteral("Beta"), QVariant::fromValue(Money::fromHalere(-5)), 0,
                   QStringLiteral("x")});
    return sheet;
}

// A sheet of many rows handed out in pages, for stopping a write in the middle.
class CountingSheet : public SheetSource
{
public:
    QList<SheetColumn> columns() const override { return {{QStringLiteral("Číslo"), CellKind::Integer}}; }
    qint64 rowCount() const override { return 5000; }
    QList<SheetRow> nextRows() override
    {
        QList<SheetRow> page;
        for (int i = 0; i < 500 && m_next < rowCount(); ++i)
            page << SheetRow{m_next++};
        return page;
    }

private:
    qint64 m_next = 0;
};

QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

ToolRun runReport(const QStringList &arguments)
{
    return runTool(QStringLiteral(URSA_REPORT), arguments);
}

// The tool writing its output onto a small disk of its own (a tmpfs in a private mount
// namespace, gone with the run; mounting it needs root), full but for spareKiB (a negative
// spareKiB: empty but read-only); the disk's files are listed afterwards.
ToolRun runWithOutputOnAFullDisk(const QString &outputName, int spareKiB, const QStringList &arguments,
                                 QStringList *files)
{
    static const char script[] = R"(dir="$1"; name="$2"; spare="$3"; shift 3
mount -t tmpfs -o size=1024k tmpfs "$dir" || exit 97
avail=$(df -k --output=avail "$dir" | tail -n 1)
fill=$((avail - spare))
if [ "$spare" -lt 0 ]; then mount -o remount,ro "$dir" || exit 97
elif [ "$fill" -gt 0 ]; then dd if=/dev/zero of="$dir/fill" bs=1k count="$fill" 2>/dev/null; fi
"$@" "$dir/$name"
rc=$?
rm -f "$dir/fill" 2>/dev/null
echo "--files--" >&2
ls -A "$dir" >&2
exit $rc
)";
    QTemporaryDir mountPoint;
    QProcess run;
    run.start(QStringLiteral("unshare"),
              QStringList{"-m", "sh", "-c", QString::fromLatin1(script), "sh", mountPoint.path(), outputName,
                          QString::number(spareKiB), QStringLiteral(URSA_REPORT)}
                  + arguments);
    ToolRun result;
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = run.exitCode();
    const QString err = QString::fromUtf8(run.readAllStandardError());
    // The listing comes last, after the tool's message.
    const qsizetype listing = err.lastIndexOf(QStringLiteral("--files--\n"));
    result.err = err.left(listing);
    *files = err.mid(listing + 10).split('\n', Qt::SkipEmptyParts);
    return result;
}

// Makes an existing file of a kind at the path: "pdf" (a PDF's start), "workbook" (a real
// one), "docx" (a zip of a Word document), "text", "script" (a shell script), "binary",
// "empty", "folder"; "none" makes nothing.
void makeExistingFile(const QString &path, const QString &content)
{
    if (content == QLatin1String("none"))
        return;
    if (content == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (content == QLatin1String("workbook")) {
        QCOMPARE(writeSpreadsheet(*sampleSheet(), path, SpreadsheetFormat::Xlsx), QString());
    } else if (content == QLatin1String("docx")) {
        QTemporaryDir parts;
        QVERIFY(QDir(parts.path()).mkpath("word"));
        writeFile(parts.filePath("[Content_Types].xml"), "<Types/>");
        writeFile(parts.filePath("word/document.xml"), "<w:document/>");
        QProcess zip;
        zip.setWorkingDirectory(parts.path());
        zip.start("zip", {"-q", "-r", parts.filePath("document.zip"), "[Content_Types].xml", "word"});
        QVERIFY(zip.waitForFinished(60000) && zip.exitCode() == 0);
        QVERIFY(QFile::copy(parts.filePath("document.zip"), path));
    } else {
        static const QMap<QString, QByteArray> contents = {{"pdf", "%PDF-1.4\n%starší\n"},
                                                           {"text", "Datum;Zákazník\r\n"},
                                                           {"script", "#!/bin/sh\nrm -rf \"$HOME/tmp\"\n"},
                                                           {"binary", QByteArray("PK\x03\x04\0\0", 6)},
                                                           {"empty", QByteArray()}};
        QVERIFY2(contents.contains(content), qPrintable(content));
        writeFile(path, contents.value(content));
    }
}

// A file's permission bits.
int modeOf(const QString &path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

int scalarInt(TestDatabase &db, const QString &sql)
{
    return db.scalar(sql).toInt();
}

} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    // The last export folder is a user setting: kept out of the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void theWorkbookHoldsTypedCells()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("seznam.xlsx");
        const auto sheet = sampleSheet();
        QCOMPARE(writeSpreadsheet(*sheet, path, SpreadsheetFormat::Xlsx), QString());
        const Workbook book = Workbook::read(path);
        QCOMPARE(book.rowCount(), 4);
        // The header: bold texts, frozen, with the filter over every row.
        QCOMPARE(book.rowTexts(1), (QStringList{"Datum", "Zákazník", "Cena", "Počet", "Poznámka"}));
        for (const QString &reference : book.rowCells.value(1)) {
            QVERIFY2(book.cells.value(reference).bold, qPrintable(reference));
            QCOMPARE(book.cells.value(reference).type, QString("inlineStr"));
        }
        QCOMPARE(book.frozenRows, QString("1"));
        QCOMPARE(book.filter, QString("A1:E4"));
        // Dates are numbers shown dd.mm.yyyy, amounts numbers with two decimals.
        const auto cell = [&book](const char *reference) { return book.cells.value(QString::fromLatin1(reference)); };
        QCOMPARE(cell("A2").type, QString());
        QCOMPARE(cell("A2").value, dateSerial(QDate(2024, 7, 1)));
        QCOMPARE(cell("A2").value, QString("45474"));
        QCOMPARE(cell("A2").numberFormat, QString("dd.mm.yyyy"));
        QCOMPARE(cell("A4").value, dateSerial(QDate(2026, 12, 31)));
        QCOMPARE(cell("C2").type, QString());
        QCOMPARE(cell("C2").value.toDouble(), 1234.5);
        QCOMPARE(cell("C2").numberFormat, QString("#,##0.00"));
        QCOMPARE(cell("C4").value.toDouble(), -0.05);
        QCOMPARE(cell("D2").value, QString("3"));
        QCOMPARE(cell("D2").numberFormat, QString());
        QVERIFY(!cell("D2").bold);
        QCOMPARE(cell("D4").value, QString("0"));
        QCOMPARE(cell("B2").value, QString("Novák; \"Pepa\""));
        QCOMPARE(cell("E2").value, QString("první řádek\ndruhý řádek"));
        // Empty values are no cells at all.
        QCOMPARE(book.rowCells.value(3), QStringList{"B3"});
        QCOMPARE(cell("B3").value, QString("Šťastná Žaneta"));
        // Every column at least as wide as its caption, the name's column as its longest name.
        QCOMPARE(book.widths.size(), 5);
        QVERIFY(book.widths.at(1) >= QString("Šťastná Žaneta").size());
        QVERIFY(book.widths.at(0) >= QString("dd.mm.yyyy").size());
        QVERIFY(book.widths.at(4) >= QString("první řádek\ndruhý řádek").size());
        QVERIFY(book.widths.at(3) < book.widths.at(4));
        QCOMPARE(folderEntries(dir.path()), QStringList{"seznam.xlsx"});
    }

    void theCsvHoldsTheSameRows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("seznam.csv");
        const auto sheet = sampleSheet();
        QCOMPARE(writeSpreadsheet(*sheet, path, SpreadsheetFormat::Csv), QString());
        const QByteArray expected = "\xEF\xBB\xBF"
                                    "Datum;Zákazník;Cena;Počet;Poznámka\r\n"
                                    "01.07.2024;\"Novák; \"\"Pepa\"\"\";1234,50;3;\"první řádek\ndruhý řádek\"\r\n"
                                    ";Šťastná Žaneta;;;\r\n"
                                    "31.12.2026;Beta;-0,05;0;x\r\n";
        QCOMPARE(readFile(path), expected);
        QCOMPARE(folderEntries(dir.path()), QStringList{"seznam.csv"});
    }

    // A text that a spreadsheet program would read as a number, a date or a formula goes
    // into the CSV as a formula that gives the text, so that it comes back as written;
    // any other text, dates, amounts and integers stay as they are.
    void theCsvKeepsTextsAsWritten_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("field"); // as the file holds it
        const int text = int(CellKind::Text);
        const auto asText = [](const QString &value) { return "\"=\"\"" + value + "\"\"\""; };
        const QStringList numberLike = {"00241121",    "+420 221 982 111",
                                        "110 00",      QString("110\u00a000"),
                                        "602 123 456", "1.2.2024",
                                        "1. 2.",       "12,5",
                                        "-12",         "12:30",
                                        "15%",         "1E5",
                                        "2024-07-01",  "(02) 123"};
        for (const QString &value : numberLike)
            QTest::addRow("%s", qPrintable(value)) << text << QVariant(value) << asText(value);
        QTest::newRow("a formula") << text << QVariant("=HYPERLINK(\"http://x\")")
                                   << "\"=\"\"=HYPERLINK(\"\"\"\"http://x\"\"\"\")\"\"\"";
        QTest::newRow("a note starting with a dash")
            << text << QVariant("- výměna baterie") << asText("- výměna baterie");
        QTest::newRow("an at sign") << text << QVariant("@SUM(A1)") << asText("@SUM(A1)");
        QTest::newRow("a plus") << text << QVariant("+A1") << asText("+A1");
        // A long one in pieces of at most 255 characters.
        const QString longNote = "-" + QString(599, QChar(u'ž'));
        QTest::newRow("a long note starting with a dash")
            << text << QVariant(longNote)
            << "\"=\"\"" + longNote.left(255) + "\"\"&\"\"" + longNote.mid(255, 255) + "\"\"&\"\"" + longNote.mid(510)
                   + "\"\"\"";
        QTest::newRow("a name") << text << QVariant("Sklad Alfa") << "Sklad Alfa";
        QTest::newRow("a street with a number") << text << QVariant("Vídeňská 12") << "Vídeňská 12";
        QTest::newRow("an e-mail") << text << QVariant("sklad@example.cz") << "sklad@example.cz";
        QTest::newRow("a name with quotes") << text << QVariant("Novák \"Pepa\"") << "\"Novák \"\"Pepa\"\"\"";
        QTest::newRow("a date cell") << int(CellKind::Date) << QVariant(QDate(2024, 7, 1)) << "01.07.2024";
        QTest::newRow("an amount") << int(CellKind::Money) << QVariant::fromValue(Money::fromHalere(123450))
                                   << "1234,50";
        QTest::newRow("a negative amount")
            << int(CellKind::Money) << QVariant::fromValue(Money::fromHalere(-5)) << "-0,05";
        QTest::newRow("an integer") << int(CellKind::Integer) << QVariant(42) << "42";
    }

    void theCsvKeepsTextsAsWritten()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, field);
        QTemporaryDir dir;
        const QString path = dir.filePath("seznam.csv");
        SheetRows sheet({{QStringLiteral("Hodnota"), CellKind(kind)}, {QStringLiteral("Další"), CellKind::Text}});
        sheet.append({value, QStringLiteral("x")});
        QCOMPARE(writeSpreadsheet(sheet, path, SpreadsheetFormat::Csv), QString());
        const QByteArray bytes = readFile(path);
        QCOMPARE(QString::fromUtf8(bytes.mid(bytes.indexOf("\r\n") + 2)), field + ";x\r\n");
        // Read back as a spreadsheet program shows it: as written.
        QList<QStringList> records;
        QVERIFY(csvRecords(path, &records));
        QCOMPARE(records.at(1).first(), cellText(value, CellKind(kind)));
    }

    // A write that cannot be done or is stopped leaves no file and keeps the older one.
    void aFailedOrStoppedWriteLeavesNoFile_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("missingFolder");
        QTest::addColumn<QString>("error");
        QTest::newRow("xlsx stopped") << int(SpreadsheetFormat::Xlsx) << false << "byl přerušen";
        QTest::newRow("csv stopped") << int(SpreadsheetFormat::Csv) << false << "byl přerušen";
        QTest::newRow("xlsx in a missing folder")
            << int(SpreadsheetFormat::Xlsx) << true << "nelze vytvořit: složka neexistuje";
        QTest::newRow("csv in a missing folder")
            << int(SpreadsheetFormat::Csv) << true << "nelze vytvořit: složka neexistuje";
    }

    void aFailedOrStoppedWriteLeavesNoFile()
    {
        QFETCH(int, format);
        QFETCH(bool, missingFolder);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString name = format == int(SpreadsheetFormat::Xlsx) ? "seznam.xlsx" : "seznam.csv";
        const QString path = missingFolder ? dir.filePath("chybí/" + name) : dir.filePath(name);
        if (!missingFolder)
            writeFile(path, "PK\x03\x04 starší");
        CountingSheet sheet;
        int pages = 0;
        const QString failure =
            writeSpreadsheet(sheet, path, SpreadsheetFormat(format), [&pages](qint64 written, qint64 rows) {
                ++pages;
                return written < rows / 2;
            });
        QVERIFY2(failure.contains(error) && failure.contains(path), qPrintable(failure));
        if (missingFolder) {
            QCOMPARE(pages, 0);
            QCOMPARE(folderEntries(dir.path()), QStringList());
        } else {
            QCOMPARE(pages, 5);
            QCOMPARE(folderEntries(dir.path()), QStringList{name});
            QCOMPARE(readFile(path), QByteArray("PK\x03\x04 starší"));
        }
    }

    // Only a file of the output's own kind, by name and by content, is replaced; the
    // database, a folder, a file of another kind and a new name without the output's
    // suffix are refused and left as they were. One rule for the PDF, the workbook and the CSV.
    void refusesTheDatabaseAndFilesOfAnotherKind_data()
    {
        QTest::addColumn<QString>("kind"); // pdf, xlsx or csv
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content"); // makeExistingFile, or "database" (a link to it)
        QTest::addColumn<bool>("refused");
        const auto row = [](const char *kind, const char *name, const char *content, bool refused) {
            QTest::addRow("%s: %s, %s", kind, name, content) << kind << name << content << refused;
        };
        for (const char *kind : {"pdf", "xlsx", "csv"}) {
            const QString own = QStringLiteral("vystup.%1").arg(kind);
            row(kind, qPrintable(own), "database", true);
            row(kind, qPrintable(own), "folder", true);
            row(kind, qPrintable(own), "none", false);
            row(kind, qPrintable(own), "binary", true);
            row(kind, "x.sh", "none", true);
            row(kind, "vystup", "none", true);
        }
        row("pdf", "vystup.pdf", "pdf", false);
        row("pdf", "VYSTUP.PDF", "pdf", false);
        row("pdf", "vystup.pdf", "text", true);
        row("pdf", "poznamky.txt", "text", true);
        row("xlsx", "vystup.xlsx", "workbook", false);
        row("xlsx", "VYSTUP.XLSX", "workbook", false);
        row("xlsx", "vystup.xlsx", "empty", false);
        row("xlsx", "smlouva.docx", "docx", true);
        row("xlsx", "smlouva.xlsx", "docx", true);
        row("xlsx", "vystup.xlsx", "pdf", true);
        row("xlsx", "vystup.xlsx", "text", true);
        row("xlsx", "stary.zip", "workbook", true);
        row("csv", "vystup.csv", "text", false);
        row("csv", "vystup.CSV", "text", false);
        row("csv", "job.sh", "script", true);
        row("csv", "poznamky.txt", "text", true);
        row("csv", "vystup.csv", "workbook", true);
    }

    void refusesTheDatabaseAndFilesOfAnotherKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(bool, refused);
        TestDatabase db;
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (content == QLatin1String("database"))
            QVERIFY(QFile::link(db.path(), path));
        else
            makeExistingFile(path, content);
        const QByteArray before = readFile(path);
        const QString refusal =
            kind == QLatin1String("pdf")
                ? pdfOutputRefusal(path, db.path())
                : spreadsheetOutputRefusal(
                    path, kind == QLatin1String("xlsx") ? SpreadsheetFormat::Xlsx : SpreadsheetFormat::Csv, db.path());
        QVERIFY2(refusal.isEmpty() != refused, qPrintable(refusal));
        if (refused) {
            QVERIFY2(refusal.contains(path), qPrintable(refusal));
            QCOMPARE(readFile(path), before);
        }
    }

    // The lists' columns: the grid shows them all; the price is the performed list's last
    // column and goes without prices; the planned list has none either way.
    void theListsColumnsAndPrices_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("prices");
        QTest::addColumn<QString>("fields");
        const int planned = int(InspectionListMode::Planned);
        const int performed = int(InspectionListMode::Performed);
        QTest::newRow("planned") << planned << true << "DATUM ZAKAZNIK OBJEKT SYSTEM TYPOPRAVY PASMO PRACOVNIK";
        QTest::newRow("performed with prices")
            << performed << true << "DATUMP ZAKAZNIK OBJEKT SYSTEM TYPOPRAVY PRACOVNIK CENA";
        QTest::newRow("performed without") << performed << false << "DATUMP ZAKAZNIK OBJEKT SYSTEM TYPOPRAVY PRACOVNIK";
    }

    void theListsColumnsAndPrices()
    {
        QFETCH(int, mode);
        QFETCH(bool, prices);
        TestDatabase db;
        Workstation w(db);
        const std::unique_ptr<InspectionListTab> tab(createInspectionListTab(w.session, InspectionListMode(mode)));
        QStringList fields;
        for (const ColumnDef &column : inspectionListColumns(InspectionListMode(mode), prices))
            fields << column.field;
        QTEST(fields.join(' '), "fields");
        // The grid has every column, the price hidden rather than missing.
        QCOMPARE(tab->table()->columns().size(), inspectionListColumns(InspectionListMode(mode), true).size());
    }

    // "Export…" of a list writes the columns its grid shows, in its order, prices only for
    // the levels that see them; with several rows selected, the selected ones on Yes.
    void theListsExportButtonWritesTheGrid_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("header");
        const int performed = int(InspectionListMode::Performed);
        const int planned = int(InspectionListMode::Planned);
        const int yes = int(Messages::Answer::Yes);
        const int no = int(Messages::Answer::No);
        const QString withPrice = "Datum;Zákazník;Objekt;Systém;Typ;Pracovník;Cena";
        const QString withoutPrice = "Datum;Zákazník;Objekt;Systém;Typ;Pracovník";
        for (int level = 0; level <= 4; ++level)
            QTest::addRow("performed, level %d", level)
                << performed << level << 0 << no << (accessRules(level).pricesShown ? withPrice : withoutPrice);
        QTest::newRow("planned") << planned << 0 << 0 << no << "Datum;Zákazník;Objekt;Systém;Typ;Pásmo;Pracovník";
        QTest::newRow("three selected, only those") << performed << 0 << 3 << yes << withPrice;
        QTest::newRow("three selected, all") << performed << 0 << 3 << no << withPrice;
    }

    void theListsExportButtonWritesTheGrid()
    {
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(int, selected);
        QFETCH(int, answer);
        QFETCH(QString, header);
        TestDatabase db(TestDatabase::Content::Demo);
        Workstation w(db, level);
        const std::unique_ptr<InspectionListTab> tab(createInspectionListTab(w.session, InspectionListMode(mode)));
        tab->ObnovitSeznamKontrol(0);
        QVERIFY(tab->waitUntilLoaded());
        const MemoryTable &list = *tab->table();
        QVERIFY(list.size() > 10);
        QList<int> rows;
        tab->grid()->clearSelection();
        for (int row : {7, 2, 5}) {
            if (rows.size() < selected) {
                tab->grid()->selectionModel()->select(list.index(row, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
                rows << row;
            }
        }
        std::sort(rows.begin(), rows.end());
        if (selected > 1)
            w.messages.answerNext(Messages::Answer(answer));
        QTemporaryDir dir;
        const QString path = dir.filePath("seznam.csv");
        setSpreadsheetFileChooser([&path](QWidget *, const QString &) { return path; });
        const char *button = mode == int(InspectionListMode::Performed) ? "ButtonExportP" : "ButtonExportN";
        child<QPushButton>(tab.get(), button)->click();
        setSpreadsheetFileChooser({});
        QList<QStringList> records;
        QVERIFY(csvRecords(path, &records));
        QCOMPARE(records.first().join(';'), header);
        QCOMPARE(w.messages.shown().size(), selected > 1 ? 1 : 0);
        if (!(selected > 1 && answer == int(Messages::Answer::Yes))) {
            rows.clear();
            for (int row = 0; row < list.size(); ++row)
                rows << row;
        }
        QCOMPARE(records.size(), rows.size() + 1);
        // The rows as the grid shows them (an amount without its thousands blank).
        const int columns = int(header.count(';')) + 1;
        for (int i = 0; i < rows.size(); ++i) {
            QStringList shown;
            for (int column = 0; column < columns; ++column) {
                if (list.columns().at(column).field == QLatin1String("CENA"))
                    shown << cellText(list.record(rows.at(i)).at(list.fieldIndex("CENA")), CellKind::Money);
                else
                    shown << list.data(list.index(rows.at(i), column)).toString();
            }
            QCOMPARE(records.at(i + 1), shown);
        }
    }

    // The register: a row for every installed system, for every object without one and for
    // every customer without objects; prices only when asked for.
    void theRegisterHasARowForEverySystem_data()
    {
        QTest::addColumn<bool>("contractOnly");
        QTest::addColumn<bool>("prices");
        QTest::newRow("all, with prices") << false << true;
        QTest::newRow("all, without prices") << false << false;
        QTest::newRow("under contract") << true << false;
    }

    void theRegisterHasARowForEverySystem()
    {
        QFETCH(bool, contractOnly);
        QFETCH(bool, prices);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        reports::insertMoreCustomers(db);
        db.exec("update SYSOBJ set UVEDENI = '2023-05-04', PERKONTROL = 6, JEDNOTKY = 3, PERREVIZI = 2, "
                "CENA = 1500.5, CENAR = 2100 where MAININDEX = 1");
        Workstation w(db);
        std::unique_ptr<SheetRows> sheet;
        URSA_VERIFY_DB(sheet = readCustomerRegisterSheet(w.session.tMain(), contractOnly, prices));
        const QString condition = contractOnly ? " where O.SMLOUVA > 0" : "";
        const int systems = scalarInt(db, "select count(*) from ZAKAZNIC Z join OBJEKTY O on O.ZAKAZNIK = Z.MAININDEX "
                                          "join SYSOBJ S on S.OBJEKT = O.MAININDEX"
                                              + condition);
        const int bareObjects = scalarInt(db, "select count(*) from OBJEKTY O where not exists (select 1 from SYSOBJ S "
                                              "where S.OBJEKT = O.MAININDEX)"
                                                  + QString(contractOnly ? " and O.SMLOUVA > 0" : ""));
        const int bareCustomers = contractOnly
                                      ? 0
                                      : scalarInt(db, "select count(*) from ZAKAZNIC Z where not exists "
                                                      "(select 1 from OBJEKTY O where O.ZAKAZNIK = Z.MAININDEX)");
        QVERIFY(systems > 0);
        QCOMPARE(sheet->rowCount(), qint64(systems + bareObjects + bareCustomers));
        QStringList captions;
        for (const SheetColumn &column : sheet->columns())
            captions << column.caption;
        QCOMPARE(captions.contains("Cena kontroly"), prices);
        QCOMPARE(captions.contains("Cena revize"), prices);
        const int system = int(captions.indexOf("Uvedení do provozu"));
        QCOMPARE(sheet->columns().at(system).kind, CellKind::Date);
        bool found = false;
        for (const SheetRow &row : sheet->rows()) {
            if (row.at(system).toDate() != QDate(2023, 5, 4))
                continue;
            found = true;
            QCOMPARE(row.at(captions.indexOf("Kontrola po")).toInt(), 6);
            QCOMPARE(row.at(captions.indexOf("Jednotka")).toString(), QString("měsíců"));
            QCOMPARE(row.at(captions.indexOf("Revize každá")).toInt(), 2);
            QCOMPARE(row.at(captions.indexOf("Systém")).toString(), QString("Galaxy 48"));
            if (prices) {
                QCOMPARE(row.at(captions.indexOf("Cena kontroly")).value<Money>(), Money::fromHalere(150050));
                QCOMPARE(row.at(captions.indexOf("Cena revize")).value<Money>(), Money::fromCrowns(2100));
            }
        }
        QCOMPARE(found, scalarInt(db, "select count(*) from SYSOBJ S join OBJEKTY O on O.MAININDEX = S.OBJEKT "
                                      "where S.MAININDEX = 1"
                                          + QString(contractOnly ? " and O.SMLOUVA > 0" : ""))
                            == 1);
    }

    // The history window's "Export…": the customer, object and system above the header,
    // then the inspections it shows, one a row; the file name suggested says which system
    // it is, in the folder of the last export, which the export then remembers.
    void theHistoryWindowExportsItsInspections()
    {
        TestDatabase db;
        reports::insertInspectionRegister(db);
        // A name with characters a file name cannot hold.
        db.exec("update OBJEKTY set NAZEV = 'Sklad A/B: sever' where MAININDEX = 1");
        Workstation w(db);
        const int sysobj = scalarInt(db, "select first 1 SYSOBJ from OPRAVY where HOTOVO = 1 group by SYSOBJ "
                                         "order by count(*) desc");
        const QString object = db.scalar("select B.NAZEV from SYSOBJ S join OBJEKTY B on B.MAININDEX = S.OBJEKT "
                                         "where S.MAININDEX = ?",
                                         {sysobj})
                                   .toString();
        const QString customer = db.scalar("select Z.NAZEV from SYSOBJ S join OBJEKTY B on B.MAININDEX = S.OBJEKT "
                                           "join ZAKAZNIC Z on Z.MAININDEX = B.ZAKAZNIK where S.MAININDEX = ?",
                                           {sysobj})
                                     .toString();
        const QString system = db.scalar("select Y.NAZEV from SYSOBJ S join SYSTEMY Y on Y.MAININDEX = S.SYSTEM "
                                         "where S.MAININDEX = ?",
                                         {sysobj})
                                   .toString();
        TFormHistorieSystemu window(w.session);
        QVERIFY(window.load(sysobj));
        const QStringList dates = window.lines().filter(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
        QVERIFY(dates.size() >= 2);
        QTemporaryDir dir;
        QTemporaryDir lastFolder;
        rememberExportFolder(lastFolder.filePath("předchozí.csv"));
        const QString path = dir.filePath("historie.xlsx");
        QString suggested;
        setSpreadsheetFileChooser([&path, &suggested](QWidget *, const QString &name) {
            suggested = name;
            return path;
        });
        child<QPushButton>(&window, "ButtonExport")->click();
        setSpreadsheetFileChooser({});
        const QString expectedName = "Historie " + QString(object).replace('/', '-').replace(':', '-') + " EZS";
        QCOMPARE(suggested, QDir(lastFolder.path()).filePath(expectedName));
        QCOMPARE(lastExportFolder(), dir.path());
        const Workbook book = Workbook::read(path);
        QCOMPARE(book.rowTexts(1), (QStringList{"Zákazník", customer}));
        QCOMPARE(book.rowTexts(2), (QStringList{"Objekt", object}));
        QCOMPARE(book.rowTexts(3), (QStringList{"Systém", system + " (EZS)"}));
        QVERIFY(book.rowCells.value(4).isEmpty());
        QCOMPARE(book.rowTexts(5), (QStringList{"Datum", "Typ kontroly", "Pracovník", "Poznámka"}));
        QCOMPARE(book.frozenRows, QString("5"));
        QCOMPARE(book.filter, QStringLiteral("A5:D%1").arg(dates.size() + 5));
        QCOMPARE(book.rowCount(), dates.size() + 4);
        for (int i = 0; i < dates.size(); ++i) {
            const Workbook::Cell date = book.cells.value(QStringLiteral("A%1").arg(i + 6));
            QCOMPARE(date.value, dateSerial(QDate::fromString(dates.at(i), "dd.MM.yyyy")));
            QCOMPARE(date.numberFormat, QString("dd.mm.yyyy"));
        }
        QVERIFY(w.messages.shown().isEmpty());
    }

    // The register's "Export…": prices only for the levels that see them.
    void theRegisterExportFollowsTheLevel_data()
    {
        QTest::addColumn<int>("level");
        for (int level = 0; level <= 4; ++level)
            QTest::addRow("level %d", level) << level;
    }

    void theRegisterExportFollowsTheLevel()
    {
        QFETCH(int, level);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        db.exec("update SYSOBJ set CENA = 1500.5, CENAR = 2100 where MAININDEX = 1");
        Workstation w(db, level);
        QTemporaryDir dir;
        const QString path = dir.filePath("zakaznici.csv");
        setSpreadsheetFileChooser([&path](QWidget *, const QString &) { return path; });
        exportCustomerRegister(w.session, nullptr);
        setSpreadsheetFileChooser({});
        QVERIFY(w.messages.shown().isEmpty());
        QList<QStringList> records;
        QVERIFY(csvRecords(path, &records));
        const bool prices = accessRules(level).pricesShown;
        QCOMPARE(records.first().contains("Cena kontroly"), prices);
        QCOMPARE(records.first().contains("Cena revize"), prices);
        bool priceWritten = false;
        for (const QStringList &record : records)
            priceWritten = priceWritten || record.contains("1500,50") || record.contains("2100,00");
        QCOMPARE(priceWritten, prices);
    }

    // A refused output is said in one message box and leaves the file as it was.
    void theExportRefusesTheDatabase()
    {
        TestDatabase db;
        Workstation w(db);
        QTemporaryDir dir;
        const QString link = dir.filePath("ursa.csv");
        QVERIFY(QFile::link(db.path(), link));
        const QByteArray before = readFile(db.path());
        setSpreadsheetFileChooser([&link](QWidget *, const QString &) { return link; });
        exportCustomerRegister(w.session, nullptr);
        setSpreadsheetFileChooser({});
        QCOMPARE(w.messages.shown().size(), 1);
        QCOMPARE(w.messages.shown().first().kind, QString("error"));
        QVERIFY(w.messages.shown().first().text.contains("databáze"));
        QCOMPARE(readFile(db.path()).size(), before.size());
    }

    // ursa-report --xlsx: the rows of the list, real dates, prices as numbers that add up
    // to the list's sum.
    void theToolWritesTheListAsAWorkbook_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("the whole list") << QDate() << QDate();
        QTest::newRow("one year") << QDate(2025, 1, 1) << QDate(2025, 12, 31);
    }

    void theToolWritesTheListAsAWorkbook()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        TestDatabase db(TestDatabase::Content::Demo);
        FiltrKontrol filter = FiltrKontrol::unfiltered(InspectionListMode::Performed);
        filter.dateFrom = from;
        filter.dateTo = to;
        const QVector<int> keys = readInspectionKeys(db.transaction(), filter);
        const int rows = int(keys.size());
        QVERIFY(rows > 10);
        const InspectionQuery sumQuery = inspectionPriceSumQuery(filter);
        const Money sum = db.scalar(sumQuery.sql, sumQuery.values).value<Money>();
        const QDate first = db.scalar("select DATUMP from OPRAVY where MAININDEX = ?", {keys.first()}).toDate();
        db.disconnect();
        QTemporaryDir dir;
        const QString path = dir.filePath("provedene.xlsx");
        QStringList arguments{"--database", db.path(), "performed", "--prices", "--xlsx", path};
        if (from.isValid())
            arguments << "--from" << from.toString("dd.MM.yyyy") << "--to" << to.toString("dd.MM.yyyy");
        const ToolRun run = runReport(arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const Workbook book = Workbook::read(path);
        QCOMPARE(book.rowCount(), rows + 1);
        QCOMPARE(book.rowTexts(1), (QStringList{"Datum", "Zákazník", "Objekt", "Systém", "Typ", "Pracovník", "Cena"}));
        QCOMPARE(book.cells.value("A2").value, dateSerial(first));
        std::int64_t halere = 0;
        for (int row = 2; row <= rows + 1; ++row) {
            const Workbook::Cell date = book.cells.value(QStringLiteral("A%1").arg(row));
            QCOMPARE(date.numberFormat, QString("dd.mm.yyyy"));
            QVERIFY(date.value.toInt() >= dateSerial(first).toInt());
            if (to.isValid())
                QVERIFY(date.value.toInt() <= dateSerial(to).toInt());
            const Workbook::Cell price = book.cells.value(QStringLiteral("G%1").arg(row));
            if (!price.value.isEmpty()) {
                QCOMPARE(price.numberFormat, QString("#,##0.00"));
                halere += std::llround(price.value.toDouble() * 100);
            }
        }
        QCOMPARE(Money::fromHalere(halere), sum);
        QVERIFY(sum.halere() > 0);
    }

    // ursa-report --csv: the register and the history as the program has them; prices only
    // with --prices.
    void theToolWritesCsv_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("titles"); // the records above the header
        QTest::newRow("customers")
            << QStringList{"customers"}
            << "Zákazník;IČO;Adresa zákazníka;PSČ zákazníka;Kontaktní osoba zákazníka;Telefon zákazníka;GSM "
               "zákazníka;E-mail zákazníka;Smluvní zákazník;Objekt;Adresa objektu;PSČ objektu;Kontaktní osoba "
               "objektu;Telefon objektu;GSM objektu;E-mail objektu;Smluvní objekt;Systém;Typ systému;Uvedení do "
               "provozu;Kontrola po;Jednotka;Revize každá"
            << QStringList();
        QTest::newRow("customers with prices")
            << QStringList{"customers", "--prices"}
            << "Zákazník;IČO;Adresa zákazníka;PSČ zákazníka;Kontaktní osoba zákazníka;Telefon zákazníka;GSM "
               "zákazníka;E-mail zákazníka;Smluvní zákazník;Objekt;Adresa objektu;PSČ objektu;Kontaktní osoba "
               "objektu;Telefon objektu;GSM objektu;E-mail objektu;Smluvní objekt;Systém;Typ systému;Uvedení do "
               "provozu;Kontrola po;Jednotka;Revize každá;Cena kontroly;Cena revize"
            << QStringList();
        QTest::newRow("performed without prices")
            << QStringList{"performed"} << "Datum;Zákazník;Objekt;Systém;Typ;Pracovník" << QStringList();
        QTest::newRow("planned") << QStringList{"planned"} << "Datum;Zákazník;Objekt;Systém;Typ;Pásmo;Pracovník"
                                 << QStringList();
        QTest::newRow("history") << QStringList{"history", "3"} << "Datum;Typ kontroly;Pracovník;Poznámka"
                                 << QStringList{"Zákazník;Pekárna Zlatý klas", "Objekt;Prodejna Olomouc",
                                                "Systém;Galaxy 48 (EZS)", ""};
    }

    void theToolWritesCsv()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, header);
        QFETCH(QStringList, titles);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        reports::insertMoreCustomers(db);
        QList<QStringList> expected;
        {
            Workstation w(db);
            std::unique_ptr<SheetSource> sheet;
            if (arguments.first() == QLatin1String("customers"))
                sheet = readCustomerRegisterSheet(w.session.tMain(), false, arguments.contains("--prices"));
            else if (arguments.first() == QLatin1String("history"))
                sheet = readSystemHistorySheet(w.session.tMain(), arguments.at(1).toInt());
            if (sheet)
                expected = expectedRecords(*sheet);
        }
        db.disconnect();
        QTemporaryDir dir;
        const QString path = dir.filePath("seznam.csv");
        const ToolRun run = runReport(QStringList{"--database", db.path()} + arguments + QStringList{"--csv", path});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QList<QStringList> records;
        QVERIFY(csvRecords(path, &records));
        QVERIFY(records.size() > titles.size() + 2);
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(records.at(i).join(';'), titles.at(i));
        QCOMPARE(records.at(titles.size()).join(';'), header);
        if (!expected.isEmpty())
            QCOMPARE(records, expected);
    }

    // Wrong use is exit 2 and touches nothing; a write that fails is exit 1 with no file.
    void theToolsExitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("named");
        QTest::newRow("pdf and xlsx") << QStringList{"customers", "--pdf", "x.pdf", "--xlsx", "@out"} << 2 << "--pdf";
        QTest::newRow("xlsx and csv") << QStringList{"customers", "--csv", "x.csv", "--xlsx", "@out"} << 2 << "--csv";
        QTest::newRow("zones as a workbook") << QStringList{"zones", "11", "--xlsx", "@out"} << 2 << "--xlsx";
        QTest::newRow("prices of the planned list")
            << QStringList{"planned", "--prices", "--xlsx", "@out"} << 2 << "--prices";
        QTest::newRow("a folder that does not exist")
            << QStringList{"customers", "--xlsx", "@missing"} << 1 << "nelze vytvořit";
        QTest::newRow("a csv in a folder that does not exist")
            << QStringList{"performed", "--csv", "@missing"} << 1 << "nelze vytvořit";
        QTest::newRow("an unknown system") << QStringList{"history", "999", "--csv", "@out"} << 1 << "999";
    }

    void theToolsExitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, named);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        db.disconnect();
        QTemporaryDir dir;
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            QString &argument = arguments[i];
            // The output's name has the suffix of its option.
            const QString name = arguments.value(i - 1) == QLatin1String("--csv") ? "vystup.csv" : "vystup.xlsx";
            if (argument == QLatin1String("@out"))
                argument = dir.filePath(name);
            else if (argument == QLatin1String("@missing"))
                argument = dir.filePath("chybí/" + name);
            else if (argument.startsWith(QLatin1String("x.")))
                argument = dir.filePath(argument);
        }
        const ToolRun run = runReport(QStringList{"--database", db.path()} + arguments);
        QVERIFY2(run.exitCode == exitCode, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
        QCOMPARE(run.err.contains("Použití:"), exitCode == 2);
        QCOMPARE(folderEntries(dir.path()), QStringList());
    }

    // The tool replaces only a file of its output's kind: a shell script given as the CSV, a
    // Word document as the workbook, a new name without the suffix are wrong use (exit 2,
    // a Czech message, nothing written or touched).
    void theToolRefusesFilesOfAnotherKind_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::newRow("a shell script as csv") << "--csv"
                                               << "job.sh"
                                               << "script";
        QTest::newRow("a Word document as xlsx") << "--xlsx"
                                                 << "smlouva.docx"
                                                 << "docx";
        QTest::newRow("a Word document named .xlsx") << "--xlsx"
                                                     << "smlouva.xlsx"
                                                     << "docx";
        QTest::newRow("a new file without the suffix") << "--csv"
                                                       << "x.sh"
                                                       << "none";
        QTest::newRow("a new PDF without the suffix") << "--pdf"
                                                      << "sestava.txt"
                                                      << "none";
    }

    void theToolRefusesFilesOfAnotherKind()
    {
        QFETCH(QString, option);
        QFETCH(QString, name);
        QFETCH(QString, content);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        db.disconnect();
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        makeExistingFile(path, content);
        const QByteArray before = readFile(path);
        const QStringList filesBefore = folderEntries(dir.path());
        const ToolRun run = runReport({"--database", db.path(), "customers", option, path});
        QVERIFY2(run.exitCode == 2, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        QVERIFY2(run.err.startsWith("Soubor " + path), qPrintable(run.err));
        QCOMPARE(folderEntries(dir.path()), filesBefore);
        QCOMPARE(readFile(path), before);
    }

    // Every output, PDF, workbook or CSV, gets the permissions the user's umask gives a new
    // file; a file it replaces keeps its own.
    void everyOutputFollowsTheUmask_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("umask");
        QTest::addColumn<int>("older"); // the mode of an older file of the kind, 0: none
        QTest::addColumn<int>("mode");
        for (const char *option : {"--pdf", "--xlsx", "--csv"}) {
            QTest::addRow("%s, umask 077", option) << option << "077" << 0 << 0600;
            QTest::addRow("%s, umask 022", option) << option << "022" << 0 << 0644;
            QTest::addRow("%s, umask 002", option) << option << "002" << 0 << 0664;
            QTest::addRow("%s, umask 077, older file 0644", option) << option << "077" << 0644 << 0644;
            QTest::addRow("%s, umask 002, older file 0600", option) << option << "002" << 0600 << 0600;
        }
    }

    void everyOutputFollowsTheUmask()
    {
        QFETCH(QString, option);
        QFETCH(QString, umask);
        QFETCH(int, older);
        QFETCH(int, mode);
        TestDatabase db;
        reports::insertInspectionRegister(db);
        db.disconnect();
        QTemporaryDir dir;
        const QString path = dir.filePath("zakaznici." + option.mid(2));
        const QStringList arguments{"--database", db.path(), "customers", option, path};
        if (older != 0) {
            QCOMPARE(runReport(arguments).exitCode, 0);
            QVERIFY(QFile::exists(path));
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(older)), 0);
        }
        const ToolRun run =
            runTool("sh", QStringList{"-c", "umask " + umask + " && exec \"$0\" \"$@\"", QStringLiteral(URSA_REPORT)}
                              + arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(QString::number(modeOf(path), 8), QString::number(mode, 8));
        QCOMPARE(folderEntries(dir.path()), QStringList{QFileInfo(path).fileName()});
    }

    // A full disk or a read-only one: exit 1, neither the file nor its temporary file left.
    void aFullDiskLeavesNoFile_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("spareKiB");
        QTest::addColumn<QString>("reason");
        const QString full = "nelze zapsat: na disku není volné místo";
        QTest::newRow("xlsx, no room") << "--xlsx" << 0 << full;
        QTest::newRow("xlsx, some room") << "--xlsx" << 4 << full;
        QTest::newRow("csv, no room") << "--csv" << 0 << full;
        QTest::newRow("csv, some room") << "--csv" << 4 << full;
        QTest::newRow("xlsx, read-only disk") << "--xlsx" << -1 << "nelze vytvořit: disk je jen pro čtení";
        QTest::newRow("csv, read-only disk") << "--csv" << -1 << "nelze vytvořit: disk je jen pro čtení";
    }

    void aFullDiskLeavesNoFile()
    {
        QFETCH(QString, option);
        QFETCH(int, spareKiB);
        QFETCH(QString, reason);
        TestDatabase db(TestDatabase::Content::Demo);
        db.disconnect();
        // The whole file is larger than the room.
        QTemporaryDir dir;
        const QString name = option == QLatin1String("--xlsx") ? "seznam.xlsx" : "seznam.csv";
        const ToolRun whole = runReport({"--database", db.path(), "performed", "--prices", option, dir.filePath(name)});
        QCOMPARE(whole.exitCode, 0);
        QVERIFY(QFileInfo(dir.filePath(name)).size() > spareKiB * 1024 + 2048);
        QStringList files;
        const ToolRun run = runWithOutputOnAFullDisk(
            name, spareKiB, {"--database", db.path(), "performed", "--prices", option}, &files);
        QVERIFY2(run.exitCode == 1, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        QVERIFY2(run.err.contains(name + ' ' + reason), qPrintable(run.err));
        // The Czech reason alone, without the library's own English line.
        QVERIFY2(!run.err.contains("[ERROR]") && run.err.trimmed().count('\n') == 0, qPrintable(run.err));
        QCOMPARE(files, QStringList());
    }

    // SIGTERM, SIGINT and SIGHUP stop the writing: exit 1, no file, an older one kept.
    void aSignalStopsTheToolAndLeavesNoFile_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("option");
        QTest::newRow("SIGTERM, xlsx") << int(SIGTERM) << "--xlsx";
        QTest::newRow("SIGINT, csv") << int(SIGINT) << "--csv";
        QTest::newRow("SIGHUP, xlsx") << int(SIGHUP) << "--xlsx";
    }

    void aSignalStopsTheToolAndLeavesNoFile()
    {
        QFETCH(int, signalNumber);
        QFETCH(QString, option);
        TestDatabase db(TestDatabase::Content::Demo);
        db.disconnect();
        QTemporaryDir out;
        const QString path = out.filePath(option == QLatin1String("--xlsx") ? "seznam.xlsx" : "seznam.csv");
        makeExistingFile(path, option == QLatin1String("--xlsx") ? "workbook" : "text");
        const QByteArray older = readFile(path);
        // Held back until the tool's own handlers are in place after the database is open:
        // the signal arrives while the list is read and written.
        QProcess tool;
        holdSignalInTool(tool, signalNumber, true);
        tool.start(QStringLiteral(URSA_REPORT), {"--database", db.path(), "performed", option, path});
        QVERIFY(tool.waitForFinished(120000));
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == 1, qPrintable(QString("exit %1: %2").arg(tool.exitCode()).arg(err)));
        QVERIFY2(err.contains("Zápis souboru " + path + " byl přerušen."), qPrintable(err));
        QCOMPARE(folderEntries(out.path()), QStringList{QFileInfo(path).fileName()});
        QCOMPARE(readFile(path), older);
    }
};

QTEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
