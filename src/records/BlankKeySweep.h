#pragma once

#include <QStringView>

class Table;

// Removes from memory every row whose tender number is blank (rows left behind when a table
// was emptied and saved) and leaves the table on its first row. The deletions reach the data
// file with the table's next save.
void sweepBlankKeys(Table& table, QStringView keyField);
