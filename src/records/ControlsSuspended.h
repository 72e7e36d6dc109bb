#pragma once

#include "Table.h"
#include "WorkProgress.h"

#include <QList>
#include <QPointer>

// Suspends the controls of its tables while it lives (see Table::suspendControls): every bulk
// operation holds one for its whole run, so that its rows do not drive the screen one by one.
// It also marks the operation's run for its progress (WorkProgress).
class ControlsSuspended {
public:
    explicit ControlsSuspended(const QList<Table*>& tables)
    {
        for (Table* table : tables) {
            table->suspendControls();
            m_tables.append(table);
        }
    }
    ~ControlsSuspended()
    {
        for (auto table = m_tables.crbegin(); table != m_tables.crend(); ++table) {
            if (*table)
                (*table)->resumeControls();
        }
    }
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    WorkProgress::Operation m_operation;
    QList<QPointer<Table>> m_tables;
};
