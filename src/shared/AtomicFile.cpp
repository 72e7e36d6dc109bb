/*
 * Writes a whole file by way of a randomly named sibling that is created exclusively, synced with
 * fdatasync, then renamed over the target on commit(); write() must come before commit(). The name
 * in m_temporary doubles as the state: while it is set the temporary file is this object's, and
 * the destructor removes it; empty means nothing to remove.
 */
#include "shared/AtomicFile.h"

#include "shared/AppError.h"
#include "shared/SystemReasons.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString temporaryMarker = QStringLiteral(".ruzoda-tmp-");
constexpr int nameAttempts = 100;

// Reads errno, so it must run right after the failing call.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

AtomicFile::AtomicFile(const QString& path, const QString& kind) : m_path(path), m_kind(kind) {}

AtomicFile::~AtomicFile()
{
    if (!m_temporary.fileName().isEmpty())
        m_temporary.remove();
}

void AtomicFile::fail(const QString& reason) const
{
    throw AppError(QStringLiteral("Não foi possível gravar %1 %2: %3").arg(m_kind, m_path, systemReason(reason)));
}

// A name that no file has yet, created exclusively; it keeps the permissions of the file it
// replaces.
void AtomicFile::openTemporary()
{
    // Up to 100 tries: only a name clash, where open failed and the file exists, tries a new name;
    // any other failure ends at once.
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        m_temporary.setFileName(programSibling(m_path, temporaryMarker));
        // Unbuffered, so that a write cut short by a full disk shows in the count.
        if (m_temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            if (QFileInfo::exists(m_path))
                m_temporary.setPermissions(QFile::permissions(m_path));
            return;
        }
        if (m_temporary.error() != QFileDevice::OpenError || !QFileInfo::exists(m_temporary.fileName())) {
            const QString reason = m_temporary.errorString();
            // The name is cleared first so the destructor never removes a file this object did not
            // create.
            m_temporary.setFileName(QString());
            fail(reason);
        }
    }
    m_temporary.setFileName(QString());
    fail(QStringLiteral("nenhum nome livre para o arquivo temporário"));
}

void AtomicFile::write(const QByteArray& bytes)
{
    openTemporary();
    if (!writeWhole(m_temporary, bytes))
        fail(m_temporary.errorString());
    // The data reaches the disk before commit() renames the file into place.
    if (::fdatasync(m_temporary.handle()) != 0)
        fail(systemError());
}

void AtomicFile::commit()
{
    m_temporary.close();
    // rename replaces an existing target in one step.
    if (std::rename(QFile::encodeName(m_temporary.fileName()).constData(), QFile::encodeName(m_path).constData()) != 0)
        fail(systemError());
    // Nothing left for the destructor to remove.
    m_temporary.setFileName(QString());
}

bool AtomicFile::isTemporaryOf(const QString& path, const QString& fileName)
{
    return isProgramSibling(path, fileName, temporaryMarker);
}

QString programSibling(const QString& path, const QString& marker)
{
    static const char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = path + marker;
    // 62 characters, sizeof minus the terminating NUL; six draws give 62^6 names.
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(characters[QRandomGenerator::global()->bounded(int(sizeof characters - 1))]);
    return name;
}

bool isProgramSibling(const QString& path, const QString& fileName, const QString& marker)
{
    static const QRegularExpression suffix(QStringLiteral("^[A-Za-z0-9]{6}$"));
    const QString prefix = QFileInfo(path).fileName() + marker;
    // Matches only the file name part of path plus the marker, followed by exactly six letters or
    // digits, as programSibling makes.
    return fileName.startsWith(prefix) && suffix.match(QStringView(fileName).sliced(prefix.size())).hasMatch();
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
        // Zero or −1 written ends the loop; a partial write continues from where it stopped.
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

bool syncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    // close may change errno, so fsync's error is restored for the caller.
    const int error = errno;
    ::close(handle);
    errno = error;
    return synced;
}
