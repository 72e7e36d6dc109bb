#pragma once

#include <QString>
#include <optional>

// What tells one version of a file from another without reading it: an atomic save always
// leaves a new file behind the name, so its identity changes along with its time and size.
struct FileIdentity {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    static std::optional<FileIdentity> ofPath(const QString& path);
    static std::optional<FileIdentity> ofHandle(int handle);

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
