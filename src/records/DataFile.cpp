#include "DataFile.h"

#include "AppError.h"
#include "XmlDataFile.h"

#include <QFile>
#include <QHash>

namespace {

constexpr int lockWaitMs = 10000;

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
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível abrir o arquivo de dados %1: %2").arg(m_path, file.errorString()));
    const std::optional<FileIdentity> identity = FileIdentity::ofHandle(file.handle());
    const QList<RowValues> rows = XmlDataFile::parse(file.readAll(), m_schema, m_path);
    m_snapshot.reset();
    if (identity) {
        Snapshot snapshot{*identity, {}};
        snapshot.rows.reserve(rows.size());
        for (const RowValues& row : rows)
            snapshot.rows.append(StoredRow{row, {}});
        m_snapshot = std::move(snapshot);
    }
    return rows;
}

QList<DataFile::StoredRow> DataFile::readBase()
{
    if (m_snapshot && FileIdentity::ofPath(m_path) == m_snapshot->identity)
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
    if (!save->m_lock.tryLock(lockWaitMs)) {
        const QString reason = save->m_lock.error() == QLockFile::LockFailedError
                                   ? QStringLiteral("ele está em uso por outra cópia do programa. Tente de novo.")
                                   : QStringLiteral("não foi possível criar a trava %1.lock.").arg(m_path);
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo de dados %1: %2").arg(m_path, reason));
    }
    save->m_rows = applied(readBase(), changes);
    save->m_file.write(serialize(save->m_rows));
    return save;
}

void DataFile::commit(PreparedSave& save)
{
    save.m_file.commit();
    const std::optional<FileIdentity> identity = FileIdentity::ofPath(m_path);
    if (identity)
        m_snapshot = Snapshot{*identity, std::move(save.m_rows)};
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
