#include "windows/editor/ProposalEditor.h"

#include "book/ItemSuggestions.h"
#include "quotes/ItemQuote.h"
#include "quotes/ProposalSummary.h"
#include "records/DataSource.h"
#include "records/Table.h"
#include "shared/Desktop.h"
#include "shared/ErrorGuard.h"
#include "windows/controls/DataComboBox.h"
#include "windows/controls/DataEdit.h"
#include "windows/controls/EnterAsTab.h"
#include "windows/controls/FocusMoves.h"
#include "windows/controls/WindowEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

ProposalEditor::ProposalEditor(DataSource& items, Desktop& desktop, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_items(items.table()), m_itemSource(items),
      m_desktop(desktop)
{
    setObjectName(QStringLiteral("TCadastro01"));
    setWindowTitle(QStringLiteral("Propostas"));
    setFixedSize(designWidth, designHeight);
    buildControls();
    placeControls();
    setVisitingOrder();
    connectHandlers();
    EnterAsTab::install(this);
    watchFocusMoves();
    filterWindowEvents(*this, *this);
    deriveStatusOfItemsChangedHere();
    connect(&m_itemSource, &DataSource::stateChanged, this, &ProposalEditor::followState);
    followState();
}

// "OK" and "Cancelar" while an item is in editing; moving, "Alterar" and the price grid otherwise.
void ProposalEditor::followState()
{
    const bool editing = m_items.isEditing();
    m_okButton->setEnabled(editing);
    m_cancelButton->setEnabled(editing);
    m_closeButton->setEnabled(!editing);
    for (QPushButton* button :
         {m_firstButton, m_priorButton, m_nextButton, m_lastButton, m_changeButton, m_priceGridButton})
        button->setEnabled(!editing);
}

void ProposalEditor::connectHandlers()
{
    Table& items = m_items;
    connect(m_okButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { confirm(); }));
    connect(m_cancelButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { cancel(); }));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_firstButton, &QPushButton::clicked, this, guarded(m_desktop, [&items] { items.first(); }));
    connect(m_priorButton, &QPushButton::clicked, this, guarded(m_desktop, [&items] { items.prior(); }));
    connect(m_nextButton, &QPushButton::clicked, this, guarded(m_desktop, [&items] { items.next(); }));
    connect(m_lastButton, &QPushButton::clicked, this, guarded(m_desktop, [&items] { items.last(); }));
    connect(m_changeButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { change(); }));
    connect(m_itemSearchButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { searchItem(); }));
    connect(m_priceGridButton, &QPushButton::clicked, this, guarded(m_desktop, [this] { openPriceGrid(); }));
}

// The total follows the unit price when it is left and when the total is entered; the status is
// derived when its box is entered, and leaving the box leads to "OK" while an item is in editing.
void ProposalEditor::watchFocusMoves()
{
    m_moves = new FocusMoves(*this, m_desktop);
    m_moves->onLeave(m_unitPrice, [this]() -> QWidget* {
        ItemQuote::recomputeTotal(m_items);
        return nullptr;
    });
    m_moves->onEnter(m_total, [this]() -> QWidget* {
        return runGuarded(m_desktop, [this] { ItemQuote::recomputeTotal(m_items); }) ? nullptr : m_unitPrice;
    });
    m_moves->onEnter(m_status, [this]() -> QWidget* {
        ItemQuote::deriveStatus(m_items);
        return nullptr;
    });
    m_moves->onLeave(m_status, [this]() -> QWidget* { return m_okButton->isEnabled() ? m_okButton : nullptr; });
    m_moves->abandonsOnPress(m_cancelButton);
    m_moves->watchControls();
    // A unit price whose total could not be held is refused before it reaches its field.
    m_unitPrice->setNumberCheck([this](double unitPrice) {
        if (m_items.state() == TableState::Edit)
            ItemQuote::checkUnitPrice(m_items, QuoteRules::PriceRoute::Typed, unitPrice, m_unitPrice->text());
    });
}

// An item changed here and posted by another route (a search or the report moving the cursor,
// the return files, the program closing) gets its status as "OK" would give it, so that a price
// is never sent as not quoted. Edits made in a window opened over the editor are that window's.
void ProposalEditor::deriveStatusOfItemsChangedHere()
{
    connect(&m_items, &Table::editStarted, this, [this] { m_editStartedHere = isVisible() && isActiveWindow(); });
    m_items.setBeforePost([this](Table& items) {
        if (m_editStartedHere)
            ItemQuote::deriveStatus(items);
    });
}

void ProposalEditor::confirm()
{
    ItemQuote::deriveStatus(m_items);
    const std::pair<DataEdit*, QString> required[]{
        {m_quantity, QStringLiteral("Informe o Campo Quantidade!")},
        {m_unitPrice, QStringLiteral("Informe o Preço Unitário!")},
        {m_total, QStringLiteral("Informe o Preço Total!")},
    };
    for (const auto& [edit, message] : required) {
        if (edit->text().isEmpty()) {
            m_desktop.showMessage(message);
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    m_items.post();
    m_changeButton->setFocus(Qt::OtherFocusReason);
    m_itemSearchButton->setEnabled(true);
}

void ProposalEditor::change()
{
    m_itemSearchButton->setEnabled(false);
    m_items.edit();
    m_brand->setFocus(Qt::OtherFocusReason);
}

// The focus goes where "OK" leaves it, rather than wherever Qt moves it off the disabled button.
void ProposalEditor::cancel()
{
    m_items.cancel();
    m_itemSearchButton->setEnabled(true);
    m_changeButton->setFocus(Qt::OtherFocusReason);
}

// The keyboard comes back to the editor when the search closes, with or without a window manager.
void ProposalEditor::searchItem()
{
    if (!m_itemSearch)
        return;
    m_itemSearch->exec();
    activateWindow();
}

void ProposalEditor::openPriceGrid()
{
    if (!m_priceGrid)
        return;
    m_priceGrid->exec();
    activateWindow();
}

void ProposalEditor::showSummary(ProposalSummary& summary)
{
    m_summary = &summary;
    connect(&summary, &ProposalSummary::changed, this, &ProposalEditor::showStatus);
    showStatus();
}

void ProposalEditor::showSuggestions(ItemSuggestions& suggestions)
{
    m_suggestions = &suggestions;
    connect(&suggestions, &ItemSuggestions::changed, this, &ProposalEditor::showStatus);
    connect(&m_items, &Table::cursorMoved, this, &ProposalEditor::showStatus);
}

// The suggestion is looked for only while the editor is shown: browsing items waits for one
// item's at most.
void ProposalEditor::showStatus()
{
    QString text = m_summary ? m_summary->text() : QString();
    if (m_suggestions && isVisible() && m_items.isOpen()) {
        m_suggestions->find(m_items.currentIndex());
        if (const QString suggestion = m_suggestions->text(m_items.currentIndex()); !suggestion.isEmpty())
            text += QStringLiteral("  ·  Sugestão: ") + suggestion;
    }
    m_statusStrip->setToolTip(text.contains(QStringLiteral("Sugestão: "))
                                  ? text + QStringLiteral("\nCtrl+Enter aplica a sugestão ao item.")
                                  : text);
    m_statusStrip->setText(
        m_statusStrip->fontMetrics().elidedText(text, Qt::ElideRight, m_statusStrip->contentsRect().width() - 8));
}

void ProposalEditor::takeSuggestion()
{
    if (!m_suggestions || !m_items.isOpen() || m_items.recordCount() == 0)
        return;
    const int row = m_items.currentIndex();
    const std::optional<Suggestion> suggestion = m_suggestions->find(row);
    if (!suggestion)
        return;
    if (!m_items.isEditing())
        change();
    ItemQuote::apply(m_items, {row, suggestion->line.brand, suggestion->line.unitPrice});
    m_okButton->setFocus(Qt::OtherFocusReason);
}

// Each showing starts on the notebook's tab row, centred on the desktop.
void ProposalEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QSize screen = m_desktop.screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    m_pages->tabBar()->setFocus(Qt::OtherFocusReason);
    showStatus();
}

// Escape, "Fechar" or the window manager close the window whatever the item's state, once the
// text typed into the focused control has reached its field as leaving the control would write it;
// a text its field refuses is dropped, so that the window can always be left.
void ProposalEditor::closeEvent(QCloseEvent* event)
{
    QWidget* focused = QApplication::focusWidget();
    const auto* bound = dynamic_cast<const BoundControl*>(focused);
    if (bound && bound->hasUnwrittenText() && !m_moves->leaveForClosing(focused)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape in the status box's open list (a window of its own) only closes the list, which Qt has
// already done as the key arrives.
bool ProposalEditor::eventFilter(QObject* watched, QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && key->modifiers() & Qt::ControlModifier) {
        runGuarded(m_desktop, [this] { takeSuggestion(); });
        return true;
    }
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) {
        const bool inList = watched->isWidgetType() && static_cast<QWidget*>(watched)->window() != this;
        if (!inList)
            close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
