/*
 * Shows the items table as an editable grid in which only the brand and unit price can be typed
 * into. Typed text goes from the CellEditing delegate to writeCell and then to TypedCell. A paste
 * or a taken suggestion becomes a list of changes that applyChanges saves through QuoteBatch.
 * Before each save, applyChanges records the earlier values in m_undo so Ctrl+Z can restore them.
 * Typing or any change to the table's rows clears that record. The model lists rows in ItemOrder
 * order, so view rows and table rows are converted with tableRow and rowOf.
 */
#include "windows/grid/PriceGridView.h"

#include "book/ItemSuggestions.h"
#include "quotes/ItemOrder.h"
#include "quotes/QuoteBatch.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/ErrorGuard.h"
#include "windows/controls/TableModel.h"
#include "windows/grid/CellEditing.h"
#include "windows/grid/PastedColumn.h"
#include "windows/grid/TypedCell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// The field shown in each column, by position; cell() finds a field's column by its place in this
// list.
const QStringList columns{Field::itemNumber.toString(), Field::itemCode.toString(),   Field::description.toString(),
                          Field::unit.toString(),       Field::quantity.toString(),   Field::brand.toString(),
                          Field::unitPrice.toString(),  Field::totalPrice.toString(), Field::status.toString()};
// The words a supplier reads over each column, not the stored field names.
const QStringList headings{"Item",  "Código",         "Descrição",   "Unidade", "Qtd.",
                           "Marca", "Preço Unitário", "Preço Total", "Status"};
// Widths match `columns` by position.
const QList<int> columnWidths{52, 70, 0, 64, 76, 110, 104, 104, 84}; // 0: takes the rest
// The suggestion column is the one after the last field column.
const int suggestionColumn = int(columns.size());
constexpr int suggestionWidth = 260;

// The items' fields as columns, in the order a supplier reads them, and once suggestions are
// offered, the catalogue's suggestion last; the brand and the unit price can be typed into, the
// numbers stand to the right.
class PriceGridModel : public TableModel {
public:
    // Rows are listed in the order ItemOrder::rows gives, which can differ from the table's own
    // row order.
    PriceGridModel(Table& items, QObject* parent) : TableModel(items, columns, parent, ItemOrder::rows) {}

    void showSuggestions(ItemSuggestions& suggestions)
    {
        // The pointer is set between begin and end so the column count grows only while the view
        // has been told of the insert.
        beginInsertColumns({}, suggestionColumn, suggestionColumn);
        m_suggestions = &suggestions;
        endInsertColumns();
        // Which rows a table row is shown in is the order's; the column is repainted whole.
        connect(&suggestions, &ItemSuggestions::changed, this,
                [this] { emit dataChanged(index(0, suggestionColumn), index(rowCount() - 1, suggestionColumn)); });
    }

    // Only the top level has the extra column; child indexes keep the table's own count.
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return TableModel::columnCount(parent) + (m_suggestions && !parent.isValid() ? 1 : 0);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // A section with no heading gets an empty string from value().
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return section == suggestionColumn ? QStringLiteral("Sugestão") : headings.value(section);
        // Other roles of the suggestion column return nothing, so TableModel is never asked about
        // a section past its fields.
        if (section == suggestionColumn)
            return {};
        return TableModel::headerData(section, orientation, role);
    }

    // Suggestions can be selected and read but never typed into.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (index.column() == suggestionColumn)
            return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        const QString& field = table().schema().field(fieldAt(index.column())).name;
        const bool typed = field == Field::brand || field == Field::unitPrice;
        return TableModel::flags(index) | (typed ? Qt::ItemIsEditable : Qt::NoItemFlags);
    }

    // The editor opens with the text shown in the cell.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // A description cut short by its column is read whole in its tooltip.
        if (role == Qt::EditRole || role == Qt::ToolTipRole)
            role = Qt::DisplayRole;
        // The suggestion belongs to the table row behind the view row.
        if (index.column() == suggestionColumn)
            return role == Qt::DisplayRole ? QVariant(m_suggestions->text(tableRow(index.row()))) : QVariant();
        // Number fields are right-aligned, whatever TableModel would return.
        if (role == Qt::TextAlignmentRole && index.isValid()
            && table().schema().field(fieldAt(index.column())).kind == FieldKind::Float)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return TableModel::data(index, role);
    }

private:
    ItemSuggestions* m_suggestions = nullptr;
};

} // namespace

// The delegate writes each finished cell through writeCell, so a refused text comes back to it as
// false.
PriceGridView::PriceGridView(Table& items, Desktop& desktop, QWidget* parent)
    : QTableView(parent), m_items(items), m_desktop(desktop), m_model(new PriceGridModel(items, this)),
      m_editing(new CellEditing(
          *this, [this](const QModelIndex& index, const QString& typed) { return writeCell(index, typed); }))
{
    setModel(m_model);
    setItemDelegate(m_editing);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key typed on a cell starts editing it with that key, as in a spreadsheet.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of one line of text plus 8 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
    setColumnWidths();
    // Rows loaded, added or removed: the rows a paste changed may no longer be where they were.
    connect(&items, &Table::rowsChanged, this, [this] { m_undo.forget(); });
}

// A width of 0 stretches the column over the space left. The suggestion column has no entry and is
// sized in showSuggestions.
void PriceGridView::setColumnWidths()
{
    for (int column = 0; column < columnWidths.size(); ++column) {
        if (columnWidths[column] > 0)
            setColumnWidth(column, columnWidths[column]);
        else
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
}

void PriceGridView::showSuggestions(ItemSuggestions& suggestions)
{
    m_suggestions = &suggestions;
    static_cast<PriceGridModel*>(m_model)->showSuggestions(suggestions);
    setColumnWidth(suggestionColumn, suggestionWidth);
}

// A field not among `columns` gives column -1 and so an invalid index.
QModelIndex PriceGridView::cell(int row, QStringView field) const
{
    return m_model->index(m_model->rowOf(row), int(columns.indexOf(field)));
}

bool PriceGridView::finishEditing()
{
    return m_editing->finish();
}

// The undo record is cleared only when the write returns; if TypedCell throws, the line after it
// is skipped.
bool PriceGridView::writeCell(const QModelIndex& index, const QString& typed)
{
    return runGuarded(m_desktop, [&] {
        TypedCell::write(m_items, m_model->tableRow(index.row()), m_model->fieldAt(index.column()), typed);
        m_undo.forget();
    });
}

void PriceGridView::paste()
{
    const QModelIndex start = currentIndex();
    // With no current cell, nothing is pasted.
    if (!start.isValid())
        return;
    runGuarded(m_desktop, [&] {
        const QString field = m_items.schema().field(m_model->fieldAt(start.column())).name;
        // Table rows from the current view row to the last, in the order shown. Starting at view
        // row 3 of 10 gives 7 rows, so at most 7 pasted lines.
        QList<int> below;
        for (int row = start.row(); row < m_model->rowCount(); ++row)
            below.append(m_model->tableRow(row));
        // PastedColumn refuses any column other than the brand and unit price.
        applyChanges(PastedColumn::changes(m_items, QGuiApplication::clipboard()->text(), below, field));
    });
}

void PriceGridView::applyChanges(const QList<ItemQuote::Change>& changes)
{
    QList<int> rows;
    for (const ItemQuote::Change& change : changes)
        rows.append(change.row);
    // The earlier values are taken before the save; m_undo is replaced only once apply returns, so
    // a save that throws keeps the previous undo.
    PasteUndo before;
    before.remember(m_items, rows);
    QuoteBatch::apply(m_items, changes);
    m_undo = before;
}

// The current item takes the brand and unit price the catalogue suggests for it.
void PriceGridView::takeSuggestion()
{
    const QModelIndex current = currentIndex();
    if (!m_suggestions || !current.isValid())
        return;
    const int row = m_model->tableRow(current.row());
    // A row the catalogue has no suggestion for is left as it is.
    const std::optional<Suggestion>& suggestion = m_suggestions->find(row);
    if (!suggestion)
        return;
    // A single change goes through the same path as a paste, so Ctrl+Z takes it back.
    runGuarded(m_desktop, [&] { applyChanges({{row, suggestion->line.brand, suggestion->line.unitPrice}}); });
}

void PriceGridView::undoPaste()
{
    runGuarded(m_desktop, [&] { m_undo.restore(m_items); });
}

void PriceGridView::keyPressEvent(QKeyEvent* event)
{
    // Paste and undo are taken from the view before any other key handling.
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        undoPaste();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl+Enter is checked before plain Enter, which would otherwise take it.
    if (enter && event->modifiers().testFlag(Qt::ControlModifier)) {
        takeSuggestion();
        return;
    }
    if (enter) {
        // On the last row the sibling is invalid, so the current cell stays; Enter is used up
        // either way.
        const QModelIndex below = currentIndex().siblingAtRow(currentIndex().row() + 1);
        if (below.isValid())
            setCurrentIndex(below);
        return;
    }
    QTableView::keyPressEvent(event);
}

// A click elsewhere while a cell's text was refused leaves the focus in that cell.
void PriceGridView::mousePressEvent(QMouseEvent* event)
{
    // The click is dropped only while an editor is open and its text is refused.
    if (m_editing->isOpen() && state() == QAbstractItemView::EditingState && !finishEditing())
        return;
    QTableView::mousePressEvent(event);
}
