#pragma once

#include <QRect>
#include <QString>

class DataEdit;
class DataSource;
class Desktop;
class QWidget;

// The pieces the data-entry windows lay their bound fields out with.

// A bound edit named `name` on `page`, showing `field`.
DataEdit* makeBoundEdit(DataSource& source, Desktop& desktop, QWidget* page, const char* name, QStringView field);
DataEdit* readOnly(DataEdit* edit);
// Letters typed become capitals.
DataEdit* withCapitals(DataEdit* edit);

// A field's caption in `where`, right-aligned in `captionWidth`, its control in the rest; the
// fields the supplier must fill in have red captions.
void placeField(QWidget* page, const QString& caption, QWidget* control, QRect where, int captionWidth,
                bool mustFill = false);
