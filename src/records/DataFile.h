#pragma once

#include "FileIdentity.h"
#include "RecordSchema.h"
#include "RowValues.h"

#include <optional>
#include <utility>

// What a table changed since it was opened or last saved. Changed and deleted rows carry the
// values they had in the data file, by which the save finds them there.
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
public:
    explicit DataFile(const RecordSchema& schema);

    void setPath(const QString& path);
    const QString& path() const { return m_path; }

    QList<RowValues> read();
    void save(const PendingChanges& changes);

private:
    struct StoredRow {
        RowValues values;
        QByteArray xml;  // empty until first written
        size_t hash = 0; // of the values; 0 until first needed
    };
    struct Snapshot {
        FileIdentity identity;
        QList<StoredRow> rows;
    };

    QList<StoredRow> readBase();
    static QList<StoredRow> applied(QList<StoredRow> base, const PendingChanges& changes);
    friend class RowMatcher;
    QByteArray serialize(QList<StoredRow>& rows) const;
    void write(const QByteArray& bytes) const;

    const RecordSchema& m_schema;
    QString m_path;
    // The file as this program last read or wrote it: a save whose file still has this identity
    // needs no reading and re-serialises only the rows that changed.
    std::optional<Snapshot> m_snapshot;
};
