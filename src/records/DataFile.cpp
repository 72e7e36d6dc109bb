#include "DataFile.h"

#include "AppError.h"
#include "XmlDataFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

constexpr int lockWaitMs = 10000;
// A lock file that names no holder, left by a copy killed while creating it, is taken as
// abandoned once this old. A live holder's lock is never taken: the holder keeps it locked.
constexpr int abandonedLockMs = 3000;
// The coarsest step of a file's modification time among the file systems the data may live on
// (FAT). A file written within one step after we took its identity may still show that identity.
constexpr qint64 timestampResolutionMs = 2000;

// Why the lock beside the data file cannot be created, in the system's words: QLockFile keeps
// only the kind of its error.
QString lockFailureReason(const QString& lockPath)
{
    QFile probe(lockPath);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return probe.errorString();
    const bool written = writeWhole(probe, QByteArray(256, '\n'));
    const QString reason = probe.errorString();
    probe.close();
    probe.remove();
    return written ? QStringLiteral("não foi possível criar a trava %1.").arg(lockPath) : reason;
}

void lock(QLockFile& lock, const QString& path)
{
    lock.setStaleLockTime(abandonedLockMs);
    if (lock.tryLock(lockWaitMs))
        return;
    const QString reason = lock.error() == QLockFile::LockFailedError
                               ? QStringLiteral("ele está em uso por outra cópia do programa. Tente de novo.")
                               : lockFailureReason(path + QStringLiteral(".lock"));
    throw AppError(QStringLiteral("Não foi possível gravar o arquivo de dados %1: %2").arg(path, reason));
}

// Removes the temporary files (<data file>.XXXXXX) of saves that a kill or a power cut stopped
// before their rename. Only called under the data file's lock, when no other save of it runs.
void removeAbandonedSaves(const QString& path)
{
    static const QRegularExpression temporarySuffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QFileInfo data(path);
    const QDir folder = data.absoluteDir();
    const QString prefix = data.fileName();
    for (const QString& name : folder.entryList({prefix + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (temporarySuffix.match(QStringView(name).mid(prefix.size())).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

// Finds a row of the base by all its values, first in file order, each base row at most once.
class RowMatcher {
public:
    explicit RowMatcher(QList<DataFile::StoredRow>& rows) : m_rows(rows), m_taken(rows.size(), false)
    {
        m_byHash.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            DataFile::StoredRow& row = rows[i];
            if (row.hash == 0)
                row.hash = hashRow(row.values);
            m_byHash[row.hash].append(i);
        }
    }

    qsizetype take(const RowValues& values)
    {
        for (qsizetype i : m_byHash.value(hashRow(values))) {
            if (!m_taken[i] && m_rows[i].values == values) {
                m_taken[i] = true;
                return i;
            }
        }
        return -1;
    }

private:
    const QList<DataFile::StoredRow>& m_rows;
    QHash<size_t, QList<qsizetype>> m_byHash;
    std::vector<bool> m_taken;
};

DataFile::PreparedSave::PreparedSave(const QString& path)
    : m_lock(path + QStringLiteral(".lock")), m_file(path, QStringLiteral("o arquivo de dados"))
{
}

DataFile::DataFile(const RecordSchema& schema) : m_schema(schema) {}

void DataFile::setPath(const QString& path)
{
    if (path != m_path)
        m_snapshot.reset();
    m_path = path;
}

QList<RowValues> DataFile::read()
{
    const qint64 takenMs = QDateTime::currentMSecsSinceEpoch();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível abrir o arquivo de dados %1: %2").arg(m_path, file.errorString()));
    const std::optional<FileIdentity> identity = FileIdentity::ofHandle(file.handle());
    const QByteArray bytes = file.readAll();
    const QList<RowValues> rows = XmlDataFile::parse(bytes, m_schema, m_path);
    m_snapshot.reset();
    if (identity) {
        Snapshot snapshot{*identity, {}, takenMs, bytes};
        snapshot.rows.reserve(rows.size());
        for (const RowValues& row : rows)
            snapshot.rows.append(StoredRow{row, {}});
        m_snapshot = std::move(snapshot);
    }
    return rows;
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
    return file.open(QIODevice::ReadOnly) && file.readAll() == snapshot.bytes;
}

QList<DataFile::StoredRow> DataFile::readBase()
{
    if (m_snapshot && isUnchangedSince(*m_snapshot))
        return m_snapshot->rows;
    read();
    return m_snapshot ? m_snapshot->rows : QList<StoredRow>();
}

void DataFile::save(const PendingChanges& changes)
{
    commit(*prepareSave(changes));
}

std::unique_ptr<DataFile::PreparedSave> DataFile::prepareSave(const PendingChanges& changes)
{
    auto save = std::make_unique<PreparedSave>(m_path);
    lock(save->m_lock, m_path);
    removeAbandonedSaves(m_path);
    save->m_rows = applied(readBase(), changes);
    save->m_bytes = serialize(save->m_rows);
    save->m_file.write(save->m_bytes);
    return save;
}

void DataFile::commit(PreparedSave& save)
{
    save.m_file.commit();
    const qint64 takenMs = QDateTime::currentMSecsSinceEpoch();
    const std::optional<FileIdentity> identity = FileIdentity::ofPath(m_path);
    if (identity)
        m_snapshot = Snapshot{*identity, std::move(save.m_rows), takenMs, save.m_bytes};
    else
        m_snapshot.reset();
}

QList<DataFile::StoredRow> DataFile::applied(QList<StoredRow> base, const PendingChanges& changes)
{
    RowMatcher matcher(base);
    std::vector<bool> removed(base.size(), false);
    for (const RowValues& values : changes.deleted) {
        const qsizetype at = matcher.take(values);
        if (at >= 0)
            removed[at] = true;
    }
    QList<StoredRow> added;
    for (const auto& [saved, current] : changes.changed) {
        const qsizetype at = matcher.take(saved);
        // A row that another copy of the program changed or removed meanwhile is not found;
        // what the user typed is kept as a row of its own rather than dropped.
        if (at >= 0)
            base[at] = StoredRow{current, {}};
        else
            added.append(StoredRow{current, {}});
    }
    for (const RowValues& values : changes.inserted)
        added.append(StoredRow{values, {}});

    QList<StoredRow> rows;
    rows.reserve(base.size() + added.size());
    for (qsizetype i = 0; i < base.size(); ++i) {
        if (!removed[i])
            rows.append(std::move(base[i]));
    }
    rows.append(std::move(added));
    return rows;
}

QByteArray DataFile::serialize(QList<StoredRow>& rows) const
{
    XmlDataFile::RowWriter writer(m_schema);
    QByteArray bytes = XmlDataFile::header(m_schema);
    qsizetype size = bytes.size() + XmlDataFile::footer().size();
    for (StoredRow& row : rows) {
        if (row.xml.isEmpty())
            row.xml = writer.write(row.values);
        if (writer.hasError())
            throw AppError(QStringLiteral("Não foi possível gravar o arquivo de dados %1: um texto não pôde ser "
                                          "escrito em XML.")
                               .arg(m_path));
        size += row.xml.size();
    }
    bytes.reserve(size);
    for (const StoredRow& row : std::as_const(rows))
        bytes += row.xml;
    bytes += XmlDataFile::footer();
    return bytes;
}
