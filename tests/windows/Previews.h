/*
 * Collects the report previews on the screen by walking Qt's top-level widgets and keeping those
 * that are ReportPreview windows and visible.
 */
#pragma once

#include "report/preview/ReportPreview.h"

#include <QApplication>

// The report previews on the screen.
inline QList<ReportPreview*> previews()
{
    QList<ReportPreview*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<ReportPreview*>(window); preview && preview->isVisible())
            found.append(preview);
    }
    return found;
}
