/*
 * A BoxFrame with a bold label and a default OK button that accepts the dialog. showText widens
 * the box to the text, centres the button, sets and sizes the label, beeps, and then runs the
 * dialog modally.
 */
#include "shared/widgets/MessageBox.h"

#include "shared/widgets/BoxLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

MessageBox::MessageBox(QWidget* parent)
    : BoxFrame(QStringLiteral("Mensagem"), 144, QStringLiteral("information"), QPoint(3, 15), parent),
      m_text(makeBoxLabel(this, QStringLiteral("Courier New"), true, QPoint(41, 21))),
      m_okButton(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("TFormMensagem"));
    m_okButton->setObjectName(QStringLiteral("BtnOk"));
    m_okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_okButton->setCursor(Qt::PointingHandCursor);
    m_okButton->setDefault(true);
    m_okButton->setGeometry(85, 92, 75, 25);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void MessageBox::keyPressEvent(QKeyEvent* event)
{
    // Esc does nothing here: only "&OK" or the close box end the message.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps it from reaching QDialog, whose Esc handling would reject the
        // box.
        event->accept();
        return;
    }
    BoxFrame::keyPressEvent(event);
}

void MessageBox::showText(const QString& text, const std::function<void()>& beep)
{
    const int width = fitWidth(text);
    // The button is 75 wide, so a 300-wide box places its left edge at 110.
    m_okButton->move((width - 80) / 2, m_okButton->y());
    m_text->setText(text);
    m_text->adjustSize();
    beep();
    exec();
}
