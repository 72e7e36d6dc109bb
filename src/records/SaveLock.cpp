#include "records/SaveLock.h"

#include "shared/AppError.h"
#include "shared/SystemReasons.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int waitSetting = 10000;

} // namespace

int SaveLock::waitMs()
{
    return waitSetting;
}

void SaveLock::setWaitMs(int waitMs)
{
    waitSetting = waitMs;
}

SaveLock::SaveLock(const QString& dataPath)
    : m_dataPath(dataPath), m_lockPath(QFile::encodeName(dataPath + QStringLiteral(".lock")))
{
    const QDeadlineTimer deadline(waitMs());
    int pauseMs = 2;
    while ((m_handle = tryTake()) < 0) {
        if (deadline.hasExpired())
            fail(QStringLiteral("ele está em uso por outra cópia do programa. Tente de novo."));
        QThread::msleep(std::min<qint64>(pauseMs, deadline.remainingTime()));
        pauseMs = std::min(pauseMs * 2, 100);
    }
}

SaveLock::~SaveLock()
{
    // Removed while still held: a copy waiting on this file sees, once it has it, that the name
    // no longer leads to it, and locks the file then created under the name instead.
    ::unlink(m_lockPath.constData());
    ::close(m_handle);
}

int SaveLock::tryTake() const
{
    for (;;) {
        const int handle = ::open(m_lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (handle < 0)
            fail(systemReason(errno));
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(handle);
            if (error == EWOULDBLOCK || error == EINTR)
                return -1;
            fail(systemReason(error));
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(handle, &held) == 0 && ::stat(m_lockPath.constData(), &named) == 0 && sameFile(held, named))
            return handle;
        ::close(handle); // taken from a holder that removed it meanwhile
    }
}

void SaveLock::fail(const QString& reason) const
{
    throw AppError(QStringLiteral("Não foi possível gravar o arquivo de dados %1: %2").arg(m_dataPath, reason));
}
