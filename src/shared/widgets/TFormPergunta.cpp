/*
 * Builds the question box out of public members that the free function AskQuestion fills and
 * reads. The text label, the hidden answer label and the two buttons are made in the constructor.
 * The "&Sim" click stores "S" before accepting, and every rejection (the "&Não" button, Esc or the
 * close box) stores "N". AskQuestion resets the answer, sizes and lays out the box, runs it
 * modally and returns the label's text.
 */
#include "TFormPergunta.h"

#include "BoxLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Makes one owned 75 by 25 button with name, tooltip, standard icon and hand cursor; where it sits
// is decided later by AskQuestion.
QPushButton* makeBoxButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                           QStyle::StandardPixmap picture)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setCursor(Qt::PointingHandCursor);
    // Enter presses the focused button; with no button focused, the default one ("&Sim").
    button->setAutoDefault(true);
    button->resize(75, 25);
    return button;
}

} // namespace

TFormPergunta::TFormPergunta(QWidget* parent)
    : OwnBox(QStringLiteral("Pergunta"), 176, QStringLiteral("question"), QPoint(3, 26), parent),
      Frase(makeBoxLabel(this, QStringLiteral("Arial"), false, QPoint(47, 35))), Resposta(new QLabel(this)),
      BtnSim(makeBoxButton(this, "BtnSim", QStringLiteral("&Sim"), QStringLiteral("Confirma"), QStyle::SP_DialogYesButton)),
      BtnNao(makeBoxButton(this, "BtnNao", QStringLiteral("&Não"), QStringLiteral("Cancela"), QStyle::SP_DialogNoButton))
{
    setObjectName(QStringLiteral("TFormPergunta"));
    Resposta->setObjectName(QStringLiteral("Resposta"));
    Resposta->hide();
    BtnSim->setDefault(true);
    setTabOrder(BtnSim, BtnNao);
    connect(BtnSim, &QPushButton::clicked, this, [this] {
        Resposta->setText(QStringLiteral("S"));
        accept();
    });
    // Esc and the close box end the box the same way: the answer stays "N".
    connect(BtnNao, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { Resposta->setText(QStringLiteral("N")); });
}

void TFormPergunta::showEvent(QShowEvent* event)
{
    OwnBox::showEvent(event);
    // On each showing, after OwnBox's own handling, the focus returns to "&Sim", so a plain Enter
    // answers yes.
    BtnSim->setFocus(Qt::OtherFocusReason);
}

QString AskQuestion(TFormPergunta& box, const QString& text)
{
    // Cleared first, so a box reused across calls cannot return the previous answer.
    box.Resposta->setText(QStringLiteral("N"));
    const int width = box.fitWidth(text);
    // Centres a 170-pixel span holding both buttons: a width of 360 puts "&Sim" at x 95 and "&Não"
    // at 185, on y 117.
    box.BtnSim->move((width - 170) / 2, 117);
    box.BtnNao->move(box.BtnSim->x() + 90, 117);
    box.Frase->setText(text);
    box.Frase->adjustSize();
    // Modal run; the button handlers have already written Resposta when it returns.
    box.exec();
    return box.Resposta->text();
}
