#include "catalogue/QuoteRecorder.h"

#include "catalogue/PriceCatalogue.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/AppError.h"

QuoteRecorder::QuoteRecorder(Table& tenders, Table& items, PriceCatalogue& catalogue, Failure failure, QObject* parent)
    : QObject(parent), m_tenders(tenders), m_items(items), m_catalogue(catalogue), m_failure(std::move(failure))
{
    connect(&items, &Table::valuesChanged, this, [this](const RowValues&, const RowValues& after) {
        note(after);
        if (!m_items.controlsSuspended())
            write();
    });
    connect(&items, &Table::controlsResumed, this, &QuoteRecorder::write);
}

CatalogueLine QuoteRecorder::lineOf(const RowValues& values) const
{
    const RecordSchema& schema = m_items.schema();
    const auto text = [&](QStringView field) { return values.value(schema.fieldIndex(field)).toString().trimmed(); };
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
    // The tender's municipality, its CNPJ (the line's key with the numbers) and its date.
    const int number = m_tenders.schema().fieldIndex(Field::tenderNumber);
    for (int row = 0; m_tenders.isOpen() && row < m_tenders.recordCount(); ++row) {
        if (m_tenders.displayText(row, number).trimmed() != line.tender)
            continue;
        const auto tenderValue = [&](QStringView field) {
            return m_tenders.postedValue(row, m_tenders.schema().fieldIndex(field));
        };
        line.municipalityCnpj = tenderValue(Field::municipalityCnpj).toString().trimmed();
        line.municipality = tenderValue(Field::municipality).toString().trimmed();
        line.tenderDate = tenderValue(Field::tenderDate).toDate();
        break;
    }
    return line;
}

void QuoteRecorder::note(const RowValues& values)
{
    if (m_failed)
        return;
    const CatalogueLine line = lineOf(values);
    const bool quoted =
        values.value(m_items.schema().fieldIndex(Field::status)).toString().trimmed() == u"COTOU" && line.unitPrice > 0;
    (quoted ? m_recorded : m_removed).append(line);
}

void QuoteRecorder::write()
{
    if (m_failed || (m_recorded.isEmpty() && m_removed.isEmpty()))
        return;
    const QList<CatalogueLine> recorded = std::exchange(m_recorded, {});
    const QList<CatalogueLine> removed = std::exchange(m_removed, {});
    try {
        m_catalogue.update(recorded, removed);
    } catch (const AppError& error) {
        m_failed = true;
        m_failure(error.text());
    }
}
