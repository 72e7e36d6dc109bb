#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file replaced all at once: the bytes go to a temporary file beside `path`, synced to the
// disk, which is renamed into place only on commit(), so that a crash, a full disk or a removed
// device never leaves a half-written file under `path`: it holds the old bytes or the new.
// Destroyed uncommitted, it removes its temporary file and leaves `path` as it was.
//
// The temporary file is named "<file name>.ruzoda-tmp-" and six letters or digits: a name no user
// gives a file, so that the leftovers of a save cut short can be told from the user's own copies.
class AtomicFile {
public:
    // `kind` names the file in the error text, e.g. "o arquivo de dados".
    AtomicFile(const QString& path, const QString& kind);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(const QByteArray& bytes);
    void commit();

    const QString& path() const { return m_path; }
    // The written temporary file, until commit() renames it.
    QString temporaryPath() const { return m_temporary.fileName(); }

    // Whether `fileName` (in the folder of `path`) is a temporary file this program makes for it.
    static bool isTemporaryOf(const QString& path, const QString& fileName);

private:
    [[noreturn]] void fail(const QString& reason) const;
    void openTemporary();

    QString m_path;
    QString m_kind;
    QFile m_temporary;
};

// A name for a file beside `path` that only this program makes: `path`, `marker` (".ruzoda-…-")
// and six random letters or digits; and whether `fileName` is such a name.
QString programSibling(const QString& path, const QString& marker);
bool isProgramSibling(const QString& path, const QString& fileName, const QString& marker);

void writeFileAtomically(const QString& path, const QByteArray& bytes, const QString& kind);

// Writes all of `bytes` to an unbuffered file. A write cut short is retried, so that a refusal
// (full disk, size limit) leaves the system's reason in the file's errorString().
bool writeWhole(QFileDevice& file, const QByteArray& bytes);

// Makes the entries of `folder` (files created, renamed or removed) durable; false, with errno
// set, when the system refused.
bool syncFolder(const QString& folder);
