#pragma once

#include <QList>
#include <QString>
#include <optional>

class Table;

// A proposal item as a price sheet shows it.
struct SheetItem {
    QString tender;
    QString item;
    QString code;
    QString description;
    QString unit;
    std::optional<double> quantity;
    QString brand;
    std::optional<double> unitPrice;
};

// Every proposal item in table order. The walk ends a pending edit as any move does, and leaves
// the cursor where it was.
QList<SheetItem> sheetItems(Table& items);
