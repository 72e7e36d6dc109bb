#include "BlankKeySweep.h"

#include "Table.h"
#include "TextRoutines.h"

void sweepBlankKeys(Table& table, QStringView keyField)
{
    table.first();
    while (!table.eof()) {
        if (isBlank(table.text(keyField)))
            table.deleteRow();
        else
            table.next();
    }
    table.first();
}
