#pragma once

#include "shared/Desktop.h"

#include <QDialog>

class CatalogueModel;
class PriceCatalogue;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The price catalogue looked through: every line whose description holds the words typed, the
// most recent tender first, so that every price a product had is seen; the lines chosen deleted,
// the lines shown exported to a spreadsheet, and old return files imported. Framed and resizable;
// "Fechar" or Escape closes it.
class PriceCatalogueWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int designWidth = 784;
    static constexpr int designHeight = 520;
    // The most lines one search shows.
    static constexpr int shownLimit = 1000;

    explicit PriceCatalogueWindow(Desktop& desktop, QWidget* parent = nullptr);

    // Shows the catalogue's lines until the window is closed; without a catalogue, says so.
    void browse(PriceCatalogue* catalogue);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placeControls();
    void connectHandlers();

    void refresh();
    void showFound(qint64 found);
    void enableCommands();
    QList<qint64> selectedIds() const;
    void removeSelected();
    void exportShown();
    void importHistoryFolder();

    Desktop& m_desktop;
    PriceCatalogue* m_catalogue = nullptr;
    FileDialogSettings m_saveDialog;
    FileDialogSettings m_folderDialog;
    CatalogueModel* m_model = nullptr;
    QWidget* m_banner = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_found = nullptr;
    QTableView* m_table = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
