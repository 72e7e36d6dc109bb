#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to a temporary file beside `path`, syncs it and renames it into place, so that
// a crash, a full disk or a removed device never leaves a half-written file under `path`.
// `kind` names the file in the error text, e.g. "o arquivo de dados".
void writeFileAtomically(const QString& path, const QByteArray& bytes, const QString& kind);
