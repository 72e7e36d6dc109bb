#pragma once

#include <QByteArray>
#include <QString>

// A compound file (version 3, 512-byte sectors) holding one stream under the root, as Excel
// 97-2003 workbooks are stored. The stream is padded to 4096 bytes so that it never goes to
// the mini stream.
QByteArray compoundFile(const QString& streamName, QByteArray stream);
