/*
 * Small helpers for placing bound fields. readOnly and withCapitals change the edit they are given
 * and return it, so they can wrap makeBoundEdit in one expression.
 */
#include "windows/controls/FieldLayout.h"

#include "windows/controls/DataEdit.h"
#include "windows/controls/UpperCase.h"

#include <QLabel>

DataEdit* makeBoundEdit(DataSource& source, Desktop& desktop, QWidget* page, const char* name, QStringView field)
{
    auto* edit = new DataEdit(source, desktop, field.toString(), page);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

DataEdit* readOnly(DataEdit* edit)
{
    edit->setReadOnly(true);
    return edit;
}

DataEdit* withCapitals(DataEdit* edit)
{
    makeUpperCase(edit);
    return edit;
}

void placeField(QWidget* page, const QString& caption, QWidget* control, QRect where, int captionWidth, bool mustFill)
{
    auto* label = new QLabel(caption, page);
    // The caption's access key focuses the control.
    label->setBuddy(control);
    if (mustFill)
        label->setStyleSheet(QStringLiteral("color: red;"));
    // With `where` at (10, 20), 300 × 22, and captionWidth 100, the label spans x 10–104 and the
    // control starts at x 110, 200 wide; this leaves a 6 px gap.
    label->setGeometry(where.left(), where.top(), captionWidth - 6, where.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    control->setGeometry(where.left() + captionWidth, where.top(), where.width() - captionWidth, where.height());
}
