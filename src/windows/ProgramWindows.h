#pragma once

#include <QList>
#include <memory>

class Desktop;
class ItemSearch;
class MainWindow;
class MessageBox;
class PriceCatalogueWindow;
class PriceGrid;
class ProgressWindow;
class ProposalBook;
class ProposalEditor;
class QuestionBox;
class QWidget;
class ReportWindow;
class SupplierRegistration;
class UnansweredAccessKeys;

// What the program holds (the proposal book, created first), its nine windows bound to it, created
// hidden in this order and kept until the program ends, and the rule that an access key no
// control answers does nothing in any of them.
class ProgramWindows {
public:
    explicit ProgramWindows(Desktop& desktop);
    ~ProgramWindows();

    ProposalBook& book() const { return *m_book; }
    MainWindow& mainWindow() const { return *m_mainWindow; }
    ProposalEditor& editor() const { return *m_editor; }
    SupplierRegistration& supplierRegistration() const { return *m_supplierRegistration; }
    QuestionBox& questionBox() const { return *m_questionBox; }
    MessageBox& messageBox() const { return *m_messageBox; }
    ReportWindow& reportWindow() const { return *m_reportWindow; }
    PriceGrid& priceGrid() const { return *m_priceGrid; }
    PriceCatalogueWindow& catalogueWindow() const { return *m_catalogueWindow; }
    QList<QWidget*> inCreationOrder() const;

private:
    void connectWindows(Desktop& desktop);

    std::unique_ptr<ProposalBook> m_book;
    std::unique_ptr<UnansweredAccessKeys> m_unansweredAccessKeys;
    std::unique_ptr<ProgressWindow> m_progressWindow;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<ProposalEditor> m_editor;
    std::unique_ptr<SupplierRegistration> m_supplierRegistration;
    std::unique_ptr<QuestionBox> m_questionBox;
    std::unique_ptr<MessageBox> m_messageBox;
    std::unique_ptr<ReportWindow> m_reportWindow;
    std::unique_ptr<ItemSearch> m_itemSearch;
    std::unique_ptr<PriceGrid> m_priceGrid;
    std::unique_ptr<PriceCatalogueWindow> m_catalogueWindow;
};
