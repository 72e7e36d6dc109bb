#include "windows/grid/PriceGrid.h"

#include "book/ItemSuggestions.h"
#include "quotes/ProposalSummary.h"
#include "records/DataSource.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/Desktop.h"
#include "windows/controls/Banner.h"
#include "windows/controls/Buttons.h"
#include "windows/controls/LargeWindow.h"
#include "windows/controls/TableModel.h"
#include "windows/controls/WindowEvents.h"
#include "windows/grid/PriceGridView.h"
#include "windows/grid/SuggestionCommands.h"
#include "windows/sheet/PriceSheetCommands.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>

PriceGrid::PriceGrid(DataSource& items, ProposalSummary& summary, Desktop& desktop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint),
      m_desktop(desktop)
{
    setObjectName(QStringLiteral("PriceGrid"));
    setWindowTitle(QStringLiteral("Cotação em Planilha"));
    openOverMostOfTheScreen(*this, {designWidth, designHeight}, desktop.screenSize());
    buildControls(items);
    placeControls();
    m_summary->setText(summary.text());
    connect(&summary, &ProposalSummary::changed, m_summary, &QLabel::setText);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    auto* sheet = new PriceSheetCommands(items.table(), desktop, *this);
    addButton(sheet->exportButton());
    addButton(sheet->importButton());
    filterWindowEvents(*this, *this);
}

void PriceGrid::buildControls(DataSource& items)
{
    m_banner = makeBanner(this, QStringLiteral("Cotação em Planilha"));
    m_hint = new QLabel(QStringLiteral("Digite a marca e o preço unitário de cada item (Enter desce para o próximo), "
                                       "ou cole com Ctrl+V uma coluna copiada da planilha a partir da célula "
                                       "selecionada; Ctrl+Z desfaz a última colagem."),
                        this);
    m_hint->setWordWrap(true);
    m_grid = new PriceGridView(items.table(), m_desktop, this);
    m_grid->setObjectName(QStringLiteral("priceGrid"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_closeButton = makeButton(this, "closeButton", QStringLiteral("&Fechar"), QStringLiteral("Fecha a Janela"),
                               QStringLiteral("exit"));
    m_closeButton->setAutoDefault(false);
}

void PriceGrid::placeControls()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(6);
    m_banner->setFixedHeight(52);
    page->addWidget(m_banner);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(8, 0, 8, 8);
    m_body->addWidget(m_hint);
    m_body->addWidget(m_grid, 1);
    m_buttonBar = new QHBoxLayout;
    m_buttonBar->addWidget(m_summary, 1);
    m_closeButton->setFixedSize(108, 30);
    m_buttonBar->addWidget(m_closeButton);
    m_body->addLayout(m_buttonBar);
    page->addLayout(m_body, 1);
}

void PriceGrid::addButton(QPushButton* button)
{
    button->setAutoDefault(false);
    m_buttonBar->insertWidget(m_buttonBar->indexOf(m_closeButton), button);
    button->installEventFilter(this);
    QWidget::setTabOrder(button, m_closeButton);
}

void PriceGrid::offerSuggestions(ItemSuggestions& suggestions)
{
    m_suggestions = &suggestions;
    auto* commands = new SuggestionCommands(*m_grid, suggestions, m_desktop, *this);
    addButton(commands->applyButton());
    m_body->insertWidget(m_body->indexOf(m_grid) + 1, commands->state());
    m_hint->setText(m_hint->text() + QStringLiteral(" Ctrl+Enter aplica ao item a sugestão do catálogo."));
}

// Each showing is centred on the desktop, on the unit price of the current item, and takes the
// keyboard from the editor below, with or without a window manager.
void PriceGrid::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, &QWidget::activateWindow);
    const QSize screen = m_desktop.screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    const int current = m_grid->gridModel().table().currentIndex();
    m_grid->setCurrentIndex(m_grid->cell(std::max(current, 0), Field::unitPrice));
    m_grid->setFocus(Qt::OtherFocusReason);
    if (m_suggestions)
        m_suggestions->search();
}

// A grid closed maximised opens again at the size it had before, not maximised with no other
// size to go back to.
void PriceGrid::hideEvent(QHideEvent* event)
{
    if (isMaximized()) {
        const QSize normal = normalGeometry().size();
        setWindowState(windowState() & ~Qt::WindowMaximized);
        if (normal.isValid())
            resize(normal);
    }
    QDialog::hideEvent(event);
}

// Whatever closes the window, a cell being typed into is written first, as leaving it would.
void PriceGrid::closeEvent(QCloseEvent* event)
{
    if (!m_grid->finishEditing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape closes the window; in a cell being typed into, it only drops what was typed there. An
// access key leaves the focus in the cell being typed into: the cell is written first, as leaving
// it would, and a text it refuses keeps the button from being pressed.
bool PriceGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->type() == QEvent::Shortcut && qobject_cast<QAbstractButton*>(watched))
        return !m_grid->finishEditing();
    return QDialog::eventFilter(watched, event);
}
