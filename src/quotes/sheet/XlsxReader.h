#pragma once

class QString;
class SheetRows;

// Reads the first sheet of an .xlsx workbook, as Excel or LibreOffice saves it (shared strings,
// inline strings, numbers, formulas with their last results), into `rows`. The container and its
// XML are read as hostile input: see ZipArchive; a document type declaration, which a workbook
// never has and which could declare entities, is refused.
void readXlsx(const QString& path, SheetRows& rows);
