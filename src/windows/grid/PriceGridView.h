#pragma once

#include "quotes/ItemQuote.h"
#include "windows/grid/PasteUndo.h"

#include <QTableView>

class CellEditing;
class Desktop;
class ItemSuggestions;
class Table;
class TableModel;

// The grid of the price grid window: every proposal item, by tender and item number as a reader
// counts them (2 before 10), its brand and unit price typed in place. Enter writes the cell and goes down the column
// (it stays on the last row); Tab and the arrow keys move as a grid does. Ctrl+V pastes a column copied from a
// spreadsheet from the current cell down the grid, as one all-or-nothing save; Ctrl+Z takes back the
// last paste, as long as nothing has been typed or pasted since and no item was added or removed.
// Once suggestions are shown, Ctrl+Enter gives the current item the brand and unit price the
// catalogue suggests, undone by Ctrl+Z as a paste is.
class PriceGridView : public QTableView {
    Q_OBJECT

public:
    PriceGridView(Table& items, Desktop& desktop, QWidget* parent = nullptr);

    TableModel& gridModel() const { return *m_model; }
    // Adds the column "Sugestão", the catalogue's suggestion for each item.
    void showSuggestions(ItemSuggestions& suggestions);
    // The cell of `field` of the item in table row `row`.
    QModelIndex cell(int row, QStringView field) const;
    // Writes the cell being typed into, if any. False when its text was refused.
    bool finishEditing();
    void paste();
    void undoPaste();
    void takeSuggestion();
    // Gives items their brands and prices in one save, as a paste does: Ctrl+Z takes it back.
    void applyChanges(const QList<ItemQuote::Change>& changes);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool writeCell(const QModelIndex& index, const QString& typed);
    void setColumnWidths();

    Table& m_items;
    Desktop& m_desktop;
    TableModel* m_model;
    CellEditing* m_editing;
    PasteUndo m_undo;
    ItemSuggestions* m_suggestions = nullptr;
};
