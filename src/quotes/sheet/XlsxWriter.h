#pragma once

class QString;
class Table;

// Writes every proposal item, by tender and item number as a reader counts them (2 before 10), to
// an .xlsx workbook for the supplier to fill in: a header row of the field names, frozen; the
// item's tender, number, code, description, unit and quantity greyed as not to be changed; its
// brand and unit price as they are (empty when not quoted). Numbers are number cells in the
// program's display formats, texts are text cells (a code "000731" stays text). The file is
// replaced all at once.
void writePriceSheet(Table& items, const QString& path);
