#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// An Excel 97-2003 workbook with one sheet: BIFF8 records in a compound file. Texts are always
// text cells, numbers number cells with an Excel number format.
class XlsWorkbook {
public:
    static constexpr int maxRows = 65536;

    explicit XlsWorkbook(QString sheetName);

    void setText(int row, int column, const QString& text, bool bold = false);
    void setNumber(int row, int column, double value, const QString& format, bool bold = false);
    void setColumnWidth(int column, int characters);
    QByteArray toBytes() const;

private:
    struct Cell {
        int row;
        int column;
        int xf;
        int string; // index into the shared strings, or -1 for a number
        double number;
    };

    int styleFor(const QString& format, bool bold);
    QByteArray globals(quint32 sheetOffset) const;
    QByteArray sharedStrings(quint32 position) const;
    QByteArray sheet() const;

    QString m_sheetName;
    QList<Cell> m_cells;
    QStringList m_strings;
    QHash<QString, int> m_stringIndex;
    QList<std::pair<QString, bool>> m_styles; // format, bold; XF 16 onwards
    QStringList m_customFormats;              // format 164 onwards
    QHash<int, int> m_columnWidths;
    int m_rows = 0;
    int m_columns = 0;
};
