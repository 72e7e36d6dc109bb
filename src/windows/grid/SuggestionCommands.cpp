/*
 * Adds the catalogue's suggestions to the price grid: a column that shows them, a label for the
 * search state, and a button that applies them in bulk. Applying first writes any open cell and
 * stops while the search runs. It then gathers a change for each unanswered item that has a
 * suggestion and shows those changes in SuggestionPreview. If the preview is accepted, its
 * changes, possibly adjusted, go through the grid's applyChanges in one save.
 */
#include "windows/grid/SuggestionCommands.h"

#include "book/ItemSuggestions.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/Desktop.h"
#include "shared/ErrorGuard.h"
#include "windows/controls/Buttons.h"
#include "windows/controls/TableModel.h"
#include "windows/grid/PriceGridView.h"
#include "windows/grid/SuggestionPreview.h"

#include <QLabel>
#include <QPushButton>

namespace {

// An item no price was given and no status set: one the supplier has not answered yet.
bool unanswered(const Table& items, int row)
{
    const RecordSchema& schema = items.schema();
    // A missing price and a price of 0 both count as no price.
    const QVariant price = items.postedValue(row, schema.fieldIndex(Field::unitPrice));
    // Price 0 with a blank status is unanswered; price 0 with any status text is not.
    return (!price.isValid() || price.toDouble() == 0)
           && items.postedValue(row, schema.fieldIndex(Field::status)).toString().trimmed().isEmpty();
}

} // namespace

// Owned by the window, so it is deleted with it.
SuggestionCommands::SuggestionCommands(PriceGridView& grid, ItemSuggestions& suggestions, Desktop& desktop,
                                       QWidget& window)
    : QObject(&window), m_grid(grid), m_suggestions(suggestions), m_desktop(desktop), m_window(window),
      m_apply(makeButton(&window, "applySuggestionsButton", QStringLiteral("Aplicar &Sugestões"),
                         QStringLiteral("Dá a cada item sem preço a marca e o preço sugeridos pelo catálogo"))),
      m_state(new QLabel(&window))
{
    m_state->setObjectName(QStringLiteral("suggestionState"));
    grid.showSuggestions(suggestions);
    connect(&suggestions, &ItemSuggestions::stateChanged, m_state,
            [this] { m_state->setText(m_suggestions.stateText()); });
    // The click runs through `guarded`, which gets the desktop.
    connect(m_apply, &QPushButton::clicked, this, guarded(desktop, [this] { applySuggestions(); }));
}

void SuggestionCommands::applySuggestions()
{
    // A refused cell text stops here, before anything is gathered.
    if (!m_grid.finishEditing())
        return;
    if (m_suggestions.isSearching()) {
        m_desktop.showMessage(QStringLiteral("As sugestões ainda estão sendo buscadas no catálogo. Aguarde o fim da "
                                             "busca e aplique-as de novo."));
        return;
    }
    const Table& items = m_grid.gridModel().table();
    QList<ItemQuote::Change> changes;
    // Rows are visited in the table's own order, not the order the grid shows.
    for (int row = 0; row < items.recordCount(); ++row) {
        const std::optional<Suggestion>& suggestion = m_suggestions.at(row);
        if (suggestion && unanswered(items, row))
            changes.append({row, suggestion->line.brand, suggestion->line.unitPrice});
    }
    // Items not changed are those left: 10 records with 4 changes shows 6.
    SuggestionPreview preview(changes, items.recordCount() - int(changes.size()), items, &m_window);
    const bool accepted = preview.exec() == QDialog::Accepted;
    // Back in the grid, where Ctrl+Z takes the suggestions back.
    m_grid.setFocus(Qt::OtherFocusReason);
    // Only the preview's changes, with any adjustment, are saved.
    if (accepted)
        m_grid.applyChanges(preview.changes());
}
