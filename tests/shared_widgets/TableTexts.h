#pragma once

#include <QAbstractItemModel>
#include <QStringList>

// Each row of a table as a test reads it: its cells' texts joined by "|".
inline QStringList rowTexts(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.index(row, column).data().toString());
        rows.append(cells.join(u'|'));
    }
    return rows;
}
