/*
 * Builds a frameless, always-on-top dialog of a fixed 700 by 388, with six navigation and search
 * buttons in a row at the top and "&OK", "&Cancelar" and "&Fechar" in a row at the bottom. Only
 * "&Fechar" is connected here, and it closes the dialog. The other buttons are exposed as public
 * members for other code to enable and connect.
 */
#include "TCadastro01.h"

#include "Buttons.h"

TCadastro01::TCadastro01(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      OkBtn(makeButton(this, "OkBtn", QStringLiteral("&OK"), QStringLiteral("Confirma o Ajuste"))),
      CancelaBtn(makeButton(this, "CancelaBtn", QStringLiteral("&Cancelar"), QStringLiteral("Cancela o Ajuste"))),
      FechaBtn(makeButton(this, "FechaBtn", QStringLiteral("&Fechar"), QStringLiteral("Fecha a Janela"))),
      dxButton1(makeButton(this, "dxButton1", QStringLiteral("&Primeiro"))),
      dxButton2(makeButton(this, "dxButton2", QStringLiteral("&Anterior"))),
      dxButton3(makeButton(this, "dxButton3", QStringLiteral("P&róximo"))),
      dxButton4(makeButton(this, "dxButton4", QStringLiteral("Ú&ltimo"))),
      dxButton6(makeButton(this, "dxButton6", QStringLiteral("&Alterar"))),
      SpeedButton1(makeButton(this, "SpeedButton1", QStringLiteral("&Localizar"), QStringLiteral("Pesquisa o Registro")))
{
    setObjectName(QStringLiteral("TCadastro01"));
    setWindowTitle(QStringLiteral("Propostas"));
    setFixedSize(700, 388);
    // Buttons are 100 wide with 6-pixel gaps, so x steps by 106: 8, 114, 220, 326, 432, 538, the
    // last one ending at 638, inside the 700 width.
    int left = 8;
    for (QPushButton* button : {dxButton1, dxButton2, dxButton3, dxButton4, dxButton6, SpeedButton1}) {
        button->setGeometry(left, 74, 100, 28);
        left += 106;
    }
    // The bottom row restarts at x 8 and uses the same steps at y 330: 8, 114 and 220.
    left = 8;
    for (QPushButton* button : {OkBtn, CancelaBtn, FechaBtn}) {
        button->setGeometry(left, 330, 100, 28);
        left += 106;
    }
    connect(FechaBtn, &QPushButton::clicked, this, &QDialog::close);
}
