#include "AtomicFile.h"

#include "AppError.h"

AtomicFile::AtomicFile(const QString& path, const QString& kind) : m_kind(kind), m_file(path) {}

void AtomicFile::fail(const QString& reason) const
{
    throw AppError(QStringLiteral("Não foi possível gravar %1 %2: %3").arg(m_kind, m_file.fileName(), reason));
}

void AtomicFile::write(const QByteArray& bytes)
{
    // Unbuffered, so that a write cut short by a full disk shows in the count and is never committed.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(m_file.errorString());
    if (!writeWhole(m_file, bytes))
        fail(m_file.errorString());
}

void AtomicFile::commit()
{
    if (!m_file.commit())
        fail(m_file.errorString());
}

void writeFileAtomically(const QString& path, const QByteArray& bytes, const QString& kind)
{
    AtomicFile file(path, kind);
    file.write(bytes);
    file.commit();
}

bool writeWhole(QFileDevice& file, const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}
