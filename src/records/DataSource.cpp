/*
 * Takes its object name from `name` and relays the table's stateChanged signal as its own.
 */
#include "records/DataSource.h"

DataSource::DataSource(Table& table, const QString& name, QObject* parent) : QObject(parent), m_table(table)
{
    setObjectName(name);
    connect(&table, &Table::stateChanged, this, &DataSource::stateChanged);
}
