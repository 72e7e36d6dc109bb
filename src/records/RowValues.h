#pragma once

#include <QList>
#include <QVariant>

// One row's values in field order. A field without a value holds an invalid QVariant; texts are
// QString, floats double, dates QDate, auto-numbers int.
using RowValues = QList<QVariant>;
