#pragma once

#include <QAbstractTableModel>
#include <functional>

class Table;

// A table's rows as a grid shows them: one column per field (every field in schema order, or
// the fields named), titled by its label or name, each value in the field's display format. The
// rows are in table order, or in the order a grid gives them, taken again whenever rows are
// loaded, added or removed.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The table's rows in the order they are shown.
    using RowOrder = std::function<QList<int>(const Table& table)>;

    explicit TableModel(Table& table, QObject* parent = nullptr);
    TableModel(Table& table, const QStringList& fields, QObject* parent = nullptr, RowOrder order = {});

    Table& table() const { return m_table; }
    // The field that a column shows.
    int fieldAt(int column) const { return m_fields.at(column); }
    // The table row that a row shows, and the row that shows a table row (-1 for none).
    int tableRow(int row) const;
    int rowOf(int tableRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void takeOrder();
    void tableRowsChanged(int first, int last);

    Table& m_table;
    QList<int> m_fields;
    RowOrder m_order;
    QList<int> m_tableRows; // by shown row, when there is an order
    QList<int> m_shownRows; // by table row, when there is an order
};
