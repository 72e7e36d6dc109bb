#pragma once

#include <QDialog>

class DataComboBox;
class DataEdit;
class DataSource;
class Desktop;
class FocusMoves;
class ItemSuggestions;
class ProposalSummary;
class QLabel;
class QPushButton;
class QTabWidget;
class Table;

// The proposal editor: quotes the proposal items one by one through Dataproposta. It has no table
// of its own: it shows and changes whatever item is current, wherever the cursor was moved.
class ProposalEditor : public QDialog {
    Q_OBJECT

public:
    static constexpr int designWidth = 700;
    static constexpr int designHeight = 388;

    ProposalEditor(DataSource& items, Desktop& desktop, QWidget* parent = nullptr);

    // "Localizar" and "Cotação em Planilha" open them; they are created after the editor.
    void setItemSearch(QDialog& search) { m_itemSearch = &search; }
    void setPriceGrid(QDialog& grid) { m_priceGrid = &grid; }
    // The status strip shows where the proposal stands, as it changes.
    void showSummary(ProposalSummary& summary);
    // The status strip shows, after the summary, the catalogue's suggestion for the item shown;
    // Ctrl+Enter puts the item in editing with the suggested brand, unit price and total, ready
    // for "OK".
    void showSuggestions(ItemSuggestions& suggestions);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placeControls();
    void placeFields();
    void setVisitingOrder();
    void connectHandlers();
    void watchFocusMoves();
    void deriveStatusOfItemsChangedHere();
    void followState();

    void confirm();
    void change();
    void cancel();
    void searchItem();
    void showStatus();
    void takeSuggestion();
    void openPriceGrid();

    Table& m_items;
    DataSource& m_itemSource;
    Desktop& m_desktop;
    QDialog* m_itemSearch = nullptr;
    QDialog* m_priceGrid = nullptr;
    FocusMoves* m_moves = nullptr;
    // The item in editing was put there from this window (typing, "Alterar"), not by an import.
    bool m_editStartedHere = false;

    QWidget* m_banner = nullptr;
    QTabWidget* m_pages = nullptr;      // Paginas
    DataEdit* m_tenderNumber = nullptr; // DBEdit2
    DataEdit* m_itemNumber = nullptr;   // EDCADCLICODIGO
    DataEdit* m_description = nullptr;  // EDCADCLIFANTASIA
    DataEdit* m_brand = nullptr;        // DBEdit3
    DataEdit* m_unit = nullptr;         // EDCADCLIENDE
    DataEdit* m_quantity = nullptr;     // DBEdit5
    DataEdit* m_unitPrice = nullptr;    // EDCADCLICIDADE
    DataEdit* m_total = nullptr;        // DBEdit6
    DataComboBox* m_status = nullptr;   // DBComboBox1
    QLabel* m_statusStrip = nullptr;    // Panel2
    ProposalSummary* m_summary = nullptr;
    ItemSuggestions* m_suggestions = nullptr;
    QPushButton* m_okButton = nullptr;         // OkBtn
    QPushButton* m_cancelButton = nullptr;     // CancelaBtn
    QPushButton* m_closeButton = nullptr;      // FechaBtn
    QPushButton* m_firstButton = nullptr;      // dxButton1
    QPushButton* m_priorButton = nullptr;      // dxButton2
    QPushButton* m_nextButton = nullptr;       // dxButton3
    QPushButton* m_lastButton = nullptr;       // dxButton4
    QPushButton* m_changeButton = nullptr;     // dxButton6
    QPushButton* m_itemSearchButton = nullptr; // SpeedButton1
    QPushButton* m_priceGridButton = nullptr;
};
