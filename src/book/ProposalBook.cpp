/*
 * Owns the tender, proposal and supplier tables, each saved to its file after every post, with
 * their data sources, the summary and the item suggestions, all parented to this object.
 * openTables() opens them from the desktop's data folder after undoing an interrupted joint save,
 * then opens the price catalogue, its writer and its recorder as an optional aid. Each exchange
 * operation receives an ExchangeContext built anew from the tables, the desktop and the two dialog
 * settings. Because the dialog settings are members, the file names they remember carry over from
 * one call to the next.
 */
#include "book/ProposalBook.h"

#include "book/ItemSuggestions.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/PriceCatalogue.h"
#include "catalogue/QuoteRecorder.h"
#include "documents/LetterContents.h"
#include "exchange/ExchangeContext.h"
#include "exchange/ExchangeSteps.h"
#include "exchange/Import.h"
#include "exchange/Reimport.h"
#include "exchange/ReturnFiles.h"
#include "quotes/ProposalSummary.h"
#include "records/BlankKeySweep.h"
#include "records/DataSource.h"
#include "records/FieldNames.h"
#include "records/JointSave.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/AppError.h"
#include "shared/ErrorGuard.h"

namespace {

// Each posted row is written to disk at once, so no separate save step is needed.
Table* savedOnPost(Table* table)
{
    table->setAfterPost([](Table& posted) { posted.save(); });
    return table;
}

// The sweep runs on the table just opened, so it sees the rows read from the file.
void openAndSweep(Table& table, QStringView keyField)
{
    table.open();
    sweepBlankKeys(table, keyField);
}

} // namespace

// The suggestions read the catalogue through a lambda at each use, so they see nullptr until
// openCatalogue() succeeds and the catalogue afterwards.
ProposalBook::ProposalBook(Desktop& desktop, QObject* parent)
    : QObject(parent), m_desktop(desktop),
      m_tenders(savedOnPost(new Table(Schemas::tender(), QStringLiteral("IBpregao"), this))),
      m_items(savedOnPost(new Table(Schemas::proposalItem(), QStringLiteral("IBProposta"), this))),
      m_suppliers(savedOnPost(new Table(Schemas::supplier(), QStringLiteral("IBFornecedor"), this))),
      m_tenderSource(new DataSource(*m_tenders, QStringLiteral("Datapregao"), this)),
      m_itemSource(new DataSource(*m_items, QStringLiteral("Dataproposta"), this)),
      m_supplierSource(new DataSource(*m_suppliers, QStringLiteral("DataIBFornecedor"), this)),
      m_summary(new ProposalSummary(*m_items, this)),
      m_suggestions(new ItemSuggestions(
          *m_tenders, *m_items, [this] { return m_catalogue.get(); }, this))
{
    // Both dialogs share the filter and extension for return files; only the open dialog gets a
    // title.
    const FileDialogSettings returnFiles{
        {}, QStringLiteral("Arquivos de Fornecedores|*.for"), QStringLiteral("*.for"), {}};
    m_openDialog = returnFiles;
    m_openDialog.title = QStringLiteral("Selecione o Arquivo INI");
    m_saveDialog = returnFiles;
}

ProposalBook::~ProposalBook() = default;

void ProposalBook::openTables()
{
    const DataFolder folder = m_desktop.dataFolder();
    // The folder is prepared before recovery, which works on the files inside it.
    folder.prepare();
    // A save of several files that a kill or a power cut interrupted is undone before any opens.
    if (const QString undone = JointSave::recover(folder.path()); !undone.isEmpty())
        m_desktop.showMessage(undone);
    m_suppliers->setDataFile(folder.filePath(Schemas::supplier().dataFileName()));
    m_tenders->setDataFile(folder.filePath(Schemas::tender().dataFileName()));
    m_items->setDataFile(folder.filePath(Schemas::proposalItem().dataFileName()));
    // Suppliers are keyed by their own tender-number field, while tenders and items are keyed by
    // the tender number.
    openAndSweep(*m_suppliers, Field::supplierTenderNumber);
    openAndSweep(*m_tenders, Field::tenderNumber);
    openAndSweep(*m_items, Field::tenderNumber);
    // The catalogue opens last, after the tables it follows.
    openCatalogue(folder);
}

// The catalogue is an aid: one that cannot be opened or written is said once, and quoting goes on
// without it.
void ProposalBook::openCatalogue(const DataFolder& folder)
{
    // A second openTables() keeps the catalogue already open.
    if (m_catalogue)
        return;
    const QString path = folder.filePath(PriceCatalogue::fileName);
    try {
        m_catalogue = std::make_unique<PriceCatalogue>(path);
        m_writer = std::make_unique<CatalogueWriter>(path, [this](const QString& error) {
            m_desktop.showError(QStringLiteral("O catálogo de preços não pôde ser gravado: %1. As cotações continuam "
                                               "sem ele.")
                                    .arg(error));
        });
    } catch (const AppError& error) {
        // A writer that fails to start also lands here, and the reset keeps catalogue() from
        // reporting a catalogue with no writer; the recorder is never made.
        m_catalogue.reset();
        m_desktop.showError(error.text());
        return;
    }
    // Made only when both the catalogue and its writer exist, since it writes the items' quotes
    // through the writer.
    m_recorder = std::make_unique<QuoteRecorder>(*m_tenders, *m_items, *m_writer);
}

void ProposalBook::closeTables()
{
    // runGuarded lets an error in ending the edit be shown while the three tables still close.
    runGuarded(m_desktop, [this] { m_items->endPendingEdit(); });
    m_tenders->close();
    m_suppliers->close();
    m_items->close();
}

void ProposalBook::requireOpenTables()
{
    ::requireOpenTables(exchangeContext({}));
}

LetterTables ProposalBook::letterTables()
{
    requireOpenTables();
    // Ending the edit first makes the letter read saved values.
    m_items->endPendingEdit();
    return {*m_tenders, *m_items, *m_suppliers};
}

ExchangeContext ProposalBook::exchangeContext(const PathShown& showPath)
{
    return ExchangeContext{
        *m_tenders, *m_items, *m_suppliers, m_desktop, m_openDialog, m_saveDialog, [showPath](const QString& path) {
            // An empty showPath is tolerated, so the operations may be called without a window to
            // show the path.
            if (showPath)
                showPath(path);
        }};
}

bool ProposalBook::importMunicipalityFiles(const PathShown& showPath)
{
    ExchangeContext context = exchangeContext(showPath);
    return ::importMunicipalityFiles(context);
}

bool ProposalBook::reimportReturnFiles(const PathShown& showPath)
{
    ExchangeContext context = exchangeContext(showPath);
    return ::reimportReturnFiles(context);
}

bool ProposalBook::writeReturnFiles()
{
    ExchangeContext context = exchangeContext({});
    return ::writeReturnFiles(context);
}
