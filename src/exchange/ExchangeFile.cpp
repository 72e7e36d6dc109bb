#include "ExchangeFile.h"

#include "AppError.h"
#include "AtomicFile.h"
#include "Windows1252.h"

#include <QFile>
#include <QStringDecoder>

namespace ExchangeFile {

QString decode(QByteArray bytes)
{
    const qsizetype end = bytes.indexOf('\x1A');
    if (end >= 0)
        bytes.truncate(end);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    const bool multiByte = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return c & 0x80; });
    if (multiByte) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
    }
    return Windows1252::decode(bytes);
}

QStringList splitLines(const QString& text)
{
    QString plain = text;
    plain.remove(u'\r');
    QStringList lines = plain.split(u'\n');
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    return splitLines(decode(bytes));
}

void writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Windows1252::encode(line) + "\r\n";
    writeFileAtomically(path, bytes, QStringLiteral("o arquivo"));
}

} // namespace ExchangeFile
