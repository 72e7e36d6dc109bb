/*
 * Builds the catalogue's views of proposal items: lineOf() works from one item's values, and
 * itemOf() and itemsOf() read the items table. Each takes the municipality's CNPJ, name and tender
 * date from the first tender row whose displayed number, trimmed, equals the item's tender number.
 * When the tenders table is closed or has no such row, those facts are empty. The line then has no
 * CNPJ or date, and the item's code lookup suggests nothing.
 */
#include "catalogue/ProposalLines.h"

#include "records/FieldNames.h"
#include "records/Table.h"

namespace {

struct TenderFacts {
    QString cnpj;
    QString municipality;
    QDate date;
};

// Every call scans the tender rows in order; when numbers repeat, the first row with the number
// wins.
TenderFacts tenderFacts(const Table& tenders, const QString& number)
{
    if (!tenders.isOpen())
        return {};
    const RecordSchema& schema = tenders.schema();
    const int numberField = schema.fieldIndex(Field::tenderNumber);
    for (int row = 0; row < tenders.recordCount(); ++row) {
        if (tenders.displayText(row, numberField).trimmed() != number)
            continue;
        const auto value = [&](QStringView field) { return tenders.postedValue(row, schema.fieldIndex(field)); };
        return {value(Field::municipalityCnpj).toString().trimmed(), value(Field::municipality).toString().trimmed(),
                value(Field::tenderDate).toDate()};
    }
    return {};
}

} // namespace

namespace ProposalLines {

CatalogueLine lineOf(const Table& tenders, const RecordSchema& schema, const RowValues& values)
{
    const auto text = [&](QStringView field) { return values.value(schema.fieldIndex(field)).toString().trimmed(); };
    // An invalid quantity is kept as no quantity rather than 0.
    const QVariant quantity = values.value(schema.fieldIndex(Field::quantity));
    CatalogueLine line;
    line.tender = text(Field::tenderNumber);
    line.item = text(Field::itemNumber);
    line.code = text(Field::itemCode);
    line.description = text(Field::description);
    line.unit = text(Field::unit);
    line.quantity = quantity.isValid() ? std::optional(quantity.toDouble()) : std::nullopt;
    line.brand = text(Field::brand);
    line.unitPrice = values.value(schema.fieldIndex(Field::unitPrice)).toDouble();
    const TenderFacts tender = tenderFacts(tenders, line.tender);
    line.municipalityCnpj = tender.cnpj;
    line.municipality = tender.municipality;
    line.tenderDate = tender.date;
    return line;
}

CatalogueItem itemOf(const Table& tenders, const Table& items, int row)
{
    const auto text = [&](QStringView field) {
        return items.postedValue(row, items.schema().fieldIndex(field)).toString().trimmed();
    };
    const QString tender = text(Field::tenderNumber);
    // Field order: the municipality's CNPJ, code, description, unit and tender number.
    return {tenderFacts(tenders, tender).cnpj, text(Field::itemCode), text(Field::description), text(Field::unit),
            tender};
}

QList<CatalogueItem> itemsOf(const Table& tenders, const Table& items)
{
    QList<CatalogueItem> found;
    found.reserve(items.recordCount());
    for (int row = 0; row < items.recordCount(); ++row)
        found.append(itemOf(tenders, items, row));
    return found;
}

} // namespace ProposalLines
