#include "ProposalEditor.h"

#include "Buttons.h"

ProposalEditor::ProposalEditor(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_okButton(makeButton(this, "OkBtn", QStringLiteral("&OK"), QStringLiteral("Confirma o Ajuste"))),
      m_cancelButton(makeButton(this, "CancelaBtn", QStringLiteral("&Cancelar"), QStringLiteral("Cancela o Ajuste"))),
      m_closeButton(makeButton(this, "FechaBtn", QStringLiteral("&Fechar"), QStringLiteral("Fecha a Janela"))),
      m_firstButton(makeButton(this, "dxButton1", QStringLiteral("&Primeiro"))),
      m_priorButton(makeButton(this, "dxButton2", QStringLiteral("&Anterior"))),
      m_nextButton(makeButton(this, "dxButton3", QStringLiteral("P&róximo"))),
      m_lastButton(makeButton(this, "dxButton4", QStringLiteral("Ú&ltimo"))),
      m_changeButton(makeButton(this, "dxButton6", QStringLiteral("&Alterar"))),
      m_itemSearchButton(
          makeButton(this, "SpeedButton1", QStringLiteral("&Localizar"), QStringLiteral("Pesquisa o Registro")))
{
    setObjectName(QStringLiteral("TCadastro01"));
    setWindowTitle(QStringLiteral("Propostas"));
    setFixedSize(700, 388);
    int left = 8;
    for (QPushButton* button :
         {m_firstButton, m_priorButton, m_nextButton, m_lastButton, m_changeButton, m_itemSearchButton}) {
        button->setGeometry(left, 74, 100, 28);
        left += 106;
    }
    left = 8;
    for (QPushButton* button : {m_okButton, m_cancelButton, m_closeButton}) {
        button->setGeometry(left, 330, 100, 28);
        left += 106;
    }
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
}
