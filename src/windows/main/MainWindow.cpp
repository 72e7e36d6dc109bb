/*
 * Runs the main window's behaviour. The navigation buttons and the tender-number box move the
 * tenders table. Each operation is handed to the book or to the windows given by connectWindows,
 * and every handler is wrapped with the desktop's guard. Tables open on the first show and close
 * on close, after which closed is emitted. m_windows is set only by connectWindows, so that call
 * must come before the user can open the supplier window or editor, preview, make a letter or show
 * the catalogue.
 */
#include "windows/main/MainWindow.h"

#include "book/ProposalBook.h"
#include "records/FieldNames.h"
#include "shared/ErrorGuard.h"
#include "shared/Formats.h"
#include "windows/controls/DataGrid.h"
#include "windows/controls/EnterAsTab.h"
#include "windows/controls/FocusMoves.h"
#include "windows/controls/StatusBar.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusTipEvent>

namespace {

const QString minimumResolutionText = QStringLiteral(
    "Este programa foi Para Uma Resulução Mínima de 800 X 600.\nAconselhamos que altere a resolução de vídeo agora!");

} // namespace

MainWindow::MainWindow(ProposalBook& book, Desktop& desktop)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_book(book), m_desktop(desktop), m_tenders(book.tenders())
{
    setObjectName(QStringLiteral("Tmenuprincipal"));
    setWindowTitle(QStringLiteral("Ruzoda"));
    buildControls();
    placeControls();
    setTabOrder();
    connectHandlers();
    EnterAsTab::install(this);
    auto* moves = new FocusMoves(*this, m_desktop);
    // Leaving the tender-number box opens the supplier window and then the editor.
    moves->onLeave(m_tenderNumber, [this] {
        openSupplierAndEditor();
        return nullptr;
    });
    moves->watchControls();
    // The filter lets Escape in the tender-number box close the window.
    m_tenderNumber->installEventFilter(this);
    // The window is fixed at the design size first, so fitToScreen scales and centres from 804 ×
    // 381.
    setFixedSize(designWidth, designHeight);
    // fitToScreen runs at construction, before the first show; it applies the process formats,
    // which showEvent applies again.
    runGuarded(m_desktop, [this] { fitToScreen(); });
}

void MainWindow::connectHandlers()
{
    connect(m_searchButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { showTenderNumberBox(); }));
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_firstButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders.first(); }));
    connect(m_priorButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders.prior(); }));
    connect(m_nextButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders.next(); }));
    connect(m_lastButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders.last(); }));
    // Every change to the text, whether typed or set by takeTenderFromGrid or an import, moves the
    // tenders table to the match.
    connect(m_tenderNumber, &QLineEdit::textChanged, this,
            [this](const QString& text) { runGuarded(m_desktop, [&] { findTender(text); }); });
    connect(m_importButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { runImport(); }));
    connect(m_returnFilesButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { runReturnFiles(); }));
    connect(m_reimportButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { runReimport(); }));
    connect(m_reportButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { showReport(); }));
    connect(m_letterButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { makeLetter(); }));
    connect(m_catalogueButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { showCatalogue(); }));
    connect(m_tenderGrid, &QAbstractItemView::doubleClicked, this,
            guarded(m_desktop, [this] { takeTenderFromGrid(); }));
}

void MainWindow::connectWindows(const OpenedWindows& windows)
{
    m_windows.emplace(windows);
    // Each time the editor finishes, whether accepted or rejected, the return-files button appears
    // and takes focus.
    connect(&windows.editor, &QDialog::finished, this, &MainWindow::revealReturnFilesButton);
}

void MainWindow::fitToScreen()
{
    const QSize screen = m_desktop.screenSize();
    // The warning needs both sides below the minimum, but scaling looks at width alone, so a 640 ×
    // 768 screen is scaled without a warning.
    if (screen.width() < 800 && screen.height() < 600)
        m_desktop.showMessage(minimumResolutionText);
    if (screen.width() < 800)
        scaleToScreen(screen);
    Formats::applyProcessFormats();
    // Centring uses the size after scaling: on a 640-wide screen the window is 643 wide (640 × 804
    // / 800), so x is (640 − 643) / 2, which truncates to −1.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show opens the tables; showing again after a hide does not reopen them.
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(m_desktop, [this] {
        Formats::applyProcessFormats();
        m_book.openTables();
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // closed is emitted after every close event; main connects it to quitting the application.
    runGuarded(m_desktop, [this] { m_book.closeTables(); });
    QWidget::closeEvent(event);
    emit closed();
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tips from the window and its children go to the status bar's panel 0 and are not
        // passed on to QWidget.
        m_statusBar->setPanelText(0, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

// Escape in the tender-number box ends the program.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Every other key, and every event of other watched objects, passes through.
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
    m_tenders.locate(Field::tenderNumber, text);
}

// Leaving the tender-number box: the clicked button, if any, is not pressed, since windows opened.
void MainWindow::openSupplierAndEditor()
{
    // Both dialogs run modally one after the other: the editor opens only once the supplier window
    // has closed.
    m_windows->supplierRegistration.exec();
    m_windows->editor.exec();
}

void MainWindow::takeTenderFromGrid()
{
    m_tenderNumber->show();
    // Setting the text also triggers findTender through textChanged.
    m_tenderNumber->setText(m_tenders.text(Field::tenderNumber));
    m_tenderNumber->setFocus(Qt::OtherFocusReason);
}

void MainWindow::runImport()
{
    // The callback shows each path the import reports; only a successful import moves to the first
    // tender.
    if (m_book.importMunicipalityFiles([this](const QString& path) { m_importPath->setText(path); }))
        takeFirstImportedTender();
}

// The tenders held before are gone: the tender-number box, which the letter and the windows act
// on, holds the first imported tender's number instead of one that no longer exists.
void MainWindow::takeFirstImportedTender()
{
    m_tenders.first();
    // An empty table after the import leaves the box empty rather than holding a number that no
    // longer exists.
    m_tenderNumber->setText(m_tenders.recordCount() > 0 ? m_tenders.text(Field::tenderNumber) : QString());
    m_searchButton->setFocus(Qt::OtherFocusReason);
}

void MainWindow::runReturnFiles()
{
    m_book.writeReturnFiles();
}

void MainWindow::runReimport()
{
    if (m_book.reimportReturnFiles([this](const QString& path) { m_returnPath->setText(path); }))
        takeFirstImportedTender();
}

void MainWindow::showReport()
{
    m_windows->previewReport();
}

void MainWindow::makeLetter()
{
    m_windows->makeLetter(tenderNumber());
}

// Closing the proposal editor leads on to writing the return files.
void MainWindow::revealReturnFilesButton()
{
    m_returnFilesButton->show();
    m_returnFilesButton->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showCatalogue()
{
    m_windows->showCatalogue();
}
