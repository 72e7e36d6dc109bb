#pragma once

#include "records/FieldNames.h"

#include <QList>
#include <QVariant>
#include <array>

class Table;

// The items a paste changed, as they were before it, so that the paste can be taken back.
class PasteUndo {
public:
    // Remembers the brand, unit price, total and status of each of `rows` as posted.
    void remember(const Table& items, const QList<int>& rows);
    bool isEmpty() const { return m_rows.isEmpty(); }
    void forget();
    // Puts each remembered item back exactly as it was (an empty field stays empty) in one save
    // that is all or nothing, then forgets them. Nothing when nothing is remembered.
    void restore(Table& items);

private:
    static constexpr std::array<QStringView, 4> fields{Field::brand, Field::unitPrice, Field::totalPrice,
                                                       Field::status};

    QList<int> m_rows;
    QList<std::array<QVariant, fields.size()>> m_values;
};
