#pragma once

#include <QString>
#include <functional>

// Lets the user interface handle what is waiting (repaints) while a long text loop runs.
using ProcessPendingEvents = std::function<void()>;

// The program's step: repaints happen, but no click or key is delivered, so no other
// operation can start while the caller is walking a table.
void processRepaintsOnly();

QString trimTrailingSpaces(QString text, const ProcessPendingEvents& processEvents = processRepaintsOnly);
bool isBlank(const QString& text, const ProcessPendingEvents& processEvents = processRepaintsOnly);
QString stripAccents(QString text);
// The first `size` UTF-16 units of a text, less the first half of a character pair that the cut
// would split: a text is only ever cut at whole characters.
QString leftWholeCharacters(QStringView text, qsizetype size);
// The same, sharing the text rather than copying it when it fits whole.
QString leftWholeCharacters(const QString& text, qsizetype size);
// The text with its letters in capitals, as the data-entry windows store names and brands.
QString inCapitals(QString text);
// Whether `a` comes before `b` as a reader orders numbered things: runs of digits compared as
// numbers (1, 2, ... 10; "1.2" before "1.10"), everything else character by character. Texts
// that differ only in leading zeros keep a fixed order ("01" before "1").
bool naturalLess(QStringView a, QStringView b);
