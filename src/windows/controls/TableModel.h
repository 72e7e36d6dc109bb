#pragma once

#include <QAbstractTableModel>

class Table;

// A table's rows as a grid shows them: one column per field, titled by its label or name, each
// value in the field's display format.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TableModel(Table& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Table& m_table;
};
