#include "catalogue/QuoteRecorder.h"

#include "catalogue/CatalogueWriter.h"
#include "records/FieldNames.h"
#include "records/Table.h"

QuoteRecorder::QuoteRecorder(Table& tenders, Table& items, CatalogueWriter& writer, QObject* parent)
    : QObject(parent), m_tenders(tenders), m_items(items), m_writer(writer)
{
    connect(&items, &Table::valuesChanged, this, [this](const RowValues&, const RowValues& after) {
        note(after);
        if (!m_items.controlsSuspended())
            write();
    });
    connect(&items, &Table::controlsResumed, this, &QuoteRecorder::write);
    // A rollback (or a load) replaces every row: what was noted of the rows replaced is void.
    connect(&items, &Table::contentsReplaced, this, [this] {
        m_recorded.clear();
        m_removed.clear();
    });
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
    const CatalogueLine line = lineOf(values);
    const bool quoted =
        values.value(m_items.schema().fieldIndex(Field::status)).toString().trimmed() == u"COTOU" && line.unitPrice > 0;
    (quoted ? m_recorded : m_removed).append(line);
}

void QuoteRecorder::write()
{
    if (!m_recorded.isEmpty() || !m_removed.isEmpty())
        m_writer.update(std::exchange(m_recorded, {}), std::exchange(m_removed, {}));
}
