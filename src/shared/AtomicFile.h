#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file replaced all at once: the bytes go to a temporary file beside `path`, which is synced
// and renamed into place only on commit(), so that a crash, a full disk or a removed device
// never leaves a half-written file under `path`. Destroyed uncommitted, it leaves `path` as it was.
class AtomicFile {
public:
    // `kind` names the file in the error text, e.g. "o arquivo de dados".
    AtomicFile(const QString& path, const QString& kind);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(const QByteArray& bytes);
    void commit();

private:
    [[noreturn]] void fail(const QString& reason) const;

    QString m_kind;
    QSaveFile m_file;
};

void writeFileAtomically(const QString& path, const QByteArray& bytes, const QString& kind);

// Writes all of `bytes` to an unbuffered file. A write cut short is retried, so that a refusal
// (full disk, size limit) leaves the system's reason in the file's errorString().
bool writeWhole(QFileDevice& file, const QByteArray& bytes);
