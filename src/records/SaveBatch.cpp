/*
 * A batch holds a set of tables through one operation. The constructor raises each table's save
 * hold and keeps a copy of its contents. commit() writes each table whose save waited and releases
 * the holds. The destructor puts back every table that was not committed.
 */
#include "records/SaveBatch.h"

#include "records/JointSave.h"
#include "records/Table.h"

struct SaveBatch::Held {
    QPointer<Table> table;
    Table::Contents before;
    bool committed = false;
};

SaveBatch::SaveBatch(const QList<Table*>& tables) : m_suspended(tables)
{
    for (Table* table : tables) {
        ++table->m_saveHolds;
        m_held.append(Held{table, table->contents()});
    }
}

SaveBatch::~SaveBatch()
{
    for (const Held& held : std::as_const(m_held)) {
        if (!held.table || held.committed)
            continue;
        --held.table->m_saveHolds;
        held.table->restore(held.before);
    }
}

// Two or more files are replaced as one (JointSave); a single file by its own rename.
void SaveBatch::commit()
{
    std::vector<std::unique_ptr<DataFile::PreparedSave>> saves;
    QList<AtomicFile*> files;
    for (const Held& held : std::as_const(m_held)) {
        // A null entry keeps saves in step with m_held, so saves[i] below belongs to the i-th
        // table.
        saves.push_back(held.table && held.table->m_saveWaiting ? held.table->prepareSave() : nullptr);
        if (saves.back())
            files.append(&saves.back()->file());
    }
    const bool joint = files.size() > 1;
    // If this throws, no hold is released and no table is marked committed, so the destructor puts
    // every table back.
    if (joint)
        JointSave::replace(files);
    for (qsizetype i = 0; i < m_held.size(); ++i) {
        Held& held = m_held[i];
        if (!held.table)
            continue;
        if (held.table->m_saveWaiting)
            held.table->finishSave(saves[i].get(), joint);
        // From here on the table saves as usual.
        --held.table->m_saveHolds;
        held.committed = true;
    }
}
