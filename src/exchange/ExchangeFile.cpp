#include "ExchangeFile.h"

#include "AtomicFile.h"
#include "TextLines.h"
#include "Windows1252.h"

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
    for (const QString& line : lines)
        bytes += Windows1252::encode(line) + "\r\n";
    writeFileAtomically(path, bytes, QStringLiteral("o arquivo"));
}

} // namespace ExchangeFile
