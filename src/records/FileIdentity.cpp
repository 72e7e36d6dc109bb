/*
 * Builds a FileIdentity from POSIX stat data, by path or by open descriptor; either gives nothing
 * when the call fails.
 */
#include "records/FileIdentity.h"

#include <QFile>
#include <sys/stat.h>

namespace {

FileIdentity fromStat(const struct stat& info)
{
    // Time becomes one nanosecond count: tv_sec 2 with tv_nsec 5 gives 2000000005.
    return FileIdentity{qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                        quint64(info.st_dev), quint64(info.st_ino)};
}

} // namespace

std::optional<FileIdentity> FileIdentity::ofPath(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return fromStat(info);
}

std::optional<FileIdentity> FileIdentity::ofHandle(int handle)
{
    struct stat info {};
    if (::fstat(handle, &info) != 0)
        return std::nullopt;
    return fromStat(info);
}
