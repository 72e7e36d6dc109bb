/*
 * Builds the message box with a fixed-pitch text label and a default "&OK" button that accepts the
 * dialog. ShowMessageBox fills it: it widens the box to the text, centres the button, beeps
 * through the given callback and then runs the box modally.
 */
#include "TFormMensagem.h"

#include "BoxLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TFormMensagem::TFormMensagem(QWidget* parent)
    : OwnBox(QStringLiteral("Mensagem"), 144, QStringLiteral("information"), QPoint(3, 15), parent),
      Frase(makeBoxLabel(this, QStringLiteral("Courier New"), true, QPoint(41, 21))),
      BtnOk(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("TFormMensagem"));
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BtnOk->setCursor(Qt::PointingHandCursor);
    BtnOk->setDefault(true);
    BtnOk->setGeometry(85, 92, 75, 25);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormMensagem::keyPressEvent(QKeyEvent* event)
{
    // Esc does nothing here: only "&OK" or the close box end the message.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key and returning keeps it from ever reaching the base class handlers.
        event->accept();
        return;
    }
    OwnBox::keyPressEvent(event);
}

void ShowMessageBox(TFormMensagem& box, const QString& text, const std::function<void()>& beep)
{
    const int width = box.fitWidth(text);
    // Centres the button horizontally and keeps its y of 92: for a width of 300 it moves to x 110.
    box.BtnOk->move((width - 80) / 2, box.BtnOk->y());
    box.Frase->setText(text);
    box.Frase->adjustSize();
    beep();
    box.exec();
}
