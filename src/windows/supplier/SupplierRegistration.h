#pragma once

#include <QDialog>
#include <functional>

class DataComboBox;
class DataEdit;
class DataSource;
class Desktop;
class FocusMoves;
class QPushButton;
class QTabWidget;
class Table;

// The supplier registration window: the supplier's own company data, tied to the tender being
// worked on, through DataIBFornecedor.
class SupplierRegistration : public QDialog {
    Q_OBJECT

public:
    static constexpr int designWidth = 719;
    static constexpr int designHeight = 324;
    // The tender being worked on: the main window's tender-number box.
    using TenderNumber = std::function<QString()>;

    SupplierRegistration(DataSource& suppliers, Desktop& desktop, TenderNumber tenderNumber, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How a document-number edit is left.
    struct DocumentRule {
        DataEdit* edit;
        QString emptyText;
        QString blankMessage;
        bool blankInMessageBox;
        bool (*isValid)(const QString&);
        QString invalidMessage;
        QWidget* next;
    };

    void buildControls();
    void placeControls();
    void setVisitingOrder();
    void connectHandlers();
    void watchFocusMoves();

    void startVisit();
    void followState();
    QWidget* leavePersonType();
    QWidget* enterDocument(DataEdit* edit, const QString& personType, const QString& message);
    QWidget* leaveDocument(const DocumentRule& rule);
    void confirm();
    void cancel();

    Desktop& m_desktop;
    TenderNumber m_tenderNumber;
    Table* m_suppliers;
    DataSource* m_supplierSource;
    FocusMoves* m_moves = nullptr;
    bool m_placed = false;

    QWidget* m_banner = nullptr;
    QTabWidget* m_pages = nullptr;
    QPushButton* m_firstButton = nullptr;      // dxButton2
    QPushButton* m_priorButton = nullptr;      // dxButton3
    QPushButton* m_nextButton = nullptr;       // dxButton4
    QPushButton* m_lastButton = nullptr;       // dxButton5
    DataEdit* m_code = nullptr;                // EDCADFORCODIGO
    DataEdit* m_legalName = nullptr;           // EDCADFORRAZAO
    DataComboBox* m_personType = nullptr;      // DBComboBox1
    DataEdit* m_cpf = nullptr;                 // EDCADFORCPF
    DataEdit* m_cnpj = nullptr;                // EDCADFORCGC
    DataEdit* m_representative = nullptr;      // EDCADFORENDE
    DataEdit* m_tenderNumberEdit = nullptr;    // DBEdit3
    DataEdit* m_representativeCpf = nullptr;   // DBEdit1
    DataEdit* m_identityCard = nullptr;        // DBEdit2
    DataComboBox* m_microEnterprise = nullptr; // DBComboBox2
    QPushButton* m_okButton = nullptr;         // OkBtn
    QPushButton* m_cancelButton = nullptr;     // CancelaBtn
    QPushButton* m_closeButton = nullptr;      // FechaBtn
};
