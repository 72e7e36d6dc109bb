#include "records/BlankKeySweep.h"

#include "records/ControlsSuspended.h"
#include "shared/TextRoutines.h"

void sweepBlankKeys(Table& table, QStringView keyField)
{
    // The rows are read where they stand, from the last, so that a deletion moves no row still to
    // be read.
    const ControlsSuspended suspended({&table});
    const int field = table.schema().fieldIndex(keyField);
    for (int row = table.recordCount() - 1; row >= 0; --row) {
        WorkProgress::report(QStringLiteral("Conferindo os registros"), table.recordCount() - row, table.recordCount());
        if (isBlank(table.displayText(row, field))) {
            table.moveTo(row);
            table.deleteRow();
        }
    }
    table.first();
}
