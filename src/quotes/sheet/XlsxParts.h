#pragma once

#include <QString>
#include <functional>

class QXmlStreamReader;
class ZipArchive;

// Reads one XML part of the container as it is uncompressed, handing every token to `token`.
// A malformed part is refused as damaged, and a document type declaration as unsafe.
void readXmlPart(ZipArchive& zip, const QString& part, const std::function<void(const QXmlStreamReader&)>& token);

// Where a workbook keeps its first sheet and its shared strings (empty when it has none), found
// through the package's relationships as any reader must: Excel and LibreOffice name them alike
// today, but nothing obliges them to.
struct WorkbookParts {
    QString firstSheet;
    QString sharedStrings;
    QString styles; // empty when it has none
};
// Refuses a container that holds no workbook with a sheet.
WorkbookParts workbookParts(ZipArchive& zip);
