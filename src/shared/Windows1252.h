#pragma once

#include <QByteArray>
#include <QString>

// The single-byte code page of the exchange files.
namespace Windows1252 {

QString decode(QByteArrayView bytes);
// A character the code page cannot hold is written as "?".
QByteArray encode(QStringView text);

} // namespace Windows1252
