#pragma once

#include "records/Table.h"

#include <QObject>

// Links a table to the controls that show it, and reports the table's state changes to them.
class DataSource : public QObject {
    Q_OBJECT

public:
    DataSource(Table& table, const QString& name, QObject* parent = nullptr);

    Table& table() const { return m_table; }

signals:
    void stateChanged(TableState state);

private:
    Table& m_table;
};
