/*
 * Keeps, by row of the items table, the catalogue's suggestion for each item and whether it was
 * looked for. The flags are filled in batches by a SuggestionSearch that search() starts, take()
 * stores and searchEnded() closes, or one row at a time by find(). Any rowsChanged of the items
 * table clears everything through forget(), so a row never keeps the suggestion of an item loaded
 * before. changed names the rows to redraw, and stateChanged says stateText() may read
 * differently.
 */
#include "book/ItemSuggestions.h"

#include "catalogue/PriceCatalogue.h"
#include "catalogue/ProposalLines.h"
#include "catalogue/SuggestionSearch.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/AppError.h"
#include "shared/Formats.h"
#include "shared/Money.h"

namespace {

// Returned by reference for rows with nothing found, so at() and find() can hand back a reference
// that outlives the call.
const std::optional<Suggestion> none;

} // namespace

ItemSuggestions::ItemSuggestions(Table& tenders, Table& items, CatalogueSource catalogue, QObject* parent)
    : QObject(parent), m_tenders(tenders), m_items(items), m_catalogue(std::move(catalogue))
{
    // Rows loaded again may hold other items, so every suggestion held is dropped.
    connect(&items, &Table::rowsChanged, this, &ItemSuggestions::forget);
}

ItemSuggestions::~ItemSuggestions() = default;

void ItemSuggestions::forget()
{
    m_search.reset();
    m_found.clear();
    m_looked.clear();
    m_lookedCount = 0;
    // Every row is redrawn; with no rows the range is 0 to -1.
    emit changed(0, m_items.recordCount() - 1);
    emit stateChanged();
}

void ItemSuggestions::search()
{
    PriceCatalogue* catalogue = m_catalogue();
    if (!catalogue || !m_items.isOpen())
        return;
    m_search.reset();
    // resize keeps what was found before, while fill marks every row not yet looked for, so the
    // progress count starts again from zero.
    m_found.resize(m_items.recordCount());
    m_looked.fill(false, m_items.recordCount());
    m_lookedCount = 0;
    m_error.clear();
    // The search is given the catalogue's path and the items, not the open catalogue, since it
    // runs on a thread of its own.
    m_search = std::make_unique<SuggestionSearch>(catalogue->path(), ProposalLines::itemsOf(m_tenders, m_items));
    connect(m_search.get(), &SuggestionSearch::found, this, &ItemSuggestions::take);
    // An empty error on a normal end lets stateText() show the count instead of a failure.
    connect(m_search.get(), &SuggestionSearch::finished, this, [this] { searchEnded({}); });
    connect(m_search.get(), &SuggestionSearch::failed, this, &ItemSuggestions::searchEnded);
    emit stateChanged();
}

void ItemSuggestions::take(qsizetype first, const QList<std::optional<Suggestion>>& found)
{
    // Bounded by the rows known when the search began, so a batch reaching past them is cut off.
    for (qsizetype index = 0; index < found.size() && first + index < m_found.size(); ++index) {
        m_found[first + index] = found[index];
        // exchange returns the old flag, so a row already looked for (by find(), say) is counted
        // once.
        if (!std::exchange(m_looked[first + index], true))
            ++m_lookedCount;
    }
    // For example, first 10 with 5 suggestions redraws rows 10 to 14.
    emit changed(int(first), int(first + found.size() - 1));
    emit stateChanged();
}

void ItemSuggestions::searchEnded(const QString& error)
{
    // The search is the sender of the signal being handled, so it is deleted later rather than at
    // once; m_search becomes null, so isSearching() turns false.
    m_search.release()->deleteLater();
    m_error = error;
    emit stateChanged();
}

const std::optional<Suggestion>& ItemSuggestions::at(int row) const
{
    return row >= 0 && row < m_found.size() ? m_found[row] : none;
}

const std::optional<Suggestion>& ItemSuggestions::find(int row)
{
    PriceCatalogue* catalogue = m_catalogue();
    // Checked against the item count, not m_found, since find() may run before any search has
    // sized the lists.
    if (!catalogue || row < 0 || row >= m_items.recordCount())
        return none;
    // A row already looked for returns its result, even an empty one, with no second reading of
    // the catalogue.
    if (row < m_looked.size() && m_looked[row])
        return m_found[row];
    // Growing both lists to the current row count makes the row index valid.
    m_found.resize(m_items.recordCount());
    m_looked.resize(m_items.recordCount());
    try {
        m_found[row] = catalogue->suggest(ProposalLines::itemOf(m_tenders, m_items, row));
    } catch (const AppError&) {
        return none; // a catalogue that cannot be read suggests nothing; the search says why
    }
    // Reached only when suggest() returned; on a failure the row stays not looked for, so a later
    // call tries again.
    m_looked[row] = true;
    ++m_lookedCount;
    emit changed(row, row);
    return m_found[row];
}

QString ItemSuggestions::text(int row) const
{
    const std::optional<Suggestion>& suggestion = at(row);
    if (!suggestion)
        return {};
    const CatalogueLine& line = suggestion->line;
    // An empty brand is dropped below with the other empty parts.
    QStringList parts{line.brand, QStringLiteral("R$ ") + unitPriceText(line.unitPrice)};
    // A price for another unit is said beside the price, where no narrow column hides it.
    const QString unit = m_items.postedValue(row, m_items.schema().fieldIndex(Field::unit)).toString().trimmed();
    // Said only when the line has a unit that differs, ignoring case, from the item's posted unit:
    // line "CX" against item "un" adds "unidade CX".
    if (!line.unit.isEmpty() && line.unit.compare(unit, Qt::CaseInsensitive) != 0)
        parts.append(QStringLiteral("unidade ") + line.unit);
    parts << QStringLiteral("Pregão ") + line.tender << Formats::formatDate(line.tenderDate);
    // Dropping empty parts keeps the separator from appearing twice.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QString ItemSuggestions::stateText() const
{
    // The order decides what is said: an error first, then progress while searching, nothing when
    // no row was ever looked for, and otherwise how many rows have a suggestion.
    if (!m_error.isEmpty())
        return QStringLiteral("As sugestões não puderam ser buscadas: %1").arg(m_error);
    const qsizetype found =
        std::count_if(m_found.cbegin(), m_found.cend(),
                      [](const std::optional<Suggestion>& suggestion) { return suggestion.has_value(); });
    if (m_search)
        return QStringLiteral("Buscando sugestões no catálogo: %1 de %2")
            .arg(Formats::formatCount(m_lookedCount), Formats::formatCount(m_items.recordCount()));
    if (m_looked.isEmpty())
        return {};
    return QStringLiteral("Sugestões do catálogo: %1 de %2 itens")
        .arg(Formats::formatCount(found), Formats::formatCount(m_items.recordCount()));
}
