/*
 * Builds the eight windows with the main window first, because the summary, editor, report window,
 * item search and price grid take their items or their item and tender sources from it.
 * Declaration order in the header fixes the build order, so m_summary has to precede the price
 * grid that receives it. Afterwards the main window is linked to the editor, supplier registration
 * and report window, and the editor gets its item search, price grid and summary.
 */
#include "StartUp.h"

#include "ItemSearch.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PriceGrid.h"
#include "ProgressWindow.h"
#include "ProposalEditor.h"
#include "ProposalSummary.h"
#include "QuestionBox.h"
#include "ReportWindow.h"
#include "SupplierRegistration.h"
#include "UnansweredAccessKeys.h"

// m_summary is declared after m_mainWindow, so the main window's items already exist when the
// summary is built from them.
ProgramWindows::ProgramWindows(Desktop& desktop)
    : m_unansweredAccessKeys(std::make_unique<UnansweredAccessKeys>()),
      m_progressWindow(std::make_unique<ProgressWindow>()), m_mainWindow(std::make_unique<MainWindow>(desktop)),
      m_summary(std::make_unique<ProposalSummary>(m_mainWindow->items())),
      m_editor(std::make_unique<ProposalEditor>(m_mainWindow->itemSource(), desktop)),
      m_supplierRegistration(std::make_unique<SupplierRegistration>(
          desktop, [main = m_mainWindow.get()] { return main->tenderNumber(); })),
      m_questionBox(std::make_unique<QuestionBox>()), m_messageBox(std::make_unique<MessageBox>()),
      m_reportWindow(std::make_unique<ReportWindow>(desktop, m_mainWindow->tenderSource(), m_mainWindow->itemSource())),
      // Over the editor that opens it, which gets the focus back when it closes.
      m_itemSearch(std::make_unique<ItemSearch>(m_mainWindow->itemSource(), desktop, m_editor.get())),
      m_priceGrid(std::make_unique<PriceGrid>(m_mainWindow->itemSource(), *m_summary, desktop, m_editor.get()))
{
    // Runs only after every member exists, because each call takes references to windows built
    // above.
    m_mainWindow->connectWindows(*m_editor, *m_supplierRegistration, *m_reportWindow);
    m_editor->setItemSearch(*m_itemSearch);
    m_editor->setPriceGrid(*m_priceGrid);
    m_editor->showSummary(*m_summary);
}

ProgramWindows::~ProgramWindows() = default;

QList<QWidget*> ProgramWindows::inCreationOrder() const
{
    // Eight entries in build order; the summary is not a window and is left out.
    return {m_mainWindow.get(), m_editor.get(),       m_supplierRegistration.get(), m_questionBox.get(),
            m_messageBox.get(), m_reportWindow.get(), m_itemSearch.get(),           m_priceGrid.get()};
}
