/*
 * Creates the proposal book and then the windows that read it through its item, supplier and
 * tender sources, its summary and its suggestions, all of them held in unique_ptrs. Members are
 * built in declaration order, which is why m_book comes before every window and m_editor comes
 * before the item search and price grid parented to it; they are destroyed in the reverse order.
 * connectWindows then links the windows to each other and to the book, and inCreationOrder hands
 * them to the caller.
 */
#include "windows/ProgramWindows.h"

#include "book/ProposalBook.h"
#include "shared/widgets/MessageBox.h"
#include "shared/widgets/QuestionBox.h"
#include "windows/catalogue/PriceCatalogueWindow.h"
#include "windows/controls/ProgressWindow.h"
#include "windows/controls/UnansweredAccessKeys.h"
#include "windows/editor/ProposalEditor.h"
#include "windows/grid/PriceGrid.h"
#include "windows/letter/LetterCommand.h"
#include "windows/main/MainWindow.h"
#include "windows/report/ReportWindow.h"
#include "windows/search/ItemSearch.h"
#include "windows/supplier/SupplierRegistration.h"

// The supplier registration gets the tender number through a lambda that asks the main window each
// time it runs, not a value copied here.
ProgramWindows::ProgramWindows(Desktop& desktop)
    : m_book(std::make_unique<ProposalBook>(desktop)), m_unansweredAccessKeys(std::make_unique<UnansweredAccessKeys>()),
      m_progressWindow(std::make_unique<ProgressWindow>()),
      m_mainWindow(std::make_unique<MainWindow>(*m_book, desktop)),
      m_editor(std::make_unique<ProposalEditor>(m_book->itemSource(), desktop)),
      m_supplierRegistration(std::make_unique<SupplierRegistration>(
          m_book->supplierSource(), desktop, [main = m_mainWindow.get()] { return main->tenderNumber(); })),
      m_questionBox(std::make_unique<QuestionBox>()), m_messageBox(std::make_unique<MessageBox>()),
      m_reportWindow(std::make_unique<ReportWindow>(desktop, m_book->tenderSource(), m_book->itemSource())),
      // Over the editor that opens it, which gets the focus back when it closes.
      m_itemSearch(std::make_unique<ItemSearch>(m_book->itemSource(), desktop, m_editor.get())),
      m_priceGrid(std::make_unique<PriceGrid>(m_book->itemSource(), m_book->summary(), desktop, m_editor.get())),
      m_catalogueWindow(std::make_unique<PriceCatalogueWindow>(desktop))
{
    connectWindows(desktop);
}

void ProgramWindows::connectWindows(Desktop& desktop)
{
    ProposalBook& book = *m_book;
    MainWindow* main = m_mainWindow.get();
    // Captures book and desktop by reference, so the Desktop passed to the constructor has to
    // outlive every letter the main window asks for.
    const auto makeLetter = [&book, &desktop, main](const QString& tenderNumber) {
        makeProposalLetter(book.letterTables(), tenderNumber, desktop, main);
    };
    // Takes the book's catalogue at the moment of browsing, so every opening shows the current
    // one.
    const auto showCatalogue = [&book, catalogue = m_catalogueWindow.get()] { catalogue->browse(book.catalogue()); };
    m_mainWindow->connectWindows({*m_supplierRegistration, *m_editor,
                                  [report = m_reportWindow.get()] { report->preview(); }, makeLetter, showCatalogue});
    m_editor->setItemSearch(*m_itemSearch);
    // The price grid receives the book's suggestions before the editor is linked to it.
    m_priceGrid->offerSuggestions(m_book->suggestions());
    m_editor->setPriceGrid(*m_priceGrid);
    m_editor->showSummary(m_book->summary());
    m_editor->showSuggestions(m_book->suggestions());
}

ProgramWindows::~ProgramWindows() = default;

QList<QWidget*> ProgramWindows::inCreationOrder() const
{
    // Nine entries in member declaration order; the progress window and the access-key object are
    // not part of the list.
    return {m_mainWindow.get(),  m_editor.get(),     m_supplierRegistration.get(),
            m_questionBox.get(), m_messageBox.get(), m_reportWindow.get(),
            m_itemSearch.get(),  m_priceGrid.get(),  m_catalogueWindow.get()};
}
