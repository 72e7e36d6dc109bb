#pragma once

#include "quotes/sheet/PricePlan.h"
#include "shared/Desktop.h"

#include <QObject>

class QPushButton;
class Table;

// "Exportar Planilha" and "Importar Planilha" of a window that shows the proposal items: the
// items written to an .xlsx workbook for the supplier to fill in, and the prices of such a sheet
// (or of a .csv file) read back, shown in a preview and applied in one save when confirmed.
// Each dialog remembers the file last chosen.
class PriceSheetCommands : public QObject {
    Q_OBJECT

public:
    PriceSheetCommands(Table& items, Desktop& desktop, QWidget& window);

    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }

    void exportSheet();
    void importSheet();

private:
    QString offeredName() const;

    Table& m_items;
    Desktop& m_desktop;
    QWidget& m_window;
    QPushButton* m_export;
    QPushButton* m_import;
    FileDialogSettings m_saveDialog;
    FileDialogSettings m_openDialog;
};
