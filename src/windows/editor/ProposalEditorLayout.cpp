/*
 * Builds, sizes and orders the editor's controls. buildControls creates the buttons, the one-page
 * notebook and the field edits bound to the item source. placeControls and placeFields then set
 * fixed pixel geometry against designWidth and designHeight, and setVisitingOrder fixes the Tab
 * sequence. The constructor calls them in that order, so placing and ordering rely on every
 * pointer already being set.
 */
#include "windows/editor/ProposalEditor.h"

#include "quotes/QuoteRules.h"
#include "records/FieldNames.h"
#include "windows/controls/Banner.h"
#include "windows/controls/Buttons.h"
#include "windows/controls/DataComboBox.h"
#include "windows/controls/DataEdit.h"
#include "windows/controls/FieldLayout.h"

#include <QLabel>
#include <QTabWidget>

namespace {

// Right-aligns the edit and hands it back, so it can wrap makeBoundEdit the way readOnly and
// withCapitals do.
DataEdit* makeNumberEdit(DataEdit* edit)
{
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

} // namespace

void ProposalEditor::buildControls()
{
    m_banner = makeBanner(this, QStringLiteral("Compor a(s) Proposta(s) do Pregão"));
    // The buttons are children of the dialog rather than of the page, so they stay visible
    // whichever tab is shown.
    m_firstButton = makeButton(this, "dxButton1", QStringLiteral("&Primeiro"), {}, QStringLiteral("first"));
    m_priorButton = makeButton(this, "dxButton2", QStringLiteral("&Anterior"), {}, QStringLiteral("prior"));
    m_nextButton = makeButton(this, "dxButton3", QStringLiteral("P&róximo"), {}, QStringLiteral("next"));
    m_lastButton = makeButton(this, "dxButton4", QStringLiteral("Ú&ltimo"), {}, QStringLiteral("last"));
    m_changeButton = makeButton(this, "dxButton6", QStringLiteral("&Alterar"), {}, QStringLiteral("change"));
    m_itemSearchButton = makeButton(this, "SpeedButton1", QStringLiteral("&Localizar"),
                                    QStringLiteral("Pesquisa o Registro"), QStringLiteral("search"));
    m_priceGridButton = makeButton(this, "priceGridButton", QStringLiteral("Co&tação em Planilha"),
                                   QStringLiteral("Digita ou cola os preços de todos os itens numa planilha"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Paginas"));
    // addTab makes the notebook the page's parent; the bound fields are then created on that page.
    auto* page = new QWidget;
    m_pages->addTab(page, QStringLiteral("Pr&incipal"));
    m_tenderNumber = makeBoundEdit(m_itemSource, m_desktop, page, "DBEdit2", Field::tenderNumber);
    // The tender number is disabled rather than read-only, and it is also left out of the visiting
    // order below.
    m_tenderNumber->setEnabled(false);
    m_itemNumber = readOnly(makeBoundEdit(m_itemSource, m_desktop, page, "EDCADCLICODIGO", Field::itemNumber));
    m_description =
        withCapitals(readOnly(makeBoundEdit(m_itemSource, m_desktop, page, "EDCADCLIFANTASIA", Field::description)));
    m_brand = withCapitals(makeBoundEdit(m_itemSource, m_desktop, page, "DBEdit3", Field::brand));
    m_unit = withCapitals(readOnly(makeBoundEdit(m_itemSource, m_desktop, page, "EDCADCLIENDE", Field::unit)));
    m_quantity = makeNumberEdit(readOnly(makeBoundEdit(m_itemSource, m_desktop, page, "DBEdit5", Field::quantity)));
    m_unitPrice = makeNumberEdit(makeBoundEdit(m_itemSource, m_desktop, page, "EDCADCLICIDADE", Field::unitPrice));
    m_total = makeNumberEdit(makeBoundEdit(m_itemSource, m_desktop, page, "DBEdit6", Field::totalPrice));
    // The status box offers only the two quote statuses, quoted first.
    m_status = new DataComboBox(m_itemSource, m_desktop, Field::status.toString(),
                                {QuoteRules::quoted, QuoteRules::notQuoted}, page);
    m_status->setObjectName(QStringLiteral("DBComboBox1"));

    m_okButton = makeButton(this, "OkBtn", QStringLiteral("&OK"), QStringLiteral("Confirma o Ajuste"));
    m_cancelButton = makeButton(this, "CancelaBtn", QStringLiteral("&Cancelar"), QStringLiteral("Cancela o Ajuste"));
    m_closeButton = makeButton(this, "FechaBtn", QStringLiteral("&Fechar"), QStringLiteral("Fecha a Janela"));
    // showStatus replaces this placeholder once the editor is shown.
    m_statusStrip = new QLabel(QStringLiteral(" "), this);
    m_statusStrip->setObjectName(QStringLiteral("Panel2"));
    m_statusStrip->setFrameShape(QFrame::Panel);
    m_statusStrip->setFrameShadow(QFrame::Sunken);
    // No button becomes the dialog's default, so Enter in a field never presses one; this covers
    // every button made above, OK included.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

void ProposalEditor::placeControls()
{
    m_banner->setGeometry(0, 0, designWidth, 52);
    // Seven buttons in a row: six of one width with smaller pictures, and the last one, without
    // a picture, wider for its longer caption.
    int left = 8;
    for (QPushButton* button :
         {m_firstButton, m_priorButton, m_nextButton, m_lastButton, m_changeButton, m_itemSearchButton}) {
        button->setIconSize(QSize(16, 16));
        // Each slot is 86 pixels wide with a 4-pixel gap: lefts 8, 98, 188, 278, 368 and 458, so
        // left ends at 548.
        button->setGeometry(left, 58, 86, 30);
        left += 90;
    }
    // The grid button takes the rest of the row: 700 − 8 − 548 = 144 pixels, keeping the same
    // 8-pixel right margin.
    m_priceGridButton->setGeometry(left, 58, designWidth - 8 - left, 30);
    // The notebook spans x 8 to 692 and y 94 to 316, just above the OK row at 322.
    m_pages->setGeometry(8, 94, designWidth - 16, 222);
    placeFields();
    // Three 108-wide buttons at a pitch of 114, right-aligned: 700 − 8 − 342 + 6 = 356, so they
    // sit at 356, 470 and 584, and the last ends at 692, flush with the notebook.
    left = designWidth - 8 - 3 * 114 + 6;
    for (QPushButton* button : {m_okButton, m_cancelButton, m_closeButton}) {
        button->setGeometry(left, 322, 108, 30);
        left += 114;
    }
    // The strip fills the bottom 28 pixels, from y 360 to 388, below the OK row that ends at 352.
    m_statusStrip->setGeometry(0, designHeight - 28, designWidth, 28);
}

void ProposalEditor::placeFields()
{
    QWidget* page = m_pages->widget(0);
    // Two half boxes side by side, at x 0 and 330, span the same 660 as one whole box; the rows
    // are 30 pixels apart, from y 10 to y 160.
    constexpr int caption = 180;
    constexpr int half = 330;
    constexpr int whole = 660;
    placeField(page, QStringLiteral("Número do Pregão:"), m_tenderNumber, {0, 10, half, 24}, caption);
    placeField(page, QStringLiteral("Nº Sequencial do Lote/Ítem:"), m_itemNumber, {half, 10, half, 24}, caption);
    placeField(page, QStringLiteral("Nome Básico:"), m_description, {0, 40, whole, 24}, caption);
    // The trailing true goes only to the four fields the user can change here: brand, unit price,
    // total and status.
    placeField(page, QStringLiteral("Marca:"), m_brand, {0, 70, whole, 24}, caption, true);
    placeField(page, QStringLiteral("Unid. Medida:"), m_unit, {0, 100, half, 24}, caption);
    placeField(page, QStringLiteral("Quantidade:"), m_quantity, {half, 100, half, 24}, caption);
    placeField(page, QStringLiteral("Preço Unitário:"), m_unitPrice, {0, 130, half, 24}, caption, true);
    placeField(page, QStringLiteral("Preço Total:"), m_total, {half, 130, half, 24}, caption, true);
    placeField(page, QStringLiteral("Status:"), m_status, {0, 160, half, 24}, caption, true);
}

void ProposalEditor::setVisitingOrder()
{
    // The tab row comes first, matching the focus showEvent gives it. The disabled tender number
    // is left out. After the fields come OK, Cancelar and Fechar, and then the browsing row.
    const QList<QWidget*> order{
        m_pages->tabBar(), m_itemNumber,  m_description, m_brand,      m_unit,         m_quantity,
        m_unitPrice,       m_total,       m_status,      m_okButton,   m_cancelButton, m_closeButton,
        m_firstButton,     m_priorButton, m_nextButton,  m_lastButton, m_changeButton, m_itemSearchButton,
        m_priceGridButton};
    // Links are set pairwise, so the 19 controls get 18 links, each control to the next.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
