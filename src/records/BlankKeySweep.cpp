#include "BlankKeySweep.h"

#include "Table.h"
#include "TextRoutines.h"

void sweepBlankKeys(Table& table, QStringView keyField)
{
    // The rows are read where they stand: moving the cursor through them would show each one in
    // the controls bound to the table. From the last, so that a deletion moves no row still to be read.
    const int field = table.schema().fieldIndex(keyField);
    for (int row = table.recordCount() - 1; row >= 0; --row) {
        if (isBlank(table.displayText(row, field))) {
            table.moveTo(row);
            table.deleteRow();
        }
    }
    table.first();
}
