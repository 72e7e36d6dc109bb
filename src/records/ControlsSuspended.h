#pragma once

#include "records/Table.h"
#include "shared/WorkProgress.h"

#include <QList>
#include <QPointer>
#include <optional>

// Suspends the controls of its tables while it lives (see Table::suspendControls): every bulk
// operation holds one for its whole run, so that its rows do not drive the screen one by one.
// It also marks the operation's run for its progress (WorkProgress), which ends before the
// controls are told: nothing of the progress is left when they react. Hold it over the work only,
// never over a dialog that waits for the user.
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
        m_operation.reset();
        for (auto table = m_tables.crbegin(); table != m_tables.crend(); ++table) {
            if (*table)
                (*table)->resumeControls();
        }
    }
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    std::optional<WorkProgress::Operation> m_operation{std::in_place};
    QList<QPointer<Table>> m_tables;
};
