#pragma once

#include "records/RecordSchema.h"

#include <QList>
#include <QVariantMap>

// Data files for tests, rows given by field name.
void writeDataFile(const QString& path, const RecordSchema& schema, const QList<QVariantMap>& rows);
QList<QVariantMap> readDataFile(const QString& path, const RecordSchema& schema);
QByteArray fileBytes(const QString& path);
