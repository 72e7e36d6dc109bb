#pragma once

#include "records/Schemas.h"
#include "records/Table.h"
#include "report/PreparedReport.h"

#include <QTemporaryDir>
#include <QVariantMap>

// The tender and proposal tables on their own data files, and the proposals report over them.
class ReportFixture {
public:
    ReportFixture(const QList<QVariantMap>& tenders, const QList<QVariantMap>& items);

    PreparedReport prepare();
    QString path(const QString& name) const { return m_dir.filePath(name); }

    Table tenders{Schemas::tender(), QStringLiteral("IBpregao")};
    Table items{Schemas::proposalItem(), QStringLiteral("IBProposta")};
    static const QDate printDate;

private:
    QTemporaryDir m_dir;
};

QList<QVariantMap> oneTender(const QString& number = QStringLiteral("045/2015"));
QList<QVariantMap> numberedItems(int count);
// A description as long as the field holds (255 characters) and a long brand, both of words.
QString longDescription();
QString longBrand();
QStringList pageTexts(const PreparedPage& page);
// Runs a program and returns what it printed; fails the test when it cannot run or fails.
QByteArray run(const QString& program, const QStringList& arguments, const QString& workingFolder = {});
