#pragma once

#include "shared/Desktop.h"

#include <QFileDialog>

// Shows Qt's own open or save dialog as `settings` describe it. True when a file was chosen, which
// is then in settings.fileName (and its filter in settings.selectedFilter); false when cancelled.
bool runFileDialog(FileDialogSettings& settings, QFileDialog::AcceptMode mode);
// Qt's own dialog choosing a folder, titled and started where `settings` say. True when one was
// chosen, which is then in settings.fileName.
bool runFolderDialog(FileDialogSettings& settings);
