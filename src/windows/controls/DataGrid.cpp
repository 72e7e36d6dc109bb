/*
 * Shows a data source's table as a read-only grid through a TableModel, with a strip at the left
 * whose triangle marks the current row. The selection and the table's cursor follow each other.
 * The table's cursorMoved signal and the model's reset lead to followCursor, which selects the
 * row. The selection model's currentRowChanged leads to moveCursorTo, which moves the table's
 * cursor. Each side returns early when the other is already on the row, so neither change echoes
 * back. A hidden grid only sets m_followOnShow, and showEvent catches up.
 */
#include "windows/controls/DataGrid.h"

#include "records/DataSource.h"
#include "shared/ErrorGuard.h"
#include "windows/controls/TableModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The strip left of the rows: a triangle marks the current row.
class RowIndicator : public QHeaderView {
public:
    explicit RowIndicator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The style leaves the painter clipped to nothing after a section; hence save and restore.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        // Only the current row gets the triangle; with no selection model, no row is marked.
        if (!selectionModel() || logicalIndex != selectionModel()->currentIndex().row())
            return;
        // The size is a third of the section's shorter side, at least 2. For a 14 × 20 section,
        // half is 4: the base runs 2 px left of the centre from 4 above to 4 below, and the tip is
        // 4 px right, so the triangle points right.
        const int half = std::max(2, std::min(rect.width(), rect.height()) / 3);
        const QPoint centre = rect.center();
        const QPolygon triangle{{centre.x() - half / 2, centre.y() - half},
                                {centre.x() - half / 2, centre.y() + half},
                                {centre.x() + half, centre.y()}};
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::ButtonText));
        painter->drawPolygon(triangle);
        painter->restore();
    }
};

} // namespace

DataGrid::DataGrid(DataSource& source, Desktop& desktop, QWidget* parent)
    : QTableView(parent), m_source(source), m_desktop(desktop), m_model(new TableModel(source.table(), this))
{
    setVerticalHeader(new RowIndicator(this));
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are a font line plus 6 px high and can't be resized. The 14 px strip leaves room for a
    // triangle of about 4 px.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    // Columns are in schema order, one per field, since the model is built over every field.
    Table& table = source.table();
    for (int column = 0; column < table.schema().fieldCount(); ++column)
        setColumnWidth(column, columnWidthFor(table.schema().field(column)));
    connect(&table, &Table::cursorMoved, this, &DataGrid::followCursor);
    // A reset drops the selection, so the table's current row is selected again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { followCursor(m_source.table().currentIndex()); });
    // selectionModel() exists only after setModel, so this connection must come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveCursorTo(current.row()); });
}

int DataGrid::columnWidthFor(const FieldDef& field) const
{
    // Text fields get their size in characters, held to 8–32; other kinds get 12. For a Text field
    // of size 50 and an average character of 7 px, that is 32 × 7 + 10 = 234 px, unless the title
    // plus 16 px is wider.
    const int characters = field.kind == FieldKind::Text ? std::clamp(field.size, 8, 32) : 12;
    const int title = fontMetrics().horizontalAdvance(field.title()) + 16;
    return std::max(title, characters * fontMetrics().averageCharWidth() + 10);
}

void DataGrid::followCursor(int row)
{
    if (!isVisible()) {
        m_followOnShow = true;
        return;
    }
    // A row of -1 (no current record) or past the end clears the selection instead.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    // The column the user is in is kept; with no current index it is -1 and becomes 0.
    const int column = std::max(currentIndex().column(), 0);
    const QModelIndex target = m_model->index(row, column);
    // Setting the index when it is already there is skipped, which ends the echo from
    // moveCursorTo.
    if (currentIndex() != target)
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void DataGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (std::exchange(m_followOnShow, false))
        followCursor(m_source.table().currentIndex());
}

void DataGrid::moveCursorTo(int row)
{
    Table& table = m_source.table();
    // A cleared selection (-1), a closed table or the row the cursor is already on changes
    // nothing.
    if (row < 0 || !table.isOpen() || row == table.currentIndex())
        return;
    runGuarded(m_desktop, [&] { table.moveTo(row); });
}

// A double click acts on the row under the pointer even when its first click did not reach the
// grid (the item view would take it for a plain press); elsewhere it does nothing.
void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // Making the index current moves the table's cursor through currentRowChanged before
    // doubleClicked is emitted.
    setCurrentIndex(index);
    emit doubleClicked(index);
}

// A click below the last row keeps the current row selected, as the table's cursor stays on it.
QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}
