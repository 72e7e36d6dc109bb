#pragma once

#include "records/Schemas.h"
#include "records/Table.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

// A temporary schema folder with data files written from rows given by field name.
class TableFixture {
public:
    QString path(const RecordSchema& schema) const { return m_dir.filePath(schema.dataFileName()); }
    QString writeDataFile(const RecordSchema& schema, const QList<QVariantMap>& rows) const;
    // A table on its data file that saves after every post, as the program's tables do.
    std::unique_ptr<Table> open(const RecordSchema& schema, const QString& name = QStringLiteral("IBProposta")) const;
    QList<QVariantMap> fileRows(const RecordSchema& schema) const;
    QByteArray fileBytes(const RecordSchema& schema) const;

private:
    QTemporaryDir m_dir;
};

// Every value of one field, walking the table from its first row.
QStringList columnTexts(Table& table, const QString& field);
