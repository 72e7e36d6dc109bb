#pragma once

#include <QStringList>

// Exchange files: one record per line, fields separated by "|".
namespace ExchangeFile {

// Reads a whole file into its lines.
QStringList readLines(const QString& path);
// Writes the lines in Windows-1252, each ended by CR LF, through a temporary file renamed into
// place when complete.
void writeLines(const QString& path, const QStringList& lines);

} // namespace ExchangeFile
