#pragma once

#include <QList>
#include <QPointer>

class Table;

// Groups the saves of one long operation: while it lives, a table's saves wait, and each table
// is written once when the batch is flushed. Flush before showing the user anything and at the
// end; the destructor writes what is still waiting if an error cut the operation short.
class SaveBatch {
public:
    explicit SaveBatch(const QList<Table*>& tables);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    void flush();

private:
    QList<QPointer<Table>> m_tables;
};
