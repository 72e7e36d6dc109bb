#pragma once

#include <QStringList>

// Exchange files: one record per line, fields separated by "|".
namespace ExchangeFile {

// The text of a file's bytes: UTF-8 when it starts with the byte-order mark (dropped) or is
// valid UTF-8 holding a multi-byte sequence, Windows-1252 otherwise. A byte 0x1A ends it.
QString decode(QByteArray bytes);
// LF ends a line, CRs are dropped, and the last line needs no end; an empty text still holds
// one (empty) line.
QStringList splitLines(const QString& text);
// Reads a whole file into its lines; a file that cannot be read is an error naming it.
QStringList readLines(const QString& path);
// Writes the lines in Windows-1252, each ended by CR LF, through a temporary file renamed into
// place when complete.
void writeLines(const QString& path, const QStringList& lines);

} // namespace ExchangeFile
