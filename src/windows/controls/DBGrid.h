#pragma once

#include <QTableView>

class DataSource;
struct FieldDef;
class Desktop;
class TableModel;

// A read-only grid over a data source: whole rows are selected, the selected row follows the
// table's cursor, and a click moves the cursor.
class DBGrid : public QTableView {
    Q_OBJECT

public:
    DBGrid(DataSource& source, Desktop& desktop, QWidget* parent = nullptr);

private:
    int columnWidthFor(const FieldDef& field) const;
    void followCursor(int row);
    void moveCursorTo(int row);

    DataSource& m_source;
    Desktop& m_desktop;
    TableModel* m_model;
};
