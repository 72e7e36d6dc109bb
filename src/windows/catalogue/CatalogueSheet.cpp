/*
 * Writes catalogue entries to a spreadsheet through writeSheetTable. The sheet uses the model's
 * seven headings, fixed column widths and per-column formats (the price format for the unit price
 * and day/month/year for the date), with one row per entry in the column order the window uses.
 */
#include "windows/catalogue/CatalogueSheet.h"

#include "quotes/sheet/XlsxWriter.h"
#include "records/Schemas.h"
#include "windows/catalogue/CatalogueModel.h"

void writeCatalogueSheet(const QList<CatalogueEntry>& entries, const QString& path)
{
    // Indexed by column alongside headings, so each list must hold seven items.
    const QList<double> widths{60, 9, 25, 14, 12, 40, 11};
    const QStringList formats{{}, {}, {}, Schemas::priceFormat.toString(), {}, {}, QStringLiteral("dd/mm/yyyy")};
    SheetTable table;
    table.name = QStringLiteral("Catálogo de Preços");
    for (qsizetype column = 0; column < CatalogueModel::headings.size(); ++column)
        table.columns.append({CatalogueModel::headings[column], widths[column], formats[column]});
    for (const CatalogueEntry& entry : entries) {
        const CatalogueLine& line = entry.line;
        // The price and date go in as their own values, not as the window's formatted text.
        table.rows.append(
            {line.description, line.unit, line.brand, line.unitPrice, line.tender, line.municipality, line.tenderDate});
    }
    writeSheetTable(table, path);
}
