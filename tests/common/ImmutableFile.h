#pragma once

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Sets or clears a file's immutable attribute, which makes every rename onto it fail (as a device
// gone does); false where the file system or the user's rights do not allow it.
inline bool setImmutable(const QString& path, bool immutable)
{
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(handle, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(handle);
    return done;
}

// The file immutable while it lives.
class ImmutableFile {
public:
    explicit ImmutableFile(QString path) : m_path(std::move(path)), m_set(setImmutable(m_path, true)) {}
    ~ImmutableFile()
    {
        if (m_set)
            setImmutable(m_path, false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool isSet() const { return m_set; }

private:
    QString m_path;
    bool m_set;
};
