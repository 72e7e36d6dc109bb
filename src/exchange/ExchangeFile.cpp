/*
 * Reads exchange files into lines, and writes lines back as one Windows-1252 byte buffer.
 */
#include "exchange/ExchangeFile.h"

#include "shared/AtomicFile.h"
#include "shared/TextLines.h"
#include "shared/Windows1252.h"

namespace ExchangeFile {

QStringList readLines(const QString& path)
{
    TextLineReader reader(path);
    QStringList lines;
    while (std::optional<QString> line = reader.next())
        lines.append(std::move(*line));
    return lines;
}

void writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    // Every line ends with CR LF, the last one included. The whole file is built in memory before
    // the single atomic write.
    for (const QString& line : lines)
        bytes += Windows1252::encode(line) + "\r\n";
    writeFileAtomically(path, bytes, QStringLiteral("o arquivo"));
}

} // namespace ExchangeFile
