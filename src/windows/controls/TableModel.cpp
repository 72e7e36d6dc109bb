#include "TableModel.h"

#include "Table.h"

TableModel::TableModel(Table& table, QObject* parent) : QAbstractTableModel(parent), m_table(table)
{
    connect(&table, &Table::rowsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // The row being edited shows its pending values.
    connect(&table, &Table::stateChanged, this, [this] {
        if (m_table.currentIndex() >= 0)
            emit dataChanged(index(m_table.currentIndex(), 0), index(m_table.currentIndex(), columnCount() - 1));
    });
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_table.isOpen() ? 0 : m_table.recordCount();
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table.schema().fieldCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_table.displayText(index.row(), index.column());
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The row headers only mark the current row; they carry no numbers.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return m_table.schema().field(section).title();
}
