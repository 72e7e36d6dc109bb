#include "windows/controls/TableModel.h"

#include "records/Table.h"

#include <algorithm>

TableModel::TableModel(Table& table, QObject* parent) : TableModel(table, {}, parent)
{
    for (int field = 0; field < table.schema().fieldCount(); ++field)
        m_fields.append(field);
}

TableModel::TableModel(Table& table, const QStringList& fields, QObject* parent, RowOrder order)
    : QAbstractTableModel(parent), m_table(table), m_order(std::move(order))
{
    for (const QString& field : fields)
        m_fields.append(table.schema().fieldIndex(field));
    takeOrder();
    connect(&table, &Table::rowsChanged, this, [this] {
        beginResetModel();
        takeOrder();
        endResetModel();
    });
    connect(&table, &Table::rowsPosted, this, &TableModel::tableRowsChanged);
    // The row being edited shows its pending values.
    connect(&table, &Table::stateChanged, this, [this] {
        if (m_table.currentIndex() >= 0)
            tableRowsChanged(m_table.currentIndex(), m_table.currentIndex());
    });
}

void TableModel::takeOrder()
{
    m_tableRows.clear();
    m_shownRows.clear();
    if (!m_order)
        return;
    m_tableRows = m_order(m_table);
    m_shownRows.resize(m_tableRows.size());
    for (int row = 0; row < m_tableRows.size(); ++row)
        m_shownRows[m_tableRows[row]] = row;
}

// The rows that show table rows first to last: one span from the first of them to the last.
void TableModel::tableRowsChanged(int first, int last)
{
    int top = rowOf(first);
    int bottom = rowOf(last);
    if (m_order) {
        for (int tableRow = first; tableRow <= last; ++tableRow) {
            top = std::min(top, rowOf(tableRow));
            bottom = std::max(bottom, rowOf(tableRow));
        }
    }
    if (top >= 0 && bottom >= 0)
        emit dataChanged(index(top, 0), index(bottom, columnCount() - 1));
}

int TableModel::tableRow(int row) const
{
    return m_order ? m_tableRows.value(row, -1) : row;
}

int TableModel::rowOf(int tableRow) const
{
    return m_order ? m_shownRows.value(tableRow, -1) : tableRow;
}

// With an order of its own, the rows are those it was taken for, until it is taken again.
int TableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_table.isOpen())
        return 0;
    return m_order ? int(m_tableRows.size()) : m_table.recordCount();
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const int row = tableRow(index.row());
    if (row < 0 || row >= m_table.recordCount())
        return {};
    return m_table.displayText(row, m_fields.at(index.column()));
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The row headers only mark the current row; they carry no numbers.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return m_table.schema().field(m_fields.at(section)).title();
}
