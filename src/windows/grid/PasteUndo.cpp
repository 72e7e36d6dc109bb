/*
 * remember snapshots the posted values of the four fields for each row, and restore writes them
 * back through QuoteBatch, then drops them.
 */
#include "windows/grid/PasteUndo.h"

#include "quotes/QuoteBatch.h"
#include "records/Table.h"

namespace {

void setValue(Table& items, QStringView field, const QVariant& value)
{
    // Only a double goes through setFloat; any other value, a null one included, is written as its
    // text.
    if (value.typeId() == QMetaType::Double)
        items.setFloat(field, value.toDouble());
    else
        items.setText(field, value.toString());
}

} // namespace

void PasteUndo::remember(const Table& items, const QList<int>& rows)
{
    // A new snapshot replaces the earlier one, so only the latest paste can be taken back.
    forget();
    m_rows = rows;
    m_values.reserve(rows.size());
    for (int row : rows) {
        std::array<QVariant, fields.size()> values;
        for (std::size_t i = 0; i < fields.size(); ++i)
            values[i] = items.postedValue(row, items.schema().fieldIndex(fields[i]));
        m_values.append(values);
    }
}

void PasteUndo::forget()
{
    m_rows.clear();
    m_values.clear();
}

void PasteUndo::restore(Table& items)
{
    if (m_rows.isEmpty())
        return;
    // m_values is indexed by position in m_rows, so the row passed here must be that position.
    QuoteBatch::apply(items, m_rows, [this](Table& table, qsizetype row) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            setValue(table, fields[i], m_values[row][i]);
    });
    forget();
}
