#include "SaveBatch.h"

#include "AppError.h"
#include "Table.h"

SaveBatch::SaveBatch(const QList<Table*>& tables)
{
    for (Table* table : tables) {
        ++table->m_saveHolds;
        m_tables.append(table);
    }
}

SaveBatch::~SaveBatch()
{
    for (Table* table : std::as_const(m_tables)) {
        if (!table)
            continue;
        --table->m_saveHolds;
        // The error that ended the operation is the one the user sees; rows that still cannot
        // be written stay pending and go with the table's next save.
        try {
            table->writeWaitingSave();
        } catch (const AppError&) {
        }
    }
}

void SaveBatch::flush()
{
    for (Table* table : std::as_const(m_tables)) {
        if (table)
            table->writeWaitingSave();
    }
}
