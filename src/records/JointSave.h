#pragma once

#include "shared/AppError.h"

#include <QList>
#include <QString>

class AtomicFile;

// Several data files replaced as one, as a database commits: after an error, a kill or a power
// cut at any moment, the files are all as they were before, or all new.
//
// Each new file is written and synced beside its data file first (AtomicFile). Then every data
// file gets a second name, a hard link "<file>.ruzoda-old-XXXXXX" (a copy where the file system
// has no links), and a record "<first file>.ruzoda-batch" names the files, their old names and
// the new ones; only then are the new files renamed into place, one by one, and the record and
// the old names removed. An interrupted replacement is undone, never completed: its old names
// give every file back, whichever renames had been done, and the program's tables, which the
// failed operation put back as they were, then agree with the files. A rename that fails is
// undone at once; a kill or a power cut is undone at the next start, before the tables open.
// Whoever undoes holds the locks of all the files it touches.
namespace JointSave {

// Renames each file's written temporary file into place, all or none. On failure the files are
// as they were and the error says so; when even that could not be done, the error says that the
// next start will do it (InterruptedSave).
void replace(const QList<AtomicFile*>& files);

// Removes the old names of the data file at `path` that a replacement cut short before its record
// was written left behind; none while any record waits to be undone. Only under the file's lock.
void removeAbandonedBackups(const QString& path);

// Undoes every replacement in `folder` that was interrupted: what the user is told, or an empty
// text when there was none.
QString recover(const QString& folder);

} // namespace JointSave

// A joint save that failed and could not be undone at once: the files are left for the next
// start to put back, and the data is not yet as it was.
class InterruptedSave : public AppError {
public:
    using AppError::AppError;
};
