/*
 * Turns clipboard text copied from a spreadsheet into one brand-and-price change per pasted line,
 * for the grid items from the pasted-into row down. The text is split into lines and tab-separated
 * cells, and each line is matched to the next entry of `rows`. Brands are trimmed and put in
 * capitals. Prices are read by PriceText under the pasted-price rules. A cell that is not a price
 * throws, so no change at all is returned.
 */
#include "windows/grid/PastedColumn.h"

#include "quotes/PriceText.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/AppError.h"
#include "shared/TextRoutines.h"

namespace PastedColumn {
namespace {

// Splitting on LF and dropping a trailing CR reads both CR LF and LF text. Only one empty last
// piece is dropped: "a\n\n" gives ["a", ""], two lines, and the second leaves its item as it is.
QList<QStringList> cellsByLine(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    QList<QStringList> cells;
    cells.reserve(lines.size());
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        cells.append(line.split(u'\t'));
    }
    return cells;
}

// Names a row by its item number and code, for messages a supplier reads.
QString itemName(const Table& items, int row)
{
    const RecordSchema& schema = items.schema();
    return QStringLiteral("item %1, código %2")
        .arg(items.postedValue(row, schema.fieldIndex(Field::itemNumber)).toString(),
             items.postedValue(row, schema.fieldIndex(Field::itemCode)).toString());
}

// A blank or all-space cell gives no brand, so the field keeps its value.
std::optional<QString> brandOf(const QString& cell)
{
    const QString brand = cell.trimmed();
    return brand.isEmpty() ? std::nullopt : std::optional(inCapitals(brand));
}

// A refused price names the pasted line, counted from 1, and the item it was meant for.
std::optional<double> priceOf(const QString& cell, const Table& items, int row, qsizetype line)
{
    // A blank cell gives no price and is never refused.
    if (cell.trimmed().isEmpty())
        return std::nullopt;
    try {
        return PriceText::read(cell, QuoteRules::PriceRoute::Pasted);
    } catch (const AppError& error) {
        // Line indexes count from 0, so index 0 is reported as "Linha 1".
        throw AppError(QStringLiteral("Linha %1 (%2): %3").arg(line + 1).arg(itemName(items, row), error.text()));
    }
}

} // namespace

// An empty text leaves no lines once the empty last piece is dropped, so no changes are returned.
QList<ItemQuote::Change> changes(const Table& items, const QString& text, const QList<int>& rows, QStringView field)
{
    const bool brands = field == Field::brand;
    if (!brands && field != Field::unitPrice)
        throw AppError(QStringLiteral("Cole marcas na coluna Marca ou preços na coluna Preço Unitário."));
    const QList<QStringList> lines = cellsByLine(text);
    // Fewer lines than rows is accepted; the rows past the last line are left untouched.
    if (lines.size() > rows.size())
        throw AppError(QStringLiteral("Foram coladas %1 linhas, mas há só %2 itens a partir do %3.")
                           .arg(lines.size())
                           .arg(rows.size())
                           .arg(itemName(items, rows.value(0))));
    QList<ItemQuote::Change> changes;
    changes.reserve(lines.size());
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QStringList& cells = lines[line];
        // Each change starts with neither field set, so a field is changed only when its cell has
        // text.
        ItemQuote::Change change{rows[line], std::nullopt, std::nullopt};
        // A split always yields at least one cell, so cells[0] exists even on an empty line.
        if (brands)
            change.brand = brandOf(cells[0]);
        // In the brand column a line with no second cell changes no price; in the price column any
        // cells after the first are ignored.
        const QString* price = brands ? (cells.size() > 1 ? &cells[1] : nullptr) : &cells[0];
        if (price)
            change.unitPrice = priceOf(*price, items, change.row, line);
        changes.append(change);
    }
    return changes;
}

} // namespace PastedColumn
