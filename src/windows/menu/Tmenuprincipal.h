#pragma once

#include "Desktop.h"
#include "Table.h"

#include <QWidget>

class DataSource;
class ProposalEditor;
struct ExchangeContext;
class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportWindow;
class StatusBar;
class SupplierRegistration;

// The main window: lists the tenders, chooses the one to work on, and starts every operation.
// It owns the tender and proposal tables.
class Tmenuprincipal : public QWidget {
    Q_OBJECT

public:
    static constexpr int designWidth = 804;
    static constexpr int designHeight = 381;

    explicit Tmenuprincipal(Desktop& desktop);

    // The windows it opens, which are created after it.
    void connectWindows(ProposalEditor& editor, SupplierRegistration& supplierRegistration, ReportWindow& report);

    Table& IBpregao() const { return *m_tenders; }
    Table& IBProposta() const { return *m_items; }
    DataSource& Datapregao() const { return *m_tenderSource; }
    DataSource& Dataproposta() const { return *m_itemSource; }
    FileDialogSettings& OpenDialog1() { return m_openDialog; }
    FileDialogSettings& SaveDialog1() { return m_saveDialog; }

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

    void FormCreate();
    void FormShow();
    void FormClose();
    void openAndSweep(Table& table, QStringView keyField);
    void dxButton2Click();
    void numpregChange(const QString& text);
    void numpregFocusOut(Qt::FocusReason reason);
    void numpregExit();
    void DBGrid1DblClick();
    void DatapropostaStateChange(TableState state);
    void Button1Click();
    void JvXPButton1Click();
    void FlatButton1Click();
    void dxButton4Click();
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
    bool m_dropPress = false; // the mouse press that left the tender-number box is still to come

    QWidget* m_banner = nullptr;
    QPushButton* m_search = nullptr;     // dxButton2
    QPushButton* m_exit = nullptr;       // dxButton3
    QLineEdit* m_number = nullptr;       // numpreg
    DataGrid* m_grid = nullptr;          // DBGrid1
    QPushButton* m_first = nullptr;      // dxButton1
    QPushButton* m_prior = nullptr;      // dxButton9
    QPushButton* m_next = nullptr;       // dxButton10
    QPushButton* m_last = nullptr;       // dxButton11
    QPushButton* m_copy = nullptr;       // JvXPButton1
    QLineEdit* m_importPath = nullptr;   // arqvorkel
    QPushButton* m_import = nullptr;     // Button1
    QPushButton* m_report = nullptr;     // dxButton4
    QLineEdit* m_returnPath = nullptr;   // ArqRetorno
    QPushButton* m_reimport = nullptr;   // FlatButton1
    QLabel* m_importLabel = nullptr;     // Label10
    QLabel* m_reimportLabel = nullptr;   // Label1
    StatusBar* m_statusBar = nullptr;    // StatusBar1
};
