#pragma once

#include "records/ControlsSuspended.h"

#include <QList>
#include <QPointer>

// Makes one long operation all or nothing. While the batch lives, its tables' saves wait and
// their controls are suspended; commit() writes each table once and replaces their data files
// as one (JointSave): after a failure or a kill they are all old or all new. A batch destroyed
// uncommitted, as when an error cuts the operation short, writes nothing and puts the tables
// back as they were when it began.
class SaveBatch {
public:
    explicit SaveBatch(const QList<Table*>& tables);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    // The operation's last step: afterwards the tables save as usual again.
    void commit();

private:
    struct Held;
    // Resumed after the tables are put back, so that the controls see the rollback once.
    ControlsSuspended m_suspended;
    QList<Held> m_held;
};
