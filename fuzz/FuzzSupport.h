#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

// What the fuzz entries share.
namespace FuzzSupport {

// Fixes the process formats once, as the program does at start-up.
void prepare();
// Prints what went wrong and aborts, so that libFuzzer keeps the input and a replay fails.
[[noreturn]] void fault(const char* target, const QString& detail);
// A file in a folder that lives as long as the process; each call gives the same path for `name`.
QString scratchPath(const QString& name);
void writeBytes(const QString& path, QByteArrayView bytes);
QByteArray readBytes(const QString& path);
// Equal values; floats by value, so that zero keeps no sign (its stored text has none).
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace FuzzSupport
