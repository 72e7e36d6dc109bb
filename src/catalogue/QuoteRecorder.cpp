/*
 * Turns each posted proposal item into a catalogue line and collects it as recorded or removed,
 * then hands both lists to the writer in one update. While the item table's controls are
 * suspended, lines only accumulate and are written once the controls resume. Replacing the table's
 * contents discards what had accumulated.
 */
#include "catalogue/QuoteRecorder.h"

#include "catalogue/CatalogueWriter.h"
#include "catalogue/ProposalLines.h"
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

void QuoteRecorder::note(const RowValues& values)
{
    const CatalogueLine line = ProposalLines::lineOf(m_tenders, m_items.schema(), values);
    // Quoted needs both the status COTOU, spaces trimmed, and a unit price above zero: an item
    // posted COTOU at 0 goes to the removed list.
    const bool quoted =
        values.value(m_items.schema().fieldIndex(Field::status)).toString().trimmed() == u"COTOU" && line.unitPrice > 0;
    (quoted ? m_recorded : m_removed).append(line);
}

void QuoteRecorder::write()
{
    if (!m_recorded.isEmpty() || !m_removed.isEmpty())
        m_writer.update(std::exchange(m_recorded, {}), std::exchange(m_removed, {}));
}
