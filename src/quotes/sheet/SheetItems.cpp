/*
 * Copies every record of the proposal-item table into plain SheetItem values, walking the table
 * from first to last while its controls are suspended and reporting progress after each row. Null
 * numeric fields become empty optionals rather than zero. The cursor is put back on the record it
 * held before the walk.
 */
#include "quotes/sheet/SheetItems.h"

#include "records/ControlsSuspended.h"
#include "records/FieldNames.h"
#include "shared/WorkProgress.h"

namespace {

std::optional<double> number(const Table& items, QStringView field)
{
    // A null field yields no value, so the sheet cell is left empty instead of showing 0.
    if (items.isNull(field))
        return std::nullopt;
    return items.floatValue(field);
}

} // namespace

QList<SheetItem> sheetItems(Table& items)
{
    const ControlsSuspended suspended({&items});
    const int current = items.currentIndex();
    QList<SheetItem> rows;
    rows.reserve(items.recordCount());
    for (items.first(); !items.eof(); items.next()) {
        rows.append({items.text(Field::tenderNumber), items.text(Field::itemNumber), items.text(Field::itemCode),
                     items.text(Field::description), items.text(Field::unit), number(items, Field::quantity),
                     items.text(Field::brand), number(items, Field::unitPrice)});
        WorkProgress::report(QStringLiteral("Lendo os itens"), rows.size(), items.recordCount());
    }
    if (current >= 0)
        items.moveTo(current);
    return rows;
}
