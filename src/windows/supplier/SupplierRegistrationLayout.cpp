/*
 * Creates SupplierRegistration's widgets, places them at fixed pixel positions inside the
 * designWidth by designHeight window, and sets their tab order. The constructor calls
 * buildControls, then placeControls, then setVisitingOrder, and each of these uses members the one
 * before it filled in. Every edit and combo box is bound to a field of the supplier DataSource.
 * The buttons are only created here; connectHandlers connects them. Everything except the banner
 * and the tab widget sits on the one tab page.
 */
#include "windows/supplier/SupplierRegistration.h"

#include "records/FieldNames.h"
#include "windows/controls/Banner.h"
#include "windows/controls/Buttons.h"
#include "windows/controls/DataComboBox.h"
#include "windows/controls/DataEdit.h"
#include "windows/controls/FieldLayout.h"

#include <QTabBar>
#include <QTabWidget>

namespace {

// The field name is converted from Latin-1, and choices are the entries the box offers.
DataComboBox* makeBoundComboBox(DataSource& source, Desktop& desktop, QWidget* page, const char* name,
                                const char* field, const QStringList& choices)
{
    auto* box = new DataComboBox(source, desktop, QString::fromLatin1(field), choices, page);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

void SupplierRegistration::buildControls()
{
    m_banner = makeBanner(this, QStringLiteral("Cadastro de Fornecedores"));
    m_pages = new QTabWidget(this);
    // The tab bar takes no focus, so tabbing never stops on the single tab.
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The page has no parent until addTab places it inside the tab widget.
    auto* page = new QWidget;
    m_pages->addTab(page, QStringLiteral("&Principal"));
    m_firstButton = makeButton(page, "dxButton2", QStringLiteral("&Primeiro"), QStringLiteral("Primeiro Registro"),
                               QStringLiteral("first"));
    m_priorButton = makeButton(page, "dxButton3", QStringLiteral("&Anterior"), QStringLiteral("REgistro Anterior"),
                               QStringLiteral("prior"));
    m_nextButton = makeButton(page, "dxButton4", QStringLiteral("P&róximo"), QStringLiteral("Próximo Registro"),
                              QStringLiteral("next"));
    m_lastButton = makeButton(page, "dxButton5", QStringLiteral("Ú&ltimo"), QStringLiteral("Último Registro"),
                              QStringLiteral("last"));
    DataSource& source = *m_supplierSource;
    // The code field is bound read-only, and followState also disables it, so the user never edits
    // it.
    m_code = withCapitals(readOnly(makeBoundEdit(source, m_desktop, page, "EDCADFORCODIGO", u"codigo")));
    m_legalName = withCapitals(makeBoundEdit(source, m_desktop, page, "EDCADFORRAZAO", u"RAZAO"));
    m_personType = makeBoundComboBox(source, m_desktop, page, "DBComboBox1", "Pessoa", {"F", "J"});
    // CPF and CNPJ both start read-only. enterDocument later makes writable the one that matches
    // the person type.
    m_cpf = readOnly(makeBoundEdit(source, m_desktop, page, "EDCADFORCPF", Field::cpf));
    m_cnpj = readOnly(makeBoundEdit(source, m_desktop, page, "EDCADFORCGC", Field::cnpj));
    m_cnpj->setToolTip(QStringLiteral("CNPJ"));
    m_representative = withCapitals(makeBoundEdit(source, m_desktop, page, "EDCADFORENDE", u"REPRESENTANTE"));
    m_tenderNumberEdit =
        withCapitals(readOnly(makeBoundEdit(source, m_desktop, page, "DBEdit3", Field::supplierTenderNumber)));
    m_representativeCpf = withCapitals(makeBoundEdit(source, m_desktop, page, "DBEdit1", u"CPF_RPR"));
    m_identityCard = withCapitals(makeBoundEdit(source, m_desktop, page, "DBEdit2", u"RG"));
    m_microEnterprise = makeBoundComboBox(source, m_desktop, page, "DBComboBox2", "Empresa",
                                          {QStringLiteral("SIM"), QStringLiteral("NÃO")});
    m_okButton = makeButton(page, "OkBtn", QStringLiteral("&OK"), QStringLiteral("Confirma o Ajuste"));
    m_cancelButton = makeButton(page, "CancelaBtn", QStringLiteral("&Cancelar"), QStringLiteral("Cancela o Ajuste"));
    m_closeButton = makeButton(page, "FechaBtn", QStringLiteral("&Fechar"), QStringLiteral("Fecha a Janela"));
    // findChildren searches recursively, so this also reaches the buttons on the page. With
    // autoDefault off, no button becomes the default just by taking focus.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

void SupplierRegistration::placeControls()
{
    // The banner is 65 pixels tall. The tab widget starts at 70 with 6-pixel side margins, giving
    // 707 by 248.
    m_banner->setGeometry(0, 0, designWidth, 65);
    m_pages->setGeometry(6, 70, designWidth - 12, designHeight - 76);
    int left = 8;
    // Four buttons 108 wide, placed 114 apart, so their left edges are 8, 122, 236 and 350.
    for (QPushButton* button : {m_firstButton, m_priorButton, m_nextButton, m_lastButton}) {
        button->setGeometry(left, 6, 108, 28);
        left += 114;
    }
    QWidget* page = m_pages->widget(0);
    // Rectangles are in page coordinates. The field rows sit at y 42, 72, 102 and 132, one every
    // 30 pixels below the navigation row.
    constexpr int caption = 110;
    placeField(page, QStringLiteral("Código:"), m_code, {0, 42, 200, 24}, caption);
    placeField(page, QStringLiteral("Razão:"), m_legalName, {200, 42, 490, 24}, 70);
    placeField(page, QStringLiteral("Tipo de Pessoa:"), m_personType, {0, 72, 200, 24}, caption);
    placeField(page, QStringLiteral("CPF:"), m_cpf, {200, 72, 210, 24}, 70);
    placeField(page, QStringLiteral("CNPJ:"), m_cnpj, {420, 72, 270, 24}, 70);
    placeField(page, QStringLiteral("Representante:"), m_representative, {0, 102, 410, 24}, caption);
    placeField(page, QStringLiteral("Nº Pregão:"), m_tenderNumberEdit, {420, 102, 270, 24}, 90);
    placeField(page, QStringLiteral("CPF:"), m_representativeCpf, {0, 132, 260, 24}, caption);
    placeField(page, QStringLiteral("RG:"), m_identityCard, {260, 132, 200, 24}, 50);
    placeField(page, QStringLiteral("Micro Empresa?"), m_microEnterprise, {460, 132, 230, 24}, 120);
    // Puts the three buttons at the right: 719 − 12 − 342 − 8 = 357, so their left edges are 357,
    // 471 and 585, and the last ends at 693.
    left = designWidth - 12 - 3 * 114 - 8;
    for (QPushButton* button : {m_okButton, m_cancelButton, m_closeButton}) {
        button->setGeometry(left, 180, 108, 30);
        left += 114;
    }
}

void SupplierRegistration::setVisitingOrder()
{
    // Follows the screen from top left to bottom right, starting with the navigation buttons.
    const QList<QWidget*> order{m_firstButton,  m_priorButton,     m_nextButton,       m_lastButton,
                                m_code,         m_legalName,       m_personType,       m_cpf,
                                m_cnpj,         m_representative,  m_tenderNumberEdit, m_representativeCpf,
                                m_identityCard, m_microEnterprise, m_okButton,         m_cancelButton,
                                m_closeButton};
    // Chains each neighbouring pair, so 17 widgets take 16 calls.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
