/*
 * Turns a price sheet into a PricePlan, then applies it. plan wires a Matcher into the SheetRows
 * callbacks. The header callback checks the columns and indexes the items. Each row callback finds
 * its single item, skips rows naming none, several or an already claimed item, and keeps only the
 * brand and price that differ. apply replays the changes through QuoteBatch.
 */
#include "quotes/sheet/PricePlan.h"

#include "quotes/PriceText.h"
#include "quotes/QuoteBatch.h"
#include "quotes/sheet/CsvReader.h"
#include "quotes/sheet/PriceSheetColumns.h"
#include "quotes/sheet/SheetItems.h"
#include "quotes/sheet/SheetRows.h"
#include "quotes/sheet/XlsxReader.h"
#include "shared/AppError.h"
#include "shared/Formats.h"
#include "shared/TextRoutines.h"

#include <QHash>
#include <algorithm>

namespace PriceSheet {
namespace {

// Places in PriceSheetColumns::all.
enum Column { Tender = 0, Item = 1, Code = 2, Brand = 6, UnitPrice = 7 };

// Numbers in key columns compare without leading zeros, so that a code a spreadsheet turned into
// the number 731 still finds "000731".
QString keyText(QString text)
{
    text = text.trimmed();
    // Only all-digit text is stripped, so "A-0731" stays as it is. At least one character is kept:
    // "000" becomes "0".
    if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
        return text;
    qsizetype zeros = 0;
    while (zeros + 1 < text.size() && text[zeros] == u'0')
        ++zeros;
    return text.mid(zeros);
}

QString cellText(const SheetCell& cell)
{
    return cell.number ? Formats::storedNumber(*cell.number) : cell.text.trimmed();
}

[[noreturn]] void failMissing(const SheetRows& sheet, const QString& columns)
{
    throw AppError(QStringLiteral("A planilha %1 não tem %2 na linha de títulos (linha %3).")
                       .arg(sheet.fileName(), columns)
                       .arg(sheet.headerRow()));
}

// The column that, with NUM_PREGAO, finds an item; refuses a header without the columns it needs.
Column checkColumns(const SheetRows& sheet)
{
    if (!sheet.hasColumn(Tender))
        failMissing(sheet, QStringLiteral("a coluna NUM_PREGAO"));
    if (!sheet.hasColumn(Item) && !sheet.hasColumn(Code))
        failMissing(sheet, QStringLiteral("a coluna Nitem nem a coluna CODITEM"));
    if (!sheet.hasColumn(Brand) && !sheet.hasColumn(UnitPrice))
        failMissing(sheet, QStringLiteral("a coluna PR_UNITA nem a coluna MARCA"));
    // When both columns are present, Nitem is the key and CODITEM is ignored.
    return sheet.hasColumn(Item) ? Item : Code;
}

double priceOf(const SheetCell& cell, qint64 row)
{
    const QString where = QStringLiteral("Linha %1, coluna PR_UNITA: ").arg(row);
    if (!cell.notAPrice.isEmpty())
        throw AppError(where + QStringLiteral("a célula contém %1, não um preço.").arg(cell.notAPrice));
    try {
        // Text cells go through PriceText, and number cells only through the unit price check.
        // Either error is prefixed with the row and the column.
        if (!cell.number)
            return PriceText::read(cell.text, QuoteRules::PriceRoute::Sheet);
        QuoteRules::checkUnitPrice(QuoteRules::PriceRoute::Sheet, *cell.number, cellText(cell));
        return *cell.number;
    } catch (const AppError& error) {
        throw AppError(where + error.text());
    }
}

class Matcher {
public:
    // The items are taken once, and each change's row is a place in this list.
    explicit Matcher(Table& items) : m_items(sheetItems(items)) {}

    // The header names the columns that find the items.
    void readHeader(const SheetRows& sheet)
    {
        m_key = checkColumns(sheet);
        // Indexing waits for the header because the key column, Nitem or CODITEM, is only known
        // from it. Several items may share a key, and add refuses such a key.
        for (qsizetype row = 0; row < m_items.size(); ++row)
            m_index[keyOf(m_items[row])].append(int(row));
    }

    void add(const SheetRow& row, PricePlan& plan)
    {
        const QString tender = cellText(row.cells[Tender]);
        const QString key = cellText(row.cells[m_key]);
        const QString keyName = PriceSheetColumns::all[m_key];
        if (tender.isEmpty() || key.isEmpty())
            return skip(plan, row,
                        QStringLiteral("sem %1").arg(tender.isEmpty() ? PriceSheetColumns::tender : keyName));
        // Both halves pass through keyText, as the index keys did, so a sheet "731" finds an item
        // coded "000731".
        const QList<int> found = m_index.value({keyText(tender), keyText(key)});
        if (found.size() != 1) {
            const QString count =
                found.isEmpty() ? QStringLiteral("nenhum item") : QStringLiteral("%1 itens").arg(found.size());
            return skip(plan, row, QStringLiteral("%1 do pregão %2 com %3 %4").arg(count, tender, keyName, key));
        }
        // value() gives 0 for an item no row has claimed yet. A later row naming a claimed item is
        // skipped with the first row's number, and the first row's change stands.
        if (const qint64 earlier = m_usedBy.value(found.first()); earlier > 0)
            return skip(plan, row, QStringLiteral("o mesmo item já está na linha %1").arg(earlier));
        m_usedBy.insert(found.first(), row.number);
        quote(found.first(), row, plan);
    }

private:
    std::pair<QString, QString> keyOf(const SheetItem& item) const
    {
        return {keyText(item.tender), keyText(m_key == Item ? item.item : item.code)};
    }

    static void skip(PricePlan& plan, const SheetRow& row, const QString& reason)
    {
        // Reasons stop being listed at listedSkippedLimit, but skippedCount counts every skipped
        // row.
        if (plan.skipped.size() < PricePlan::listedSkippedLimit)
            plan.skipped.append({row.number, reason});
        ++plan.skippedCount;
    }

    void quote(int index, const SheetRow& row, PricePlan& plan) const
    {
        const SheetItem& item = m_items[index];
        ItemQuote::Change change{index, std::nullopt, std::nullopt};
        if (const SheetCell& brand = row.cells[Brand]; !brand.isBlank()) {
            const QString stored = inCapitals(cellText(brand));
            // The brand is compared after conversion to capitals, so "marca x" against a stored
            // "MARCA X" is no change.
            if (stored != item.brand)
                change.brand = stored;
        }
        // A formula saved without its result looks blank, but is not.
        if (const SheetCell& price = row.cells[UnitPrice]; !price.isBlank() || !price.notAPrice.isEmpty()) {
            const double value = priceOf(price, row.number);
            // The comparison is exact, and a row with no difference counts as unchanged instead of
            // adding a change.
            if (item.unitPrice != value)
                change.unitPrice = value;
        }
        if (!change.brand && !change.unitPrice) {
            ++plan.unchanged;
            return;
        }
        plan.changes.append(change);
        // changes and changeRows grow together, so index i in one names the sheet row of the
        // other.
        plan.changeRows.append(row.number);
    }

    Column m_key = Item;
    QList<SheetItem> m_items;
    QHash<std::pair<QString, QString>, QList<int>> m_index;
    QHash<int, qint64> m_usedBy; // item → the sheet row that quotes it
};

} // namespace

PricePlan plan(const QString& path, Table& items)
{
    PricePlan plan;
    Matcher matcher(items);
    SheetRows sheet(path, PriceSheetColumns::all,
                    {[&](const SheetRows& rows) { matcher.readHeader(rows); },
                     [&](const SheetRow& row) { matcher.add(row, plan); }});
    // Any other extension, or none, is read as an .xlsx workbook.
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        readCsv(path, sheet);
    else
        readXlsx(path, sheet);
    // A sheet with no header row never ran readHeader, so it is refused rather than returned as a
    // plan with nothing in it.
    if (!sheet.hasHeader())
        throw AppError(QStringLiteral("A planilha %1 está vazia: falta a linha de títulos (%2).")
                           .arg(path, PriceSheetColumns::all.join(QStringLiteral(", "))));
    return plan;
}

void apply(Table& items, const PricePlan& plan)
{
    QList<int> rows;
    for (const ItemQuote::Change& change : plan.changes)
        rows.append(change.row);
    // i indexes both plan.changes and plan.changeRows, so a failing change reads "Linha N: ..."
    // with its own sheet row.
    QuoteBatch::apply(items, rows, [&plan](Table& table, qsizetype i) {
        try {
            ItemQuote::apply(table, plan.changes[i]);
        } catch (const AppError& error) {
            throw AppError(rowText(plan.changeRows[i], error.text()));
        }
    });
}

QString rowText(qint64 row, const QString& text)
{
    return QStringLiteral("Linha %1: %2").arg(row).arg(text);
}

} // namespace PriceSheet
