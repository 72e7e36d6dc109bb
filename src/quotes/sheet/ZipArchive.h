#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

typedef struct zip zip_t;

// A zip container read with libzip, as hostile as a file from outside may be: every entry's
// checksum is verified, and the bytes uncompressed from all entries together are capped at
// `limit`, so that a small file that would inflate to gigabytes (a zip bomb) is refused early.
class ZipArchive {
public:
    // Refuses, naming the file, one that cannot be opened, is no zip container or is damaged.
    ZipArchive(const QString& path, qint64 limit);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const QString& path() const { return m_path; }
    // Names compare without regard to case, as the package format wants.
    bool contains(const QString& name) const;
    // Every entry's name, in the container's order.
    QStringList names() const;
    // Hands the entry's bytes to `consume` as they are uncompressed, in pieces.
    void read(const QString& name, const std::function<void(QByteArrayView)>& consume);
    // Refuses the file as damaged, naming it.
    [[noreturn]] void failDamaged() const;

private:
    QString m_path;
    zip_t* m_zip = nullptr;
    qint64 m_limit;
    qint64 m_uncompressed = 0;
};
