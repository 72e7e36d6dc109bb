#include "records/JointSave.h"

#include "records/SaveLock.h"
#include "shared/AtomicFile.h"
#include "shared/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString backupMarker = QStringLiteral(".ruzoda-old-");
const QString recordSuffix = QStringLiteral(".ruzoda-batch");
const QByteArray recordHeader = "ruzoda-batch 1";

// One file of a joint replacement, by its names in the data folder.
struct Entry {
    QString target;
    QString backup; // empty when there was no data file yet
    QString temporary;
};

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString fileName(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

// A copy for a file system without hard links, synced like the new files.
bool copySynced(const QString& path, const QString& copy)
{
    if (!QFile::copy(path, copy))
        return false;
    QFile file(copy);
    return file.open(QIODevice::ReadWrite) && ::fdatasync(file.handle()) == 0;
}

// A second name for the data file at `path`; empty when there is none yet.
QString keepOld(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString backup = programSibling(path, backupMarker);
        if (::link(encoded(path), encoded(backup)) == 0)
            return backup;
        if (errno == EEXIST)
            continue;
        if (copySynced(path, backup))
            return backup;
        QFile::remove(backup);
        break;
    }
    throw AppError(QStringLiteral("Não foi possível guardar a versão anterior do arquivo de dados %1.").arg(path));
}

QByteArray recordBytes(const QList<Entry>& entries)
{
    QByteArray bytes = recordHeader + '\n';
    for (const Entry& entry : entries)
        bytes += (entry.target + u'\t' + entry.backup + u'\t' + entry.temporary).toUtf8() + '\n';
    return bytes;
}

std::optional<QList<Entry>> parseRecord(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.takeFirst() != recordHeader)
        return std::nullopt;
    QList<Entry> entries;
    for (const QByteArray& line : std::as_const(lines)) {
        if (line.isEmpty())
            continue;
        const QStringList names = QString::fromUtf8(line).split(u'\t');
        // Names only: a record never sends the program outside its data folder.
        if (names.size() != 3 || names[0].isEmpty() || names[2].isEmpty()
            || std::any_of(names.cbegin(), names.cend(),
                           [](const QString& n) { return n.contains(u'/') || n == u".."; }))
            return std::nullopt;
        entries.append(Entry{names[0], names[1], names[2]});
    }
    return entries;
}

QString targetNames(const QList<Entry>& entries)
{
    QStringList names;
    for (const Entry& entry : entries)
        names.append(entry.target);
    return names.join(QStringLiteral(", "));
}

// Whether the data file still is what its backup holds: the same file under two names, or, where
// the backup had to be a copy, the same bytes.
bool isUnreplaced(const QByteArray& backup, const QByteArray& target)
{
    struct stat first {};
    struct stat second {};
    if (::stat(backup.constData(), &first) != 0 || ::stat(target.constData(), &second) != 0)
        return false;
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino)
        return true;
    QFile one(QFile::decodeName(backup));
    QFile other(QFile::decodeName(target));
    return first.st_size == second.st_size && one.open(QIODevice::ReadOnly) && other.open(QIODevice::ReadOnly)
           && one.readAll() == other.readAll();
}

// Puts every file back as it was before the replacement, whichever renames were done; each step
// can be taken again after it was cut short. True when all of it reached the disk.
bool undo(const QDir& folder, const QList<Entry>& entries)
{
    bool undone = true;
    for (const Entry& entry : entries) {
        const QByteArray target = encoded(folder.filePath(entry.target));
        if (!entry.backup.isEmpty()) {
            const QByteArray backup = encoded(folder.filePath(entry.backup));
            // A backup gone was put back by an earlier undo that was cut short; one that is still
            // the data file's other name was never replaced.
            if (isUnreplaced(backup, target)) {
                if (::unlink(backup.constData()) != 0)
                    undone = false;
            } else if (::access(backup.constData(), F_OK) == 0
                       && std::rename(backup.constData(), target.constData()) != 0) {
                undone = false;
            }
        } else if (::unlink(target.constData()) != 0 && errno != ENOENT) {
            undone = false;
        }
        if (::unlink(encoded(folder.filePath(entry.temporary)).constData()) != 0 && errno != ENOENT)
            undone = false;
    }
    return undone && syncFolder(folder.path());
}

// The records of replacements waiting to be undone in `folder`.
QStringList recordsIn(const QDir& folder)
{
    return folder.entryList({QStringLiteral("*") + recordSuffix}, QDir::Files | QDir::Hidden);
}

bool removeRecord(const QString& record)
{
    return (::unlink(encoded(record).constData()) == 0 || errno == ENOENT)
           && syncFolder(QFileInfo(record).absolutePath());
}

void removeBackups(const QDir& folder, const QList<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (!entry.backup.isEmpty())
            QFile::remove(folder.filePath(entry.backup));
    }
}

QList<Entry> keepOldFiles(const QList<AtomicFile*>& files, const QDir& folder)
{
    QList<Entry> entries;
    try {
        for (const AtomicFile* file : files) {
            if (QFileInfo(file->path()).absoluteDir() != folder)
                throw AppError(QStringLiteral("Os arquivos de dados de uma gravação estão em pastas diferentes."));
            entries.append(
                Entry{fileName(file->path()), fileName(keepOld(file->path())), fileName(file->temporaryPath())});
        }
    } catch (const AppError&) {
        removeBackups(folder, entries);
        throw;
    }
    return entries;
}

[[noreturn]] void failAndUndo(const AppError& error, const QDir& folder, const QList<Entry>& entries,
                              const QString& record)
{
    if (undo(folder, entries) && removeRecord(record))
        throw AppError(withFollowingLine(
            error.text(),
            QStringLiteral("A última gravação foi interrompida e foi desfeita: %1.").arg(targetNames(entries))));
    throw InterruptedSave(withFollowingLine(
        error.text(),
        QStringLiteral("A última gravação foi interrompida e será desfeita quando o programa for aberto de "
                       "novo: %1.")
            .arg(targetNames(entries))));
}

} // namespace

namespace JointSave {

void removeAbandonedBackups(const QString& path)
{
    const QFileInfo data(path);
    const QDir folder = data.absoluteDir();
    if (!recordsIn(folder).isEmpty())
        return;
    for (const QString& name :
         folder.entryList({data.fileName() + backupMarker + QStringLiteral("*")}, QDir::Files | QDir::Hidden)) {
        if (isProgramSibling(path, name, backupMarker))
            QFile::remove(folder.filePath(name));
    }
}

void replace(const QList<AtomicFile*>& files)
{
    const QDir folder = QFileInfo(files.first()->path()).absoluteDir();
    const QList<Entry> entries = keepOldFiles(files, folder);
    const QString record = folder.filePath(entries.first().target + recordSuffix);
    // The old names and the record reach the disk before any rename, and the renames before the
    // record's removal: a power cut leaves either no record and the old files, or a record that
    // can undo whatever renames had reached the disk.
    try {
        writeFileAtomically(record, recordBytes(entries), QStringLiteral("o registro da gravação"));
        if (!syncFolder(folder.path()))
            throw AppError(QStringLiteral("Não foi possível gravar a pasta de dados %1.").arg(folder.path()));
    } catch (const AppError& error) {
        if (!QFileInfo::exists(record)) {
            removeBackups(folder, entries);
            throw;
        }
        failAndUndo(error, folder, entries, record);
    }
    try {
        for (AtomicFile* file : files)
            file->commit();
        if (!syncFolder(folder.path()) || !removeRecord(record))
            throw AppError(QStringLiteral("Não foi possível concluir a gravação em %1.").arg(folder.path()));
    } catch (const AppError& error) {
        failAndUndo(error, folder, entries, record);
    }
    removeBackups(folder, entries);
}

// A record cut short as it was written never took effect: its temporary file goes, once no copy
// of the program is saving that record's files.
void removeUnwrittenRecords(const QDir& folder)
{
    const QString marker = recordSuffix + QStringLiteral(".ruzoda-tmp-");
    for (const QString& name :
         folder.entryList({QStringLiteral("*") + marker + QStringLiteral("*")}, QDir::Files | QDir::Hidden)) {
        const QString record = folder.filePath(name.left(name.indexOf(marker) + recordSuffix.size()));
        if (!AtomicFile::isTemporaryOf(record, name))
            continue;
        const SaveLock lock(record.chopped(recordSuffix.size()));
        QFile::remove(folder.filePath(name));
    }
}

QString recover(const QString& folderPath)
{
    const QDir folder(folderPath);
    removeUnwrittenRecords(folder);
    QStringList undone;
    for (const QString& name : recordsIn(folder)) {
        const QString record = folder.filePath(name);
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly))
            continue; // undone meanwhile by another copy
        const std::optional<QList<Entry>> entries = parseRecord(file.readAll());
        if (!entries)
            throw AppError(QStringLiteral("O registro de gravação %1 está danificado.").arg(record));
        std::vector<std::unique_ptr<SaveLock>> locks;
        for (const Entry& entry : *entries)
            locks.push_back(std::make_unique<SaveLock>(folder.filePath(entry.target)));
        if (!QFileInfo::exists(record))
            continue; // a copy still running finished its replacement while we waited
        if (!undo(folder, *entries) || !removeRecord(record))
            throw AppError(QStringLiteral("A última gravação foi interrompida e não pôde ser desfeita: %1.")
                               .arg(targetNames(*entries)));
        removeBackups(folder, *entries);
        undone.append(targetNames(*entries));
    }
    return undone.isEmpty() ? QString()
                            : QStringLiteral("A última gravação foi interrompida e foi desfeita: %1.")
                                  .arg(undone.join(QStringLiteral("; ")));
}

} // namespace JointSave
