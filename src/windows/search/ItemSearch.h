#pragma once

#include <QDialog>

class DataGrid;
class DataSource;
class Desktop;
class QLineEdit;
class QPushButton;

// The item search, opened from the proposal editor: finds a proposal item by the beginning of its
// code or description as the user types, or lets it be picked from the list. It works on the
// proposal table's one cursor, so the item it leaves current is the one the editor shows.
class ItemSearch : public QDialog {
    Q_OBJECT

public:
    static constexpr int designWidth = 547;
    static constexpr int designHeight = 363;

    ItemSearch(DataSource& items, Desktop& desktop, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(DataSource& items);
    void placeControls();
    void setVisitingOrder();
    void connectHandlers();
    // Moves the cursor to the first item whose field begins with the typed text; nothing when
    // the text is empty or no item matches.
    void findItem(const char* field, const QString& typed);

    DataSource& m_items;
    Desktop& m_desktop;
    QWidget* m_banner = nullptr;
    QLineEdit* m_code = nullptr;        // edbusca1
    QLineEdit* m_description = nullptr; // EDBUSCA
    QPushButton* m_confirm = nullptr;   // SpeedButton2
    DataGrid* m_grid = nullptr;         // DBGrid1
    QPushButton* m_first = nullptr;     // dxButton1
    QPushButton* m_prior = nullptr;     // dxButton2
    QPushButton* m_next = nullptr;      // dxButton3
    QPushButton* m_last = nullptr;      // dxButton4
};
