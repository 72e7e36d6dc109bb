#include "AtomicFile.h"

#include "AppError.h"

#include <QSaveFile>

void writeFileAtomically(const QString& path, const QByteArray& bytes, const QString& kind)
{
    const auto fail = [&](const QString& reason) {
        throw AppError(QStringLiteral("Não foi possível gravar %1 %2: %3").arg(kind, path, reason));
    };
    // Unbuffered, so that a write cut short by a full disk shows in the count and is never committed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file.errorString());
    if (file.write(bytes) != bytes.size())
        fail(QStringLiteral("o disco está cheio ou não aceita mais dados."));
    if (!file.commit())
        fail(file.errorString());
}
