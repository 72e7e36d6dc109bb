#pragma once

#include "records/FieldDef.h"

#include <QList>

// The fields of one table, the data file that holds it and its one optional ordering index.
class RecordSchema {
public:
    RecordSchema(QString tableName, QString dataFileName, QList<FieldDef> fields, QString indexName = {},
                 QString indexFieldName = {});

    const QString& tableName() const { return m_tableName; }
    const QString& dataFileName() const { return m_dataFileName; }
    const QList<FieldDef>& fields() const { return m_fields; }
    const FieldDef& field(int index) const { return m_fields.at(index); }
    int fieldCount() const { return int(m_fields.size()); }

    // Fields are looked up by name without regard to case; -1 when there is none.
    int fieldIndex(QStringView name) const;
    // The field whose text orders the rows, or -1 for tables kept in the order rows were added.
    int indexField() const { return m_indexField; }
    const QString& indexName() const { return m_indexName; }
    int autoNumberField() const { return m_autoNumberField; }

private:
    QString m_tableName;
    QString m_dataFileName;
    QList<FieldDef> m_fields;
    QString m_indexName;
    int m_indexField = -1;
    int m_autoNumberField = -1;
};
