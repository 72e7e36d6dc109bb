/*
 * Builds a table's schema and looks up its fields by name. The constructor resolves the index
 * field and the auto-number field to positions once, so their accessors only return stored
 * numbers.
 */
#include "records/RecordSchema.h"

RecordSchema::RecordSchema(QString tableName, QString dataFileName, QList<FieldDef> fields, QString indexName,
                           QString indexFieldName)
    : m_tableName(std::move(tableName)), m_dataFileName(std::move(dataFileName)), m_fields(std::move(fields)),
      m_indexName(std::move(indexName))
{
    // With no index name given, m_indexField stays -1 and rows keep the order they were added; a
    // name that matches no field also gives -1.
    if (!indexFieldName.isEmpty())
        m_indexField = fieldIndex(indexFieldName);
    // When several fields are AutoNumber the last one wins; with none, m_autoNumberField stays -1.
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_fields[i].kind == FieldKind::AutoNumber)
            m_autoNumberField = i;
    }
}

int RecordSchema::fieldIndex(QStringView name) const
{
    // Names are nearly always written as declared: those are found without folding case.
    for (int i = 0; i < fieldCount(); ++i) {
        if (name == m_fields[i].name)
            return i;
    }
    // Only reached when no name matches exactly, so given fields "cpf" and "CPF", the name "CPF"
    // finds the second.
    for (int i = 0; i < fieldCount(); ++i) {
        if (name.compare(m_fields[i].name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
