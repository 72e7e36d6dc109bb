/*
 * Runs the frameless, always-on-top item search dialog. Typing in the code or description box
 * moves the proposal table's cursor to the first partial match on CODITEM or DESCRICAO. The
 * navigation buttons move the same table, and "Confirmar" accepts the dialog. Every showing
 * centres the dialog, clears both boxes and puts the focus on the code box, while Escape key
 * presses are swallowed.
 */
#include "windows/search/ItemSearch.h"

#include "records/DataSource.h"
#include "shared/Desktop.h"
#include "shared/ErrorGuard.h"
#include "windows/controls/Banner.h"
#include "windows/controls/Buttons.h"
#include "windows/controls/DataGrid.h"
#include "windows/controls/EnterAsTab.h"
#include "windows/controls/FocusMoves.h"
#include "windows/controls/UpperCase.h"
#include "windows/controls/WindowEvents.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Search boxes accept at most 50 characters and go through makeUpperCase.
QLineEdit* makeSearchEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(50);
    makeUpperCase(edit);
    return edit;
}

QLabel* makeLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

ItemSearch::ItemSearch(DataSource& items, Desktop& desktop, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_items(items), m_desktop(desktop)
{
    setObjectName(QStringLiteral("TFrmPesquisaest"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setFixedSize(designWidth, designHeight);
    buildControls(items);
    placeControls();
    setVisitingOrder();
    connectHandlers();
    EnterAsTab::install(this);
    auto* moves = new FocusMoves(*this, desktop);
    // Leaving either search box is registered with FocusMoves together with a callback that
    // returns the confirm button.
    moves->onLeave(m_code, [this] { return m_confirm; });
    moves->onLeave(m_description, [this] { return m_confirm; });
    moves->watchControls();
    filterWindowEvents(*this, *this);
}

void ItemSearch::buildControls(DataSource& items)
{
    m_banner = makeBanner(this, QStringLiteral("Pesquisa de Produtos"));
    m_first = makeButton(this, "dxButton1", QStringLiteral("&Primeiro"), QStringLiteral("Confirma o Ajuste"),
                         QStringLiteral("first"));
    m_prior = makeButton(this, "dxButton2", QStringLiteral("&Anterior"), QStringLiteral("Confirma o Ajuste"),
                         QStringLiteral("prior"));
    m_next = makeButton(this, "dxButton3", QStringLiteral("P&róximo"), QStringLiteral("Confirma o Ajuste"),
                        QStringLiteral("next"));
    m_last = makeButton(this, "dxButton4", QStringLiteral("Ú&ltimo"), QStringLiteral("Confirma o Ajuste"),
                        QStringLiteral("last"));
    m_grid = new DataGrid(items, m_desktop, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_code = makeSearchEdit(this, "edbusca1");
    m_description = makeSearchEdit(this, "EDBUSCA");
    m_confirm = makeButton(this, "SpeedButton2", QStringLiteral("&Confirmar"),
                           QStringLiteral("Confirma o registro selecionando"));
}

void ItemSearch::placeControls()
{
    m_banner->setGeometry(0, 0, designWidth, 56);
    int left = 8;
    // Four 100-wide buttons, 106 apart, start at 8, 114, 220 and 326.
    for (QPushButton* button : {m_first, m_prior, m_next, m_last}) {
        button->setGeometry(left, 62, 100, 28);
        left += 106;
    }
    // The grid fills the width with 8 on each side: 547 - 16 = 531.
    m_grid->setGeometry(8, 96, designWidth - 16, 160);
    makeLabel(this, QStringLiteral("Código"), m_code)->setGeometry(8, 262, 150, 18);
    m_code->setGeometry(8, 282, 150, 24);
    makeLabel(this, QStringLiteral("Digite a Descrição do Produto"), m_description)->setGeometry(170, 262, 369, 18);
    m_description->setGeometry(170, 282, 369, 24);
    // The confirm button is aligned to the right margin: 547 - 8 - 120 = 419.
    m_confirm->setGeometry(designWidth - 8 - 120, 318, 120, 32);
}

void ItemSearch::setVisitingOrder()
{
    // Each neighbouring pair is chained, so eight controls take seven setTabOrder calls, starting
    // from the code box.
    const QList<QWidget*> order{m_code, m_description, m_confirm, m_grid, m_first, m_prior, m_next, m_last};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void ItemSearch::connectHandlers()
{
    Table& table = m_items.table();
    // Each change to a box's text searches its own field, so typing in the code box never searches
    // descriptions.
    connect(m_code, &QLineEdit::textChanged, this, [this](const QString& typed) { findItem("CODITEM", typed); });
    connect(m_description, &QLineEdit::textChanged, this,
            [this](const QString& typed) { findItem("DESCRICAO", typed); });
    connect(m_first, &QPushButton::clicked, this, guarded(m_desktop, [&table] { table.first(); }));
    connect(m_prior, &QPushButton::clicked, this, guarded(m_desktop, [&table] { table.prior(); }));
    connect(m_next, &QPushButton::clicked, this, guarded(m_desktop, [&table] { table.next(); }));
    connect(m_last, &QPushButton::clicked, this, guarded(m_desktop, [&table] { table.last(); }));
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
}

void ItemSearch::findItem(const char* field, const QString& typed)
{
    // Empty text moves nothing, so clearing the boxes when the dialog is shown leaves the cursor
    // where it was.
    if (typed.isEmpty())
        return;
    // A partial locate matches on the beginning of the field; any failure goes through runGuarded
    // with the desktop.
    runGuarded(m_desktop, [&] { m_items.table().locate(QString::fromLatin1(field), typed, LocateOption::Partial); });
}

// Each showing starts with empty edits (which searches nothing) and the focus on the code.
void ItemSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QSize screen = m_desktop.screenSize();
    // Centres on every showing: a 1024 x 768 screen gives (238, 202) for the 547 x 363 dialog.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    m_code->setFocus(Qt::OtherFocusReason);
    m_description->clear();
    m_code->clear();
}

// Escape does not close the item search, whichever control has the focus: "Confirmar" is its
// only way out.
bool ItemSearch::eventFilter(QObject* watched, QEvent* event)
{
    // Any Escape key press reaching this filter is consumed, whatever the watched object.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(watched, event);
}
