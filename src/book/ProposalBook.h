#pragma once

#include "shared/Desktop.h"

#include <QObject>
#include <functional>
#include <memory>

class DataSource;
class ItemSuggestions;
struct LetterTables;
class CatalogueWriter;
class PriceCatalogue;
class QuoteRecorder;
class ProposalSummary;
class Table;
struct ExchangeContext;

// What the program holds for the supplier: the tender, proposal and supplier tables with their
// data files, the data sources the windows bind to, the proposal's summary, and the operations
// that work on all three tables at once. Created before any window and kept until the program
// ends. The boxes an operation shows between its steps go through the Desktop; what it ends with
// is returned to the window that started it.
class ProposalBook : public QObject {
    Q_OBJECT

public:
    // Shows the path of the file an operation reads, in the window that started it.
    using PathShown = std::function<void(const QString&)>;

    explicit ProposalBook(Desktop& desktop, QObject* parent = nullptr);
    ~ProposalBook() override;

    Table& tenders() const { return *m_tenders; }     // IBpregao
    Table& items() const { return *m_items; }         // IBProposta
    Table& suppliers() const { return *m_suppliers; } // IBFornecedor
    DataSource& tenderSource() const { return *m_tenderSource; }
    DataSource& itemSource() const { return *m_itemSource; }
    DataSource& supplierSource() const { return *m_supplierSource; }
    ProposalSummary& summary() const { return *m_summary; }
    // The catalogue's suggestion for each item.
    ItemSuggestions& suggestions() const { return *m_suggestions; }
    // The return files' dialogs, with the file names they remember from one use to the next.
    FileDialogSettings& openDialog() { return m_openDialog; }
    FileDialogSettings& saveDialog() { return m_saveDialog; }
    // The price catalogue, or nullptr when it could not be opened; what is being written into it
    // is written once the writer has finished (CatalogueWriter::waitUntilWritten).
    PriceCatalogue* catalogue() const { return m_catalogue.get(); }
    CatalogueWriter* catalogueWriter() const { return m_writer.get(); }

    // Undoes a save of several files that was cut short, opens the three data files from the data
    // folder and drops the rows left with a blank tender number. Stops at the first file that
    // cannot be read, whose table stays closed.
    void openTables();
    // An item left in editing is kept, not dropped.
    void closeTables();

    // The tables a proposal letter is read from. The letter states what is saved: an item left in
    // editing is saved first, as the report does.
    LetterTables letterTables();

    // Each true when it ran to its end, having replaced (import, re-import) or written (return
    // files) everything; false when the user gave up on the way.
    bool importMunicipalityFiles(const PathShown& showPath);
    bool reimportReturnFiles(const PathShown& showPath);
    bool writeReturnFiles();

private:
    // A data file that could not be read at start-up is named, with what the user can do about it.
    void requireOpenTables();
    ExchangeContext exchangeContext(const PathShown& showPath);
    void openCatalogue(const DataFolder& folder);

    Desktop& m_desktop;
    Table* m_tenders;
    Table* m_items;
    Table* m_suppliers;
    DataSource* m_tenderSource;
    DataSource* m_itemSource;
    DataSource* m_supplierSource;
    ProposalSummary* m_summary;
    ItemSuggestions* m_suggestions;
    FileDialogSettings m_openDialog;
    FileDialogSettings m_saveDialog;
    std::unique_ptr<PriceCatalogue> m_catalogue; // read on this thread: suggestions, the catalogue window
    std::unique_ptr<CatalogueWriter> m_writer;   // writes the quotes on a thread of its own
    std::unique_ptr<QuoteRecorder> m_recorder;   // follows the items into the catalogue
};
