#pragma once

#include "records/FileIdentity.h"
#include "records/RecordSchema.h"
#include "records/RowValues.h"
#include "records/SaveLock.h"
#include "shared/AtomicFile.h"

#include <memory>
#include <optional>
#include <utility>

namespace DataFileFormat {
class RowWriter;
}

// What a table changed since it was opened or last saved. Changed and deleted rows carry the
// values they had in the data file, whose line the save finds there.
struct PendingChanges {
    QList<RowValues> deleted;
    QList<std::pair<RowValues, RowValues>> changed; // values in the file, new values
    QList<RowValues> inserted;

    bool isEmpty() const { return deleted.isEmpty() && changed.isEmpty() && inserted.isEmpty(); }
};

// A table's XML data file. A save takes the file as it is on disk as its base, applies the
// changes and replaces the file atomically, all under a lock beside the file, so two copies of
// the program never drop each other's rows.
class DataFile {
    struct StoredRow {
        RowValues values;
        QByteArray xml; // the row's line in the file; empty until known
    };

public:
    // A save written beside the data file and holding its lock, waiting to replace it; dropped
    // uncommitted, it leaves the data file as it was.
    class PreparedSave {
    public:
        explicit PreparedSave(const QString& path);

        // The new file, written and synced beside the data file.
        AtomicFile& file() { return m_file; }

    private:
        friend class DataFile;
        SaveLock m_lock;
        AtomicFile m_file;
        QList<StoredRow> m_rows;
        QByteArray m_bytes;
    };

    explicit DataFile(const RecordSchema& schema);

    void setPath(const QString& path);
    const QString& path() const { return m_path; }

    QList<RowValues> read();
    void save(const PendingChanges& changes);
    // A save in two steps, so that several files are replaced only once all of them are written.
    std::unique_ptr<PreparedSave> prepareSave(const PendingChanges& changes);
    void commit(PreparedSave& save);
    // The same for a save whose file was renamed into place with others (JointSave).
    void adopt(PreparedSave& save);

private:
    struct Snapshot {
        FileIdentity identity;
        QList<StoredRow> rows;
        qint64 takenMs = 0; // wall clock just before the identity was taken
        QByteArray bytes;   // the file's contents
    };
    bool isUnchangedSince(const Snapshot& snapshot) const;

    QList<StoredRow> readBase();
    QList<StoredRow> applied(QList<StoredRow> base, const PendingChanges& changes) const;
    friend class RowMatcher;
    QByteArray serialize(QList<StoredRow>& rows) const;
    void writeMissingLines(QList<StoredRow>& rows, DataFileFormat::RowWriter& writer) const;

    const RecordSchema& m_schema;
    QString m_path;
    // The file as this program last read or wrote it: a save whose file still has this identity,
    // taken more than a timestamp step after the file's modification (within one step: whose bytes
    // are still these), needs no parsing and re-serialises only the rows that changed.
    std::optional<Snapshot> m_snapshot;
    // Saves cut short by a kill or a power cut are looked for once, by the first save of a session.
    bool m_abandonedSavesRemoved = false;
};
