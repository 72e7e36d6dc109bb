#include "records/DataFile.h"

#include "records/DataFileFormat.h"
#include "records/JointSave.h"
#include "shared/AppError.h"
#include "shared/SystemReasons.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstring>

namespace {

// The coarsest step of a file's modification time among the file systems the data may live on
// (FAT). A file written within one step after we took its identity may still show that identity.
constexpr qint64 timestampResolutionMs = 2000;

// Removes the temporary files of saves that a kill or a power cut stopped before their rename:
// only files this program names so, never a user's own copy beside the data file. Only called
// under the data file's lock, when no other save of it runs.
void removeAbandonedSaves(const QString& path)
{
    const QFileInfo data(path);
    const QDir folder = data.absoluteDir();
    for (const QString& name : folder.entryList({data.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (AtomicFile::isTemporaryOf(path, name))
            QFile::remove(folder.filePath(name));
    }
    JointSave::removeAbandonedBackups(path);
}

} // namespace

// Finds a row of the base by its line, first in file order, each base row at most once. Rows
// with the same line are the same in the file, whichever of them is taken. A few rows are found by
// scanning; for many, an index pays for itself.
class RowMatcher {
public:
    RowMatcher(const QList<DataFile::StoredRow>& rows, qsizetype lookups) : m_rows(rows), m_taken(rows.size(), false)
    {
        if (lookups <= scanLimit)
            return;
        m_byHash.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            m_byHash.emplace_back(qHash(rows[i].xml), i);
        std::sort(m_byHash.begin(), m_byHash.end());
    }

    qsizetype take(const QByteArray& line)
    {
        if (m_byHash.empty()) {
            for (qsizetype i = 0; i < m_rows.size(); ++i) {
                if (takes(i, line))
                    return i;
            }
            return -1;
        }
        const size_t hash = qHash(line);
        auto candidate = std::lower_bound(m_byHash.cbegin(), m_byHash.cend(), std::pair(hash, qsizetype(0)));
        for (; candidate != m_byHash.cend() && candidate->first == hash; ++candidate) {
            if (takes(candidate->second, line))
                return candidate->second;
        }
        return -1;
    }

private:
    static constexpr qsizetype scanLimit = 32;

    bool takes(qsizetype i, const QByteArray& line)
    {
        if (m_taken[i] || m_rows[i].xml != line)
            return false;
        m_taken[i] = true;
        return true;
    }

    const QList<DataFile::StoredRow>& m_rows;
    std::vector<std::pair<size_t, qsizetype>> m_byHash; // sorted: by hash, then file order
    std::vector<bool> m_taken;
};

DataFile::PreparedSave::PreparedSave(const QString& path)
    : m_lock(path), m_file(path, QStringLiteral("o arquivo de dados"))
{
}

DataFile::DataFile(const RecordSchema& schema) : m_schema(schema) {}

void DataFile::setPath(const QString& path)
{
    if (path != m_path) {
        m_snapshot.reset();
        m_abandonedSavesRemoved = false;
    }
    m_path = path;
}

QList<RowValues> DataFile::read()
{
    const qint64 takenMs = QDateTime::currentMSecsSinceEpoch();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível abrir o arquivo de dados %1: %2")
                           .arg(m_path, systemReason(file.errorString())));
    const std::optional<FileIdentity> identity = FileIdentity::ofHandle(file.handle());
    const QByteArray bytes = file.readAll();
    const QList<DataFileFormat::Row> rows = DataFileFormat::parse(bytes, m_schema, m_path);
    QList<RowValues> values;
    values.reserve(rows.size());
    for (const DataFileFormat::Row& row : rows)
        values.append(row.values);
    m_snapshot.reset();
    if (identity) {
        Snapshot snapshot{*identity, {}, takenMs, bytes};
        snapshot.rows.reserve(rows.size());
        for (const DataFileFormat::Row& row : rows)
            snapshot.rows.append(StoredRow{row.values, row.line});
        m_snapshot = std::move(snapshot);
    }
    return values;
}

bool DataFile::isUnchangedSince(const Snapshot& snapshot) const
{
    if (FileIdentity::ofPath(m_path) != snapshot.identity)
        return false;
    const qint64 modifiedMs = snapshot.identity.modifiedNs / 1000000;
    if (snapshot.takenMs - modifiedMs > timestampResolutionMs)
        return true;
    // Taken within a timestamp step of the file's modification, the identity cannot tell another
    // copy's save from the file as we know it; its bytes can, at the cost of reading them.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() != snapshot.bytes.size())
        return false;
    char part[65536];
    for (qint64 at = 0; at < snapshot.bytes.size();) {
        const qint64 read = file.read(part, sizeof part);
        if (read <= 0 || at + read > snapshot.bytes.size()
            || std::memcmp(part, snapshot.bytes.constData() + at, read) != 0)
            return false;
        at += read;
    }
    return true;
}

// The save takes the snapshot's rows over; the commit leaves the new ones in their place, and a
// save that fails leaves none, so that the next one reads the file.
QList<DataFile::StoredRow> DataFile::readBase()
{
    if (!m_snapshot || !isUnchangedSince(*m_snapshot))
        read();
    QList<StoredRow> rows = m_snapshot ? std::move(m_snapshot->rows) : QList<StoredRow>();
    m_snapshot.reset();
    return rows;
}

void DataFile::save(const PendingChanges& changes)
{
    commit(*prepareSave(changes));
}

std::unique_ptr<DataFile::PreparedSave> DataFile::prepareSave(const PendingChanges& changes)
{
    auto save = std::make_unique<PreparedSave>(m_path);
    if (!m_abandonedSavesRemoved) {
        removeAbandonedSaves(m_path);
        m_abandonedSavesRemoved = true;
    }
    save->m_rows = applied(readBase(), changes);
    save->m_bytes = serialize(save->m_rows);
    save->m_file.write(save->m_bytes);
    return save;
}

void DataFile::commit(PreparedSave& save)
{
    save.m_file.commit();
    adopt(save);
}

void DataFile::adopt(PreparedSave& save)
{
    const qint64 takenMs = QDateTime::currentMSecsSinceEpoch();
    const std::optional<FileIdentity> identity = FileIdentity::ofPath(m_path);
    if (identity)
        m_snapshot = Snapshot{*identity, std::move(save.m_rows), takenMs, save.m_bytes};
    else
        m_snapshot.reset();
}

QList<DataFile::StoredRow> DataFile::applied(QList<StoredRow> base, const PendingChanges& changes) const
{
    DataFileFormat::RowWriter writer(m_schema);
    writeMissingLines(base, writer);
    RowMatcher matcher(base, changes.deleted.size() + changes.changed.size());
    std::vector<bool> removed(base.size(), false);
    for (const RowValues& values : changes.deleted) {
        const qsizetype at = matcher.take(writer.write(values));
        if (at >= 0)
            removed[at] = true;
    }
    QList<StoredRow> added;
    for (const auto& [saved, current] : changes.changed) {
        const qsizetype at = matcher.take(writer.write(saved));
        // A row that another copy of the program changed or removed meanwhile is not found;
        // what the user typed is kept as a row of its own rather than dropped.
        if (at >= 0)
            base[at] = StoredRow{current, {}};
        else
            added.append(StoredRow{current, {}});
    }
    for (const RowValues& values : changes.inserted)
        added.append(StoredRow{values, {}});

    qsizetype kept = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        if (!removed[i] && kept++ != i)
            base[kept - 1] = std::move(base[i]);
    }
    base.resize(kept);
    base.append(std::move(added));
    return base;
}

QByteArray DataFile::serialize(QList<StoredRow>& rows) const
{
    DataFileFormat::RowWriter writer(m_schema);
    writeMissingLines(rows, writer);
    QByteArray bytes = DataFileFormat::header(m_schema);
    qsizetype size = bytes.size() + DataFileFormat::footer().size();
    for (const StoredRow& row : std::as_const(rows))
        size += row.xml.size();
    qsizetype at = bytes.size();
    bytes.resize(size);
    for (const StoredRow& row : std::as_const(rows)) {
        std::memcpy(bytes.data() + at, row.xml.constData(), row.xml.size());
        at += row.xml.size();
    }
    const QByteArray footer = DataFileFormat::footer();
    std::memcpy(bytes.data() + at, footer.constData(), footer.size());
    return bytes;
}

// The lines of the rows that have none yet: rows changed or added, and rows the file held
// otherwise than RowWriter writes them.
void DataFile::writeMissingLines(QList<StoredRow>& rows, DataFileFormat::RowWriter& writer) const
{
    for (StoredRow& row : rows) {
        if (!row.xml.isEmpty())
            continue;
        row.xml = writer.write(row.values);
        if (writer.hasError())
            throw AppError(QStringLiteral("Não foi possível gravar o arquivo de dados %1: um texto não pôde ser "
                                          "escrito em XML.")
                               .arg(m_path));
    }
}
