/*
 * Maps an English system error message to a fixed Portuguese phrase. The whole trimmed text must
 * match, in any case; an unlisted message is returned as given, untrimmed.
 */
#include "shared/SystemReasons.h"

#include <cstring>
#include <utility>

QString systemReason(const QString& reason)
{
    static const std::pair<const char*, const char*> portuguese[]{
        {"No space left on device", "não há espaço livre no disco"},
        {"Disk quota exceeded", "a cota de disco foi excedida"},
        {"File too large", "o arquivo ficaria grande demais"},
        {"Permission denied", "permissão negada"},
        {"Operation not permitted", "operação não permitida"},
        {"Read-only file system", "o disco só pode ser lido, não gravado"},
        {"No such file or directory", "o arquivo ou a pasta não existe"},
        {"Is a directory", "é uma pasta"},
        {"Input/output error", "erro de leitura ou gravação no disco"},
    };
    const QString given = reason.trimmed();
    for (const auto& [english, translated] : portuguese) {
        // Only an exact match counts, so a message with extra words, or one already in Portuguese,
        // passes through unchanged.
        if (given.compare(QLatin1String(english), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(translated);
    }
    return reason;
}

QString systemReason(int error)
{
    // strerror's text is decoded in the local 8-bit encoding and then goes through the same table.
    return systemReason(QString::fromLocal8Bit(std::strerror(error)));
}
