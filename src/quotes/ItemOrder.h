#pragma once

#include <QList>
#include <QStringView>

class Table;

// Proposal items as a supplier reads them: by tender, then by item number, counted as a reader
// counts (2 before 10, "1.2" before "1.10"), whatever order they were imported in.
namespace ItemOrder {

bool before(QStringView tenderA, QStringView itemA, QStringView tenderB, QStringView itemB);
// The rows of `items` in that order; items of the same numbers keep their table order.
QList<int> rows(const Table& items);

} // namespace ItemOrder
