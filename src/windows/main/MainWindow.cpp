#include "MainWindow.h"

#include "BlankKeySweep.h"
#include "DataGrid.h"
#include "DataSource.h"
#include "EnterAsTab.h"
#include "ErrorGuard.h"
#include "ExchangeContext.h"
#include "FocusMoves.h"
#include "Formats.h"
#include "Import.h"
#include "JointSave.h"
#include "LetterCommand.h"
#include "ProposalEditor.h"
#include "Records.h"
#include "Reimport.h"
#include "ReportWindow.h"
#include "ReturnFiles.h"
#include "StatusBar.h"
#include "SupplierRegistration.h"
#include "TableFilling.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusTipEvent>

namespace {

const QString minimumResolutionText = QStringLiteral(
    "Este programa foi Para Uma Resulução Mínima de 800 X 600.\nAconselhamos que altere a resolução de vídeo agora!");

} // namespace

MainWindow::MainWindow(Desktop& desktop)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_desktop(desktop),
      m_tenders(new Table(Records::tender(), QStringLiteral("IBpregao"), this)),
      m_items(new Table(Records::proposalItem(), QStringLiteral("IBProposta"), this)),
      m_tenderSource(new DataSource(*m_tenders, QStringLiteral("Datapregao"), this)),
      m_itemSource(new DataSource(*m_items, QStringLiteral("Dataproposta"), this))
{
    setObjectName(QStringLiteral("Tmenuprincipal"));
    setWindowTitle(QStringLiteral("Ruzoda"));
    const FileDialogSettings returnFiles{
        {}, QStringLiteral("Arquivos de Fornecedores|*.for"), QStringLiteral("*.for"), {}};
    m_openDialog = returnFiles;
    m_openDialog.title = QStringLiteral("Selecione o Arquivo INI");
    m_saveDialog = returnFiles;
    m_tenders->setAfterPost([](Table& table) { table.save(); });
    m_items->setAfterPost([](Table& table) { table.save(); });

    buildControls();
    placeControls();
    setTabOrder();
    connectHandlers();
    EnterAsTab::install(this);
    auto* moves = new FocusMoves(*this, m_desktop);
    moves->onLeave(m_tenderNumber, [this] {
        openSupplierAndEditor();
        return nullptr;
    });
    moves->watchControls();
    m_tenderNumber->installEventFilter(this);
    setFixedSize(designWidth, designHeight);
    runGuarded(m_desktop, [this] { fitToScreen(); });
}

void MainWindow::connectHandlers()
{
    connect(m_searchButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { showTenderNumberBox(); }));
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_firstButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders->first(); }));
    connect(m_priorButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders->prior(); }));
    connect(m_nextButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders->next(); }));
    connect(m_lastButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders->last(); }));
    connect(m_tenderNumber, &QLineEdit::textChanged, this,
            [this](const QString& text) { runGuarded(m_desktop, [&] { findTender(text); }); });
    connect(m_importButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { runImport(); }));
    connect(m_returnFilesButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { runReturnFiles(); }));
    connect(m_reimportButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { runReimport(); }));
    connect(m_reportButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { showReport(); }));
    connect(m_letterButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { makeLetter(); }));
    connect(m_tenderGrid, &QAbstractItemView::doubleClicked, this,
            guarded(m_desktop, [this] { takeTenderFromGrid(); }));
}

void MainWindow::connectWindows(ProposalEditor& editor, SupplierRegistration& supplierRegistration,
                                ReportWindow& report)
{
    m_editor = &editor;
    m_supplierRegistration = &supplierRegistration;
    m_reportWindow = &report;
    connect(m_itemSource, &DataSource::stateChanged, this, &MainWindow::followProposalState);
    connect(&editor, &QDialog::finished, this, &MainWindow::revealReturnFilesButton);
    followProposalState(m_items->state());
}

void MainWindow::fitToScreen()
{
    const QSize screen = m_desktop.screenSize();
    if (screen.width() < 800 && screen.height() < 600)
        m_desktop.showMessage(minimumResolutionText);
    if (screen.width() < 800)
        scaleToScreen(screen);
    Formats::applyProcessFormats();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(m_desktop, [this] { openTables(); });
}

void MainWindow::openTables()
{
    Formats::applyProcessFormats();
    const DataFolder folder = m_desktop.dataFolder();
    folder.prepare();
    // A save of several files that a kill or a power cut interrupted is undone before any opens.
    if (const QString undone = JointSave::recover(folder.path()); !undone.isEmpty())
        m_desktop.showMessage(undone);
    Table& suppliers = m_supplierRegistration->suppliers();
    suppliers.setDataFile(folder.filePath(Records::supplier().dataFileName()));
    m_tenders->setDataFile(folder.filePath(Records::tender().dataFileName()));
    m_items->setDataFile(folder.filePath(Records::proposalItem().dataFileName()));
    openAndSweep(suppliers, u"Num_pregao");
    openAndSweep(*m_tenders, u"NUM_PREGAO");
    openAndSweep(*m_items, u"NUM_PREGAO");
}

void MainWindow::openAndSweep(Table& table, QStringView keyField)
{
    table.open();
    sweepBlankKeys(table, keyField);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    runGuarded(m_desktop, [this] { closeTables(); });
    QWidget::closeEvent(event);
    emit closed();
}

// An item the supplier left in editing in the proposal editor is kept, not dropped.
void MainWindow::closeTables()
{
    runGuarded(m_desktop, [this] { m_items->endPendingEdit(); });
    m_tenders->close();
    if (m_supplierRegistration)
        m_supplierRegistration->suppliers().close();
    m_items->close();
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        m_statusBar->setPanelText(0, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

// Escape in the tender-number box ends the program.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tenderNumber && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showTenderNumberBox()
{
    m_tenderNumber->show();
    m_tenderNumber->setFocus(Qt::OtherFocusReason);
}

QString MainWindow::tenderNumber() const
{
    return m_tenderNumber->text();
}

void MainWindow::findTender(const QString& text)
{
    m_tenders->locate(u"NUM_PREGAO", text);
}

// Leaving the tender-number box: the clicked button, if any, is not pressed, since windows opened.
void MainWindow::openSupplierAndEditor()
{
    m_supplierRegistration->exec();
    m_editor->exec();
}

void MainWindow::takeTenderFromGrid()
{
    m_tenderNumber->show();
    m_tenderNumber->setText(m_tenders->text(u"NUM_PREGAO"));
    m_tenderNumber->setFocus(Qt::OtherFocusReason);
}

void MainWindow::followProposalState(TableState state)
{
    const bool editing = state == TableState::Edit || state == TableState::Insert;
    m_editor->okButton()->setEnabled(editing);
    m_editor->cancelButton()->setEnabled(editing);
    m_editor->closeButton()->setEnabled(!m_editor->okButton()->isEnabled());
    for (QPushButton* button : {m_editor->firstButton(), m_editor->priorButton(), m_editor->nextButton(),
                                m_editor->lastButton(), m_editor->changeButton(), m_editor->priceGridButton()})
        button->setEnabled(!editing);
}

ExchangeContext MainWindow::exchangeContext(QLineEdit* pathBox)
{
    return ExchangeContext{*m_tenders,
                           *m_items,
                           m_supplierRegistration->suppliers(),
                           m_desktop,
                           m_openDialog,
                           m_saveDialog,
                           [pathBox](const QString& path) {
                               if (pathBox)
                                   pathBox->setText(path);
                           }};
}

void MainWindow::runImport()
{
    ExchangeContext context = exchangeContext(m_importPath);
    if (importMunicipalityFiles(context))
        takeFirstImportedTender();
}

// The tenders held before are gone: the tender-number box, which the letter and the windows act
// on, holds the first imported tender's number instead of one that no longer exists.
void MainWindow::takeFirstImportedTender()
{
    m_tenders->first();
    m_tenderNumber->setText(m_tenders->recordCount() > 0 ? m_tenders->text(u"NUM_PREGAO") : QString());
    m_searchButton->setFocus(Qt::OtherFocusReason);
}

void MainWindow::runReturnFiles()
{
    ExchangeContext context = exchangeContext(nullptr);
    writeReturnFiles(context);
}

void MainWindow::runReimport()
{
    ExchangeContext context = exchangeContext(m_returnPath);
    if (reimportReturnFiles(context))
        takeFirstImportedTender();
}

void MainWindow::showReport()
{
    m_reportWindow->preview();
}

// The letter states what is saved: an item left in editing is saved first, as the report does.
void MainWindow::makeLetter()
{
    requireOpenTables(exchangeContext(nullptr));
    m_items->endPendingEdit();
    makeProposalLetter({*m_tenders, *m_items, m_supplierRegistration->suppliers()}, tenderNumber(), m_desktop, this);
}

// Closing the proposal editor leads on to writing the return files.
void MainWindow::revealReturnFilesButton()
{
    m_returnFilesButton->show();
    m_returnFilesButton->setFocus(Qt::OtherFocusReason);
}
