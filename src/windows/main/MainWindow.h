#pragma once

#include "Desktop.h"
#include "Table.h"

#include <QWidget>

class DataGrid;
class DataSource;
struct ExchangeContext;
class ProposalEditor;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportWindow;
class StatusBar;
class SupplierRegistration;

// The main window: lists the tenders, chooses the one to work on, and starts every operation.
// It owns the tender and proposal tables.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int designWidth = 804;
    static constexpr int designHeight = 381;

    explicit MainWindow(Desktop& desktop);

    // The windows it opens, which are created after it.
    void connectWindows(ProposalEditor& editor, SupplierRegistration& supplierRegistration, ReportWindow& report);

    Table& tenders() const { return *m_tenders; }
    Table& items() const { return *m_items; }
    DataSource& tenderSource() const { return *m_tenderSource; }
    DataSource& itemSource() const { return *m_itemSource; }
    // The number of the tender being worked on, as typed into the tender-number box.
    QString tenderNumber() const;
    FileDialogSettings& openDialog() { return m_openDialog; }
    FileDialogSettings& saveDialog() { return m_saveDialog; }

signals:
    // The main window closed: the program ends, whatever other windows are still open.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void placeControls();
    void setTabOrder();
    void connectHandlers();
    void scaleToScreen(QSize screen);

    void fitToScreen();
    void openTables();
    void closeTables();
    void openAndSweep(Table& table, QStringView keyField);
    void showTenderNumberBox();
    void findTender(const QString& text);
    void openSupplierAndEditor();
    void takeTenderFromGrid();
    void followProposalState(TableState state);
    void runImport();
    void takeFirstImportedTender();
    void runReturnFiles();
    void runReimport();
    void showReport();
    void makeLetter();
    void revealReturnFilesButton();
    ExchangeContext exchangeContext(QLineEdit* pathBox);

    Desktop& m_desktop;
    Table* m_tenders;
    Table* m_items;
    DataSource* m_tenderSource;
    DataSource* m_itemSource;
    FileDialogSettings m_openDialog;
    FileDialogSettings m_saveDialog;
    ProposalEditor* m_editor = nullptr;
    SupplierRegistration* m_supplierRegistration = nullptr;
    ReportWindow* m_reportWindow = nullptr;
    bool m_shown = false;

    QWidget* m_banner = nullptr;
    QPushButton* m_searchButton = nullptr;      // dxButton2
    QPushButton* m_exitButton = nullptr;        // dxButton3
    QLineEdit* m_tenderNumber = nullptr;        // numpreg
    DataGrid* m_tenderGrid = nullptr;           // DBGrid1
    QPushButton* m_firstButton = nullptr;       // dxButton1
    QPushButton* m_priorButton = nullptr;       // dxButton9
    QPushButton* m_nextButton = nullptr;        // dxButton10
    QPushButton* m_lastButton = nullptr;        // dxButton11
    QPushButton* m_returnFilesButton = nullptr; // JvXPButton1
    QLineEdit* m_importPath = nullptr;          // arqvorkel
    QPushButton* m_importButton = nullptr;      // Button1
    QPushButton* m_reportButton = nullptr;      // dxButton4
    QPushButton* m_letterButton = nullptr;      // the proposal letter
    QLineEdit* m_returnPath = nullptr;          // ArqRetorno
    QPushButton* m_reimportButton = nullptr;    // FlatButton1
    QLabel* m_importLabel = nullptr;            // Label10
    QLabel* m_reimportLabel = nullptr;          // Label1
    StatusBar* m_statusBar = nullptr;           // StatusBar1
};
