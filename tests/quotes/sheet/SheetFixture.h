#pragma once

#include "TableFixture.h"
#include "records/Schemas.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

// Items of tender 017/2024 on their data file, and sheets written beside them.
class SheetFixture : public TableFixture {
public:
    SheetFixture();

    QString sheetPath(const QString& name) const { return m_dir.filePath(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // A zip container holding `parts` (name, bytes), each deflated.
    QString writeZip(const QString& name, const QList<std::pair<QString, QByteArray>>& parts) const;
    // A workbook as a spreadsheet program saves one: `rows` is the <sheetData> content, `styles`
    // the styles part (none when empty).
    QString writeWorkbook(const QString& name, const QString& rows, const QStringList& sharedStrings = {},
                          const QByteArray& styles = {}) const;
    // The same with the first sheet's part as it stands.
    QString writeWorkbookWithSheet(const QString& name, const QByteArray& sheet, const QStringList& sharedStrings = {},
                                   const QByteArray& styles = {}) const;
    QByteArray sheetBytes(const QString& name) const;

    std::unique_ptr<Table> items;

private:
    QTemporaryDir m_dir;
};

QList<QVariantMap> tenderItems();
bool hasTool(const QString& program);
// What a tool printed; nullopt when it failed.
std::optional<QByteArray> runTool(const QString& program, const QStringList& arguments);
