/*
 * Orders proposal items by tender number, then by item number, using naturalLess. It returns row
 * indices in that order rather than moving any rows.
 */
#include "quotes/ItemOrder.h"

#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/TextRoutines.h"

#include <algorithm>
#include <numeric>

namespace ItemOrder {

bool before(QStringView tenderA, QStringView itemA, QStringView tenderB, QStringView itemB)
{
    if (tenderA != tenderB)
        return naturalLess(tenderA, tenderB);
    return naturalLess(itemA, itemB);
}

QList<int> rows(const Table& items)
{
    // A closed table gives an empty list.
    const int count = items.isOpen() ? items.recordCount() : 0;
    const int tenderField = items.schema().fieldIndex(Field::tenderNumber);
    const int itemField = items.schema().fieldIndex(Field::itemNumber);
    // Each number is read once, not once per comparison.
    QList<std::pair<QString, QString>> numbers;
    numbers.reserve(count);
    for (int row = 0; row < count; ++row)
        numbers.append({items.displayText(row, tenderField), items.displayText(row, itemField)});
    QList<int> rows(count);
    std::iota(rows.begin(), rows.end(), 0);
    // stable_sort keeps rows with equal numbers in table order. With item numbers "10" and "2" in
    // one tender, the row of "2" comes first.
    std::stable_sort(rows.begin(), rows.end(), [&numbers](int a, int b) {
        return before(numbers[a].first, numbers[a].second, numbers[b].first, numbers[b].second);
    });
    return rows;
}

} // namespace ItemOrder
