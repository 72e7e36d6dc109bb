/*
 * Runs the main window: the constructor creates the tender and proposal-item tables with a data
 * source over each, builds and places the controls, routes every child control's events through
 * this window's eventFilter, and runs FormCreate. connectWindows must be called before the window
 * is shown, because FormShow, numpregExit and DatapropostaStateChange use the editor, supplier and
 * report pointers without checking them. On the first show, the supplier, tender and item tables
 * are pointed at files in the program's schema folder and opened. On close, they are closed before
 * closed() is emitted. The tender-number box finds a tender as the user types; leaving it runs
 * supplier registration and then the proposal editor.
 */
#include "Tmenuprincipal.h"

#include "BlankKeySweep.h"
#include "DataGrid.h"
#include "DataSource.h"
#include "EnterAsTab.h"
#include "ExchangeContext.h"
#include "ErrorGuard.h"
#include "Formats.h"
#include "Import.h"
#include "ProposalEditor.h"
#include "Records.h"
#include "Reimport.h"
#include "ReportWindow.h"
#include "ReturnFiles.h"
#include "StatusBar.h"
#include "SupplierRegistration.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusTipEvent>
#include <utility>

namespace {

const QString minimumResolutionText = QStringLiteral(
    "Este programa foi Para Uma Resulução Mínima de 800 X 600.\nAconselhamos que altere a resolução de vídeo agora!");

} // namespace

// Members are initialised in declaration order, and the tables are declared before the data
// sources, so *m_tenders and *m_items already exist when each DataSource is built; all four are
// parented to this window.
Tmenuprincipal::Tmenuprincipal(Desktop& desktop)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_desktop(desktop),
      m_tenders(new Table(Records::tender(), QStringLiteral("IBpregao"), this)),
      m_items(new Table(Records::proposalItem(), QStringLiteral("IBProposta"), this)),
      m_tenderSource(new DataSource(*m_tenders, QStringLiteral("Datapregao"), this)),
      m_itemSource(new DataSource(*m_items, QStringLiteral("Dataproposta"), this))
{
    setObjectName(QStringLiteral("Tmenuprincipal"));
    setWindowTitle(QStringLiteral("Ruzoda"));
    // Both dialogs start from the same "*.for" filter settings; only the open dialog then gets its
    // own title.
    const FileDialogSettings returnFiles{{}, QStringLiteral("Arquivos de Fornecedores|*.for"), QStringLiteral("*.for"), {}};
    m_openDialog = returnFiles;
    m_openDialog.title = QStringLiteral("Selecione o Arquivo INI");
    m_saveDialog = returnFiles;
    // The table's save runs after every post, so each posted tender or item is written out without
    // a separate save step.
    m_tenders->setAfterPost([](Table& table) { table.save(); });
    m_items->setAfterPost([](Table& table) { table.save(); });

    buildControls();
    placeControls();
    setTabOrder();
    connectHandlers();
    EnterAsTab::install(this);
    // Only controls that exist at this point get the filter, which is why it comes after
    // buildControls.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    setFixedSize(designWidth, designHeight);
    // FormCreate may rescale and then centres the window, so it runs after the fixed size is set:
    // centring uses the final width and height.
    runGuarded(m_desktop, [this] { FormCreate(); });
}

void Tmenuprincipal::connectHandlers()
{
    connect(m_search, &QPushButton::clicked, this, guarded(m_desktop, [this] { dxButton2Click(); }));
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_first, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders->first(); }));
    connect(m_prior, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders->prior(); }));
    connect(m_next, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders->next(); }));
    connect(m_last, &QPushButton::clicked, this, guarded(m_desktop, [this] { m_tenders->last(); }));
    connect(m_number, &QLineEdit::textChanged, this,
            [this](const QString& text) { runGuarded(m_desktop, [&] { numpregChange(text); }); });
    connect(m_import, &QPushButton::clicked, this, guarded(m_desktop, [this] { Button1Click(); }));
    connect(m_copy, &QPushButton::clicked, this, guarded(m_desktop, [this] { JvXPButton1Click(); }));
    connect(m_reimport, &QPushButton::clicked, this, guarded(m_desktop, [this] { FlatButton1Click(); }));
    connect(m_report, &QPushButton::clicked, this, guarded(m_desktop, [this] { dxButton4Click(); }));
    connect(m_grid, &QAbstractItemView::doubleClicked, this, guarded(m_desktop, [this] { DBGrid1DblClick(); }));
}

void Tmenuprincipal::connectWindows(ProposalEditor& editor, SupplierRegistration& supplierRegistration,
                                    ReportWindow& report)
{
    m_editor = &editor;
    m_supplierRegistration = &supplierRegistration;
    m_reportWindow = &report;
    // Calling the handler once with the current state makes the editor's buttons match the table
    // before the first state change arrives.
    connect(m_itemSource, &DataSource::stateChanged, this, &Tmenuprincipal::DatapropostaStateChange);
    // Any end of the editor dialog, accepted or not, brings up the return-files button.
    connect(&editor, &QDialog::finished, this, &Tmenuprincipal::revealReturnFilesButton);
    DatapropostaStateChange(m_items->state());
}

void Tmenuprincipal::FormCreate()
{
    const QSize screen = m_desktop.screenSize();
    // The message appears only when the screen is both narrower than 800 and shorter than 600,
    // while scaling depends on width alone; a 1024 x 576 screen gets neither.
    if (screen.width() < 800 && screen.height() < 600)
        m_desktop.showMessage(minimumResolutionText);
    if (screen.width() < 800)
        scaleToScreen(screen);
    Formats::applyProcessFormats();
    // Centres on the screen with integer division: a 1024 x 768 screen and an 804 x 381 window
    // give the position (110, 193).
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void Tmenuprincipal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_shown makes FormShow run on the first show only, so showing the window again does not
    // reopen the tables.
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(m_desktop, [this] { FormShow(); });
}

void Tmenuprincipal::FormShow()
{
    Formats::applyProcessFormats();
    // Each table's data file is the schema folder plus the file name its record description gives.
    const QString schema = m_desktop.programFolder() + QStringLiteral("/schema/");
    Table& suppliers = m_supplierRegistration->suppliers();
    suppliers.setDataFile(schema + Records::supplier().dataFileName());
    m_tenders->setDataFile(schema + Records::tender().dataFileName());
    m_items->setDataFile(schema + Records::proposalItem().dataFileName());
    // Suppliers are opened first, then tenders, then items; the supplier key is passed as
    // "Num_pregao" and the other two keys as "NUM_PREGAO".
    openAndSweep(suppliers, u"Num_pregao");
    openAndSweep(*m_tenders, u"NUM_PREGAO");
    openAndSweep(*m_items, u"NUM_PREGAO");
}

// The table is opened before sweepBlankKeys gets it and its key field name.
void Tmenuprincipal::openAndSweep(Table& table, QStringView keyField)
{
    table.open();
    sweepBlankKeys(table, keyField);
}

void Tmenuprincipal::closeEvent(QCloseEvent* event)
{
    // The tables are closed before the base close handling and before closed() is emitted, whose
    // receivers end the program.
    runGuarded(m_desktop, [this] { FormClose(); });
    QWidget::closeEvent(event);
    emit closed();
}

void Tmenuprincipal::FormClose()
{
    m_tenders->close();
    // Of the three tables, only the supplier table is reached through a pointer that stays null
    // until connectWindows runs, so only it is checked.
    if (m_supplierRegistration)
        m_supplierRegistration->suppliers().close();
    m_items->close();
}

bool Tmenuprincipal::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // A status tip from any control is written to the first panel of the status bar. Returning
        // true marks the event as handled.
        m_statusBar->setPanelText(0, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

// Watches every control of the window. Being a virtual function, it no longer runs once the
// window's destructor has begun, unlike a handler connected to an application-wide signal.
bool Tmenuprincipal::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Escape in the tender-number box closes the whole main window, not just the box.
        if (watched == m_number && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_number)
            numpregFocusOut(static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::Shortcut:
        // An access key pressed in the box moves the focus to its button first, which leaves the
        // box; the button is then not pressed.
        if (m_number->hasFocus()) {
            // watched is the control that owns the access key. Moving the focus to it makes the
            // box lose the focus, and numpregFocusOut handles that leave. The shortcut is
            // swallowed only when the focus really left the box; if the box kept it, the shortcut
            // goes on as usual.
            static_cast<QWidget*>(watched)->setFocus(Qt::ShortcutFocusReason);
            return !m_number->hasFocus();
        }
        break;
    case QEvent::MouseButtonPress:
        // exchange returns the flag and clears it, so only the first mouse press after a
        // mouse-driven leave is eaten, on whichever watched control gets it.
        return std::exchange(m_dropPress, false);
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Tmenuprincipal::dxButton2Click()
{
    // The box is shown and focused; from then on, each change to its text finds a tender.
    m_number->show();
    m_number->setFocus(Qt::OtherFocusReason);
}

void Tmenuprincipal::numpregChange(const QString& text)
{
    // Called on every change to the box's text, so the cursor follows the number as it is typed.
    m_tenders->locate(u"NUM_PREGAO", text);
}

// The user moved the focus from the box to another control of this window (Tab, Enter, a click,
// an access key): the leave step runs at once. The focus going away with the window (a box or
// another window shown) and coming back is no leave.
void Tmenuprincipal::numpregFocusOut(Qt::FocusReason reason)
{
    // During focus-out, the application's focus widget is already the control that receives the
    // focus, so its window tells whether the focus stayed in this window.
    const QWidget* target = QApplication::focusWidget();
    const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                        || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    // Only Tab, Backtab, a mouse click or an access key count. A Tab to the grid runs the leave
    // step, while a dialog taking the focus (another reason) or a target in another window returns
    // at once.
    if (!byUser || !target || target->window() != this)
        return;
    runGuarded(m_desktop, [this] { numpregExit(); });
    // The press that moved the focus reaches its control only now, after the two windows: it is
    // dropped, so that a clicked button is not pressed (the user presses it again).
    m_dropPress = reason == Qt::MouseFocusReason;
}

void Tmenuprincipal::numpregExit()
{
    // Both calls are modal, so the proposal editor opens only after supplier registration has
    // closed, and both run inside the focus-out handling.
    m_supplierRegistration->exec();
    m_editor->exec();
}

void Tmenuprincipal::DBGrid1DblClick()
{
    m_number->show();
    // Copying the current tender's number into the box fires textChanged, which finds the same
    // tender again before the focus moves to the box.
    m_number->setText(m_tenders->text(u"NUM_PREGAO"));
    m_number->setFocus(Qt::OtherFocusReason);
}

void Tmenuprincipal::DatapropostaStateChange(TableState state)
{
    // In Edit or Insert, OK and Cancel are enabled and navigation and Change are disabled; in any
    // other state it is the reverse. Close is enabled exactly when OK is not.
    const bool editing = state == TableState::Edit || state == TableState::Insert;
    m_editor->okButton()->setEnabled(editing);
    m_editor->cancelButton()->setEnabled(editing);
    m_editor->closeButton()->setEnabled(!m_editor->okButton()->isEnabled());
    for (QPushButton* button : {m_editor->firstButton(), m_editor->priorButton(), m_editor->nextButton(),
                                m_editor->lastButton(), m_editor->changeButton()})
        button->setEnabled(!editing);
}

ExchangeContext Tmenuprincipal::exchangeContext(QLineEdit* pathBox)
{
    // The context carries the three tables, the desktop, both dialog settings and a callback that
    // writes a chosen path into the given box; with a null box, the path is dropped.
    return ExchangeContext{*m_tenders,    *m_items,     m_supplierRegistration->suppliers(),
                           m_desktop,     m_openDialog, m_saveDialog,
                           [pathBox](const QString& path) {
                               if (pathBox)
                                   pathBox->setText(path);
                           }};
}

void Tmenuprincipal::Button1Click()
{
    // The focus goes back to the search button only when the import reports success.
    ExchangeContext context = exchangeContext(m_importPath);
    if (importMunicipalityFiles(context))
        m_search->setFocus(Qt::OtherFocusReason);
}

void Tmenuprincipal::JvXPButton1Click()
{
    // Writing return files shows no path, so no box is passed.
    ExchangeContext context = exchangeContext(nullptr);
    writeReturnFiles(context);
}

void Tmenuprincipal::FlatButton1Click()
{
    ExchangeContext context = exchangeContext(m_returnPath);
    if (reimportReturnFiles(context))
        m_search->setFocus(Qt::OtherFocusReason);
}

void Tmenuprincipal::dxButton4Click()
{
    // With no date given, the report is prepared with the current date.
    m_reportWindow->preview();
}

// Closing the proposal editor leads on to writing the return files.
void Tmenuprincipal::revealReturnFilesButton()
{
    // The copy button is shown and focused, so Enter or Space right after the editor closes starts
    // writing the return files.
    m_copy->show();
    m_copy->setFocus(Qt::OtherFocusReason);
}
