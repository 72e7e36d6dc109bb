#include "windows/controls/TableModel.h"

#include "records/Table.h"

TableModel::TableModel(Table& table, QObject* parent) : TableModel(table, {}, parent)
{
    for (int field = 0; field < table.schema().fieldCount(); ++field)
        m_fields.append(field);
}

TableModel::TableModel(Table& table, const QStringList& fields, QObject* parent)
    : QAbstractTableModel(parent), m_table(table)
{
    for (const QString& field : fields)
        m_fields.append(table.schema().fieldIndex(field));
    connect(&table, &Table::rowsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&table, &Table::rowsPosted, this,
            [this](int first, int last) { emit dataChanged(index(first, 0), index(last, columnCount() - 1)); });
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
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_table.displayText(index.row(), m_fields.at(index.column()));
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
