#pragma once

#include <QByteArrayView>

// What each fuzz target does with one input. The libFuzzer targets and the replay of the
// regression corpus call the same functions; a fault prints what differed and aborts.
namespace FuzzEntries {

// The bytes as a data file of the table they name: read, saved to another file, read again.
void dataFile(QByteArrayView bytes);
// The bytes as an exchange file: each line read by every layout, written as a return line, and
// the return file read back.
void exchange(QByteArrayView bytes);
// The bytes as the text of a number, an integer or a date, and the number through its texts.
void formats(QByteArrayView bytes);
// The bytes as a price sheet, an .xlsx workbook or a .csv file: read, matched to three items and
// applied, all or nothing, never a negative or non-finite price.
void xlsx(QByteArrayView bytes);
void csv(QByteArrayView bytes);

} // namespace FuzzEntries
