#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class Table;

// Writes every proposal item, by tender and item number as a reader counts them (2 before 10), to
// an .xlsx workbook for the supplier to fill in: a header row of the field names, frozen; the
// item's tender, number, code, description, unit and quantity greyed as not to be changed; its
// brand and unit price as they are (empty when not quoted). Numbers are number cells in the
// program's display formats, texts are text cells (a code "000731" stays text). The file is
// replaced all at once.
void writePriceSheet(Table& items, const QString& path);

// A sheet of plain rows under a header of headings, for a list the program shows.
struct SheetTable {
    struct Column {
        QString heading;
        double width = 12;    // in characters
        QString numberFormat; // of the number cells ("###,###,##0.0000", "dd/mm/yyyy")
    };
    QString name;
    QList<Column> columns;
    // One value a column: a text, a number (double), a date (QDate), or nothing (a null QVariant).
    QList<QVariantList> rows;
};

// Writes `table` to an .xlsx workbook, the header frozen and filtered, replacing the file all at
// once.
void writeSheetTable(const SheetTable& table, const QString& path);
