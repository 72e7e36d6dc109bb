#pragma once

#include "records/Table.h"
#include "shared/Desktop.h"

#include <QWidget>
#include <functional>
#include <optional>

class DataGrid;
class ProposalBook;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusBar;

// The main window: lists the tenders, chooses the one to work on, and starts every operation.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int designWidth = 804;
    static constexpr int designHeight = 381;

    // What the main window opens, created after it.
    struct OpenedWindows {
        QDialog& supplierRegistration;
        QDialog& editor;
        std::function<void()> previewReport;
        std::function<void(const QString& tenderNumber)> makeLetter;
        std::function<void()> showCatalogue;
    };

    MainWindow(ProposalBook& book, Desktop& desktop);

    void connectWindows(const OpenedWindows& windows);

    // The number of the tender being worked on, as typed into the tender-number box.
    QString tenderNumber() const;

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
    void showTenderNumberBox();
    void findTender(const QString& text);
    void openSupplierAndEditor();
    void takeTenderFromGrid();
    void runImport();
    void takeFirstImportedTender();
    void runReturnFiles();
    void runReimport();
    void showReport();
    void makeLetter();
    void showCatalogue();
    void revealReturnFilesButton();

    ProposalBook& m_book;
    Desktop& m_desktop;
    Table& m_tenders;
    std::optional<OpenedWindows> m_windows;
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
    QPushButton* m_catalogueButton = nullptr;   // the price catalogue
    QLineEdit* m_returnPath = nullptr;          // ArqRetorno
    QPushButton* m_reimportButton = nullptr;    // FlatButton1
    QLabel* m_importLabel = nullptr;            // Label10
    QLabel* m_reimportLabel = nullptr;          // Label1
    StatusBar* m_statusBar = nullptr;           // StatusBar1
};
