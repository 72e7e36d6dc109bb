#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The most a price sheet may hold, uncompressed: many times the largest tender, and little
// enough memory.
inline constexpr qint64 sheetSizeLimit = 64 * 1024 * 1024;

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

// The rows of a sheet as its reader finds them. The first row with anything in it is the header;
// columns are found by their header names, in any order, and only the wanted ones are kept, so a
// sheet's other columns cost no memory.
class SheetTable {
public:
    SheetTable(const QString& fileName, const QStringList& wanted);

    // A reader gives each row's cells, then ends the row. `column` counts from 1.
    void setCell(int column, SheetCell cell);
    void endRow(qint64 number);

    const QString& fileName() const { return m_fileName; }
    bool hasHeader() const { return m_headerRow > 0; }
    qint64 headerRow() const { return m_headerRow; }
    // Whether the header names this wanted column (by its place among the wanted).
    bool hasColumn(qsizetype wanted) const { return m_found.contains(wanted); }
    const QList<SheetRow>& rows() const { return m_rows; }

private:
    void readHeader(qint64 number);

    QString m_fileName;
    QStringList m_wanted;
    qint64 m_headerRow = 0;
    QMap<int, QString> m_headerCells;
    QHash<int, qsizetype> m_columns; // the sheet's column → the wanted column's place
    QList<qsizetype> m_found;
    SheetRow m_row;
    bool m_rowHasCells = false;
    QList<SheetRow> m_rows;
};
