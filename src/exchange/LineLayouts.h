#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class Table;

// How one field of an exchange line is read and written.
struct LayoutField {
    enum class Conversion { Text, StrippedText, Number, Date };

    QString name; // the record field it fills
    Conversion conversion = Conversion::Text;
    int fixedTake = 0; // 0: up to the next "|"; N: the next N characters
};
using LineLayout = QList<LayoutField>;

// A line's values in layout order: QString for texts, double for numbers, QDate for dates.
using LineValues = QList<QVariant>;

namespace LineLayouts {

const LineLayout& tender();   // tender file and tender return file
const LineLayout& item();     // the municipality's item file
const LineLayout& proposal(); // proposal return file
const LineLayout& supplier(); // supplier return file

// Takes a line apart; a number or date that cannot be converted is an error.
LineValues read(const LineLayout& layout, const QString& line);
// Adds the line's values to `table` as a new, posted row.
void append(const LineLayout& layout, const LineValues& values, Table& table);
// The table's current row as a line, fields joined by "|"; in a field read up to its separator
// each "|" of a text becomes "/", and in every field a line break becomes a space.
QString write(const LineLayout& layout, const Table& table);

} // namespace LineLayouts
