#pragma once

#include <QString>

enum class FieldKind { Text, Float, Date, AutoNumber };

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0; // characters, for text fields
    QString label;
    QString displayFormat;
    QString editMask;

    // What a grid column shows as its title.
    QString title() const { return label.isEmpty() ? name : label; }
};
