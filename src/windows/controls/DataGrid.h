#pragma once

#include <QTableView>

class DataSource;
struct FieldDef;
class Desktop;
class TableModel;

// A read-only grid over a data source: whole rows are selected, the selected row follows the
// table's cursor and is marked in the strip at its left, a click moves the cursor, and a double
// click on a row makes it current and reports it by doubleClicked(). A hidden grid follows the
// cursor only when it is shown.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    DataGrid(DataSource& source, Desktop& desktop, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    int columnWidthFor(const FieldDef& field) const;
    void followCursor(int row);
    void moveCursorTo(int row);

    DataSource& m_source;
    Desktop& m_desktop;
    TableModel* m_model;
    bool m_followOnShow = false;
};
