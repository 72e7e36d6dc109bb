/*
 * Scaffolding for the price-sheet tests: the four items of tender 017/2024 are written to the
 * proposal item data file and opened as a table, and helpers write raw files, zip containers and
 * small .xlsx workbooks beside them in the fixture's temporary directory. writeWorkbook wraps rows
 * in a worksheet part and passes it to writeWorkbookWithSheet, which builds every package part and
 * hands the list to writeZip. A helper that cannot write or read its file stops the test run with
 * qFatal rather than returning a path to a partial file. hasTool and runTool let tests look for
 * and run external programs.
 */
#include "SheetFixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <zip.h>

QList<QVariantMap> tenderItems()
{
    const auto item = [](const char* number, const char* code, const char* description, double quantity,
                         const char* unit) {
        return QVariantMap{{"NUM_PREGAO", "017/2024"}, {"Nitem", number}, {"CODITEM", code},
                           {"DESCRICAO", description}, {"QTD", quantity}, {"UNIDADE", unit}};
    };
    // Item numbers are strings and quantities numbers; the second item's quantity of 37.5 checks
    // that fractions survive.
    return {item("1", "000731", "LÁPIS PRETO Nº 2", 1200, "UN"), item("2", "000845", "CABO FLEXIVEL 2,5 MM", 37.5, "M"),
            item("3", "001022", "DETERGENTE NEUTRO 500 ML", 48, "FR"),
            item("4", "001187", "FITA ADESIVA 12 MM X 30 M", 150, "PEÇA")};
}

SheetFixture::SheetFixture()
{
    // The table opens the data file just written, so it starts with these four items.
    writeDataFile(Schemas::proposalItem(), tenderItems());
    items = open(Schemas::proposalItem());
}

QString SheetFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(sheetPath(name));
    // A short write counts as a failure just as a failed open does.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

QString SheetFixture::writeZip(const QString& name, const QList<std::pair<QString, QByteArray>>& parts) const
{
    const QString path = sheetPath(name);
    int error = 0;
    // ZIP_TRUNCATE empties an existing archive of that name, so a test can write the same name
    // again.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        qFatal("cannot create %s", qPrintable(path));
    for (const auto& [part, bytes] : parts) {
        // The last argument of zip_source_buffer hands the copy to libzip, which frees it, so the
        // QByteArray need not outlive this loop.
        void* copy = malloc(size_t(bytes.size()));
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
        // Part names are stored flagged as UTF-8.
        if (!source || zip_file_add(archive, part.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            qFatal("cannot add %s", qPrintable(part));
    }
    // libzip writes the archive only in zip_close, so this is where a failed write shows.
    if (zip_close(archive) != 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString SheetFixture::writeWorkbook(const QString& name, const QString& rows, const QStringList& sharedStrings,
                                    const QByteArray& styles) const
{
    // The rows are inserted as they stand between the sheetData tags, so callers supply whole row
    // elements, malformed ones included.
    const QString sheet = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>%1</sheetData></worksheet>)");
    return writeWorkbookWithSheet(name, sheet.arg(rows).toUtf8(), sharedStrings, styles);
}

QByteArray SheetFixture::sheetBytes(const QString& name) const
{
    QFile file(sheetPath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

QString SheetFixture::writeWorkbookWithSheet(const QString& name, const QByteArray& sheet,
                                             const QStringList& sharedStrings, const QByteArray& styles) const
{
    // Root relationship pointing the package at the workbook part.
    const QByteArray package = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";
    // The first sheet listed is not the first part: readers must follow the relationships.
    const QByteArray workbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Preços" sheetId="2" r:id="rId7"/><sheet name="Outra" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // rId1 targets its part relative to xl/, rId7 by an absolute path from the package root, so a
    // reader must resolve both forms to find the sheet named first; sheet1.xml is an empty
    // worksheet.
    QByteArray workbookParts = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/prices.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>)";
    // The styles relationship is added only together with the styles part appended further down.
    if (!styles.isEmpty())
        workbookParts.replace(
            "</Relationships>",
            R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)");
    QString strings = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
    // Each entry goes inside its si element unescaped, so callers pass the t or r markup
    // themselves.
    for (const QString& string : sharedStrings)
        strings += QStringLiteral("<si>%1</si>").arg(string);
    strings += QStringLiteral("</sst>");
    QList<std::pair<QString, QByteArray>> parts{
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", package},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", workbookParts},
        {"xl/worksheets/sheet1.xml", "<worksheet/>"},
        {"xl/worksheets/prices.xml", sheet},
        {"xl/sharedStrings.xml", strings.toUtf8()}};
    if (!styles.isEmpty())
        parts.append({"xl/styles.xml", styles});
    return writeZip(name, parts);
}

bool hasTool(const QString& program)
{
    // An absolute path is checked as given; a bare name is looked up on the search path.
    return !QStandardPaths::findExecutable(program).isEmpty();
}

std::optional<QByteArray> runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to three minutes; a timeout, a crash or a nonzero exit code all give nullopt after
    // logging standard error.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}
