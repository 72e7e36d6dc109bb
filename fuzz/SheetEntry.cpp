/*
 * Fuzzes price sheet import. The input is written as an .xlsx or .csv scratch file and planned
 * against a fresh three-item table, then the plan is applied. If PriceSheet::plan or apply throws
 * AppError, the items' data file bytes must match the snapshot taken before and no changes may be
 * pending. When both steps succeed, every planned unit price and every posted PR_UNITA value must
 * be finite and not negative.
 */
#include "FuzzEntries.h"
#include "FuzzSupport.h"

#include "quotes/sheet/PricePlan.h"
#include "records/DataFileFormat.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/AppError.h"

#include <cmath>

using FuzzSupport::fault;

namespace {

// Three items of tender 017/2024, on a data file of their own.
std::unique_ptr<Table> threeItems(const char* target)
{
    // The path is the same on every call, and the file and table are rebuilt each time, so prices
    // applied for one input never reach the next.
    const QString path = FuzzSupport::scratchPath(QStringLiteral("sheet-itens.xml"));
    QByteArray rows;
    // Only item 2 carries a brand, unit price, total and status. Items 1 and 3 have just a code
    // and quantity, so the inputs meet both priced and unpriced items.
    for (
        const char* row :
        {R"(    <row NUM_PREGAO="017/2024" Nitem="1" CODITEM="000731" QTD="10"/>)",
         R"(    <row NUM_PREGAO="017/2024" Nitem="2" CODITEM="000845" QTD="2.5" MARCA="BIC" PR_UNITA="1" PR_TOTAL="2.5" STATUS="COTOU"/>)",
         R"(    <row NUM_PREGAO="017/2024" Nitem="3" CODITEM="001022" QTD="1"/>)"})
        rows += QByteArray(row) + '\n';
    const RecordSchema& schema = Schemas::proposalItem();
    FuzzSupport::writeBytes(path, DataFileFormat::header(schema) + rows + DataFileFormat::footer());
    auto items = std::make_unique<Table>(schema, QStringLiteral("IBProposta"));
    items->setDataFile(path);
    // Saving after each post puts every applied change in the file, so a partly applied refusal
    // shows up in the bytes compared below.
    items->setAfterPost([](Table& posted) { posted.save(); });
    try {
        items->open();
    } catch (const AppError& error) {
        fault(target, QStringLiteral("the items cannot be opened: %1").arg(error.text()));
    }
    return items;
}

// Read, planned and applied: a refusal at any step leaves the data file as it was, and what is
// applied is never a negative or non-finite price.
void sheet(const char* target, const QString& name, QByteArrayView bytes)
{
    FuzzSupport::prepare();
    const QString path = FuzzSupport::scratchPath(name);
    FuzzSupport::writeBytes(path, bytes);
    const std::unique_ptr<Table> items = threeItems(target);
    const QByteArray before = FuzzSupport::readBytes(items->dataFile());
    try {
        const PricePlan plan = PriceSheet::plan(path, *items);
        for (const ItemQuote::Change& change : plan.changes) {
            // A change with no unit price set is skipped.
            if (change.unitPrice && (!std::isfinite(*change.unitPrice) || *change.unitPrice < 0))
                fault(target, QStringLiteral("a planned price of %1").arg(*change.unitPrice));
        }
        PriceSheet::apply(*items, plan);
    } catch (const AppError&) {
        // Both the file on disk and the changes held in memory are checked, so a refusal may leave
        // neither saved nor unsaved edits.
        if (FuzzSupport::readBytes(items->dataFile()) != before || items->hasPendingChanges())
            fault(target, QStringLiteral("a refused sheet changed the items"));
        return;
    }
    const int priceField = items->schema().fieldIndex(u"PR_UNITA");
    for (int row = 0; row < items->recordCount(); ++row) {
        const QVariant& price = items->postedValue(row, priceField);
        // An invalid value, meaning no price, is not checked.
        if (price.isValid() && (!std::isfinite(price.toDouble()) || price.toDouble() < 0))
            fault(target, QStringLiteral("item %1 got the price %2").arg(row).arg(price.toDouble()));
    }
}

} // namespace

namespace FuzzEntries {

void xlsx(QByteArrayView bytes)
{
    // The two entries differ only in the fault label and the scratch file name.
    sheet("xlsx", QStringLiteral("planilha.xlsx"), bytes);
}

void csv(QByteArrayView bytes)
{
    sheet("csv", QStringLiteral("planilha.csv"), bytes);
}

} // namespace FuzzEntries
