#pragma once

#include "quotes/ItemQuote.h"

#include <QList>
#include <QString>

class Table;

// What a price sheet changes in the proposal items, known before anything is changed.
struct PricePlan {
    // A sheet row that names no item, several, or an item an earlier row named.
    struct SkippedRow {
        qint64 row;
        QString reason;
    };

    // The most skipped rows listed with their reasons: more than anyone reads, and a sheet of a
    // million wrong rows stays small.
    static constexpr qsizetype listedSkippedLimit = 1000;

    QList<ItemQuote::Change> changes;
    QList<qint64> changeRows;  // the sheet row of each change
    int unchanged = 0;         // items the sheet names with the brand and price they have
    QList<SkippedRow> skipped; // the first listedSkippedLimit of them
    qint64 skippedCount = 0;
};

namespace PriceSheet {

// Reads a .csv file (by its extension) or an .xlsx workbook row by row, matching each row to the
// items by NUM_PREGAO and Nitem, or by NUM_PREGAO and CODITEM when the sheet has no Nitem
// column. A row's non-empty MARCA and PR_UNITA cells are its changes; a price is a number cell,
// or a text as PriceText reads it. A missing column or a price refused is an error naming the
// sheet's row. Brands are stored in capitals, as the data-entry windows keep them.
PricePlan plan(const QString& path, Table& items);
// Every change in one save, all or nothing; an error names the sheet's row.
void apply(Table& items, const PricePlan& plan);
// "Linha 7: ..."
QString rowText(qint64 row, const QString& text);

} // namespace PriceSheet
