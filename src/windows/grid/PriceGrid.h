#pragma once

#include <QDialog>

class DataSource;
class Desktop;
class ItemSuggestions;
class PriceGridView;
class ProposalSummary;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;

// The price grid, opened from the proposal editor: every proposal item in one grid, its brand
// and unit price typed down the column or pasted from a spreadsheet, each changed item quoted
// and saved as the editor does it. The summary of the proposal stands below the grid. "Fechar"
// or Escape closes it once the cell being typed into, if any, is written.
class PriceGrid : public QDialog {
    Q_OBJECT

public:
    static constexpr int designWidth = 784;
    static constexpr int designHeight = 520;

    PriceGrid(DataSource& items, ProposalSummary& summary, Desktop& desktop, QWidget* parent = nullptr);

    PriceGridView& grid() const { return *m_grid; }
    // Puts a button into the bar along the bottom, before "Fechar".
    void addButton(QPushButton* button);
    // Shows the catalogue's suggestions, looked for again each time the grid is shown, with
    // Ctrl+Enter and "Aplicar Sugestões" to take them.
    void offerSuggestions(ItemSuggestions& suggestions);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(DataSource& items);
    void placeControls();

    Desktop& m_desktop;
    QWidget* m_banner = nullptr;
    QLabel* m_hint = nullptr;
    PriceGridView* m_grid = nullptr;
    QLabel* m_summary = nullptr;
    QVBoxLayout* m_body = nullptr;
    QHBoxLayout* m_buttonBar = nullptr;
    ItemSuggestions* m_suggestions = nullptr;
    QPushButton* m_closeButton = nullptr;
};
