#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The most a price sheet may hold, uncompressed: many times the largest tender, and little
// enough memory.
inline constexpr qint64 sheetSizeLimit = 64 * 1024 * 1024;
// The most rows and columns a sheet has in the spreadsheet programs.
inline constexpr qint64 sheetRowLimit = 1048576;
inline constexpr int sheetColumnLimit = 16384;

// One cell as a spreadsheet program saved it: a number, or a text (empty when the cell is).
struct SheetCell {
    QString text;
    std::optional<double> number;
    // What the cell holds when no price can be read from it whatever its value: "uma data",
    // "um valor lógico", "uma fórmula sem resultado gravado"...; empty for a number or a text.
    QString notAPrice;

    bool isBlank() const { return !number && text.trimmed().isEmpty(); }
};

// A row below the header, holding the cells of the wanted columns.
struct SheetRow {
    qint64 number = 0;      // as the spreadsheet program shows it, from 1
    QList<SheetCell> cells; // in the order of the wanted columns; blank where the sheet has none
};

// Puts a reader's cells together into rows and hands each on as it ends, so that a sheet of a
// million rows costs the memory of one. The first row with anything in it is the header; columns
// are found by their header names, in any order, and only the wanted ones are kept.
class SheetRows {
public:
    struct Handlers {
        std::function<void(const SheetRows&)> header; // once the header is read
        std::function<void(const SheetRow&)> row;     // each row below it that has wanted cells
    };

    SheetRows(const QString& fileName, const QStringList& wanted, Handlers handlers);

    // A reader gives each row's cells, then ends the row. `column` counts from 1. A row beyond
    // what a spreadsheet program can hold is refused, naming the sheet.
    void setCell(int column, SheetCell cell);
    void endRow(qint64 number);
    // Whether a cell in the column would be kept, so that a reader need not build the others.
    bool wants(int column) const { return !hasHeader() || m_columns.contains(column); }

    const QString& fileName() const { return m_fileName; }
    bool hasHeader() const { return m_headerRow > 0; }
    qint64 headerRow() const { return m_headerRow; }
    // Whether the header names this wanted column (by its place among the wanted).
    bool hasColumn(qsizetype wanted) const { return m_found.contains(wanted); }

private:
    void readHeader(qint64 number);

    QString m_fileName;
    QStringList m_wanted;
    Handlers m_handlers;
    qint64 m_headerRow = 0;
    QMap<int, QString> m_headerCells;
    QHash<int, qsizetype> m_columns; // the sheet's column → the wanted column's place
    QList<qsizetype> m_found;
    SheetRow m_row;
    bool m_rowHasCells = false;
};

// Refuses a row wider than a spreadsheet program's sheet, naming the sheet and the row.
[[noreturn]] void refuseWideRow(const QString& fileName, qint64 row);
