/*
 * Runs a per-row change over many items inside one SaveBatch, doing move, edit, change and post
 * for each row.
 */
#include "quotes/QuoteBatch.h"

#include "records/SaveBatch.h"
#include "records/Table.h"
#include "shared/WorkProgress.h"

namespace QuoteBatch {

void apply(Table& items, const QList<int>& rows, const std::function<void(Table&, qsizetype)>& change)
{
    const int current = items.currentIndex();
    SaveBatch batch({&items});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        items.moveTo(rows[i]);
        items.edit();
        change(items, i);
        items.post();
        WorkProgress::report(QStringLiteral("Gravando os preços"), i + 1, rows.size());
    }
    // An index below 0 means there was no current row, so none is restored.
    if (current >= 0)
        items.moveTo(current);
    // This is reached only after every row has posted; an exception from any row skips it.
    batch.commit();
}

void apply(Table& items, const QList<ItemQuote::Change>& changes)
{
    QList<int> rows;
    rows.reserve(changes.size());
    for (const ItemQuote::Change& change : changes)
        rows.append(change.row);
    apply(items, rows, [&](Table& table, qsizetype i) { ItemQuote::apply(table, changes[i]); });
}

} // namespace QuoteBatch
