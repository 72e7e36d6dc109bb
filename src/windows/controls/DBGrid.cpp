/*
 * Keeps a read-only QTableView and the data source's table on the same row in both directions. The
 * table's cursorMoved signal and the model's reset drive followCursor, which selects the cursor's
 * row and scrolls to it. The user's change of current row drives moveCursorTo, which moves the
 * table's cursor inside the desktop's error guard. Each side returns without acting when its row
 * already matches, so the two never call each other in a loop.
 */
#include "DBGrid.h"

#include "DataSource.h"
#include "ErrorGuard.h"
#include "TableModel.h"

#include <QHeaderView>
#include <algorithm>

DBGrid::DBGrid(DataSource& source, Desktop& desktop, QWidget* parent)
    : QTableView(parent), m_source(source), m_desktop(desktop), m_model(new TableModel(source.table(), this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    Table& table = source.table();
    for (int column = 0; column < table.schema().fieldCount(); ++column)
        setColumnWidth(column, columnWidthFor(table.schema().field(column)));
    connect(&table, &Table::cursorMoved, this, &DBGrid::followCursor);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { followCursor(m_source.table().currentIndex()); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveCursorTo(current.row()); });
}

int DBGrid::columnWidthFor(const FieldDef& field) const
{
    // A text field is sized for its size clamped to 8 to 32 characters, and any other field for
    // 12; for example size 50 gives 32 and size 4 gives 8. The title's width plus 16 pixels is the
    // minimum.
    const int characters = field.kind == FieldKind::Text ? std::clamp(field.size, 8, 32) : 12;
    const int title = fontMetrics().horizontalAdvance(field.title()) + 16;
    return std::max(title, characters * fontMetrics().averageCharWidth() + 10);
}

void DBGrid::followCursor(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    // Keeps the current column; when there is no current cell the column is -1, so column 0 is
    // used.
    const int column = std::max(currentIndex().column(), 0);
    const QModelIndex target = m_model->index(row, column);
    if (currentIndex() != target)
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void DBGrid::moveCursorTo(int row)
{
    Table& table = m_source.table();
    if (row < 0 || !table.isOpen() || row == table.currentIndex())
        return;
    runGuarded(m_desktop, [&] { table.moveTo(row); });
}
