#pragma once

#include <QAbstractTableModel>

class Table;

// A table's rows as a grid shows them: one column per field (every field in schema order, or
// the fields named), titled by its label or name, each value in the field's display format.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TableModel(Table& table, QObject* parent = nullptr);
    TableModel(Table& table, const QStringList& fields, QObject* parent = nullptr);

    Table& table() const { return m_table; }
    // The field that a column shows.
    int fieldAt(int column) const { return m_fields.at(column); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Table& m_table;
    QList<int> m_fields;
};
