#pragma once

#include <QList>
#include <memory>

class Desktop;
class ItemSearch;
class MainWindow;
class MessageBox;
class PriceGrid;
class ProgressWindow;
class ProposalEditor;
class ProposalSummary;
class QuestionBox;
class QWidget;
class ReportWindow;
class SupplierRegistration;
class UnansweredAccessKeys;

// The program's eight windows, created hidden in this order and kept until the program ends, the
// summary of the proposal that the editor and the price grid show, and the rule that an access
// key no control answers does nothing in any of them.
class ProgramWindows {
public:
    explicit ProgramWindows(Desktop& desktop);
    ~ProgramWindows();

    MainWindow& mainWindow() const { return *m_mainWindow; }
    ProposalEditor& editor() const { return *m_editor; }
    SupplierRegistration& supplierRegistration() const { return *m_supplierRegistration; }
    QuestionBox& questionBox() const { return *m_questionBox; }
    MessageBox& messageBox() const { return *m_messageBox; }
    ReportWindow& reportWindow() const { return *m_reportWindow; }
    PriceGrid& priceGrid() const { return *m_priceGrid; }
    ProposalSummary& summary() const { return *m_summary; }
    QList<QWidget*> inCreationOrder() const;

private:
    std::unique_ptr<UnansweredAccessKeys> m_unansweredAccessKeys;
    std::unique_ptr<ProgressWindow> m_progressWindow;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<ProposalSummary> m_summary;
    std::unique_ptr<ProposalEditor> m_editor;
    std::unique_ptr<SupplierRegistration> m_supplierRegistration;
    std::unique_ptr<QuestionBox> m_questionBox;
    std::unique_ptr<MessageBox> m_messageBox;
    std::unique_ptr<ReportWindow> m_reportWindow;
    std::unique_ptr<ItemSearch> m_itemSearch;
    std::unique_ptr<PriceGrid> m_priceGrid;
};
