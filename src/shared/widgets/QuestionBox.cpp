/*
 * Builds the question box: a text label, a hidden answer label and the buttons "&Sim" and "&Não"
 * placed under the text. ask resets the answer to "N", widens the box to the text through
 * fitWidth, centres the two buttons and runs the box modally with exec. The "&Sim" handler writes
 * "S" and then accepts, while any rejection writes "N". The hidden label carries the answer from
 * the button handlers back to ask once exec returns.
 */
#include "shared/widgets/QuestionBox.h"

#include "shared/widgets/BoxLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Creates a 75 by 25 button owned by parent, with its object name, tooltip, standard style icon
// and pointing-hand cursor; the caller sets its position.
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

QuestionBox::QuestionBox(QWidget* parent)
    : BoxFrame(QStringLiteral("Pergunta"), 176, QStringLiteral("question"), QPoint(3, 26), parent),
      m_text(makeBoxLabel(this, QStringLiteral("Arial"), false, QPoint(47, 35))), m_answer(new QLabel(this)),
      m_yesButton(makeBoxButton(this, "BtnSim", QStringLiteral("&Sim"), QStringLiteral("Confirma"),
                                QStyle::SP_DialogYesButton)),
      m_noButton(
          makeBoxButton(this, "BtnNao", QStringLiteral("&Não"), QStringLiteral("Cancela"), QStyle::SP_DialogNoButton))
{
    setObjectName(QStringLiteral("TFormPergunta"));
    m_answer->setObjectName(QStringLiteral("Resposta"));
    m_answer->hide();
    m_yesButton->setDefault(true);
    setTabOrder(m_yesButton, m_noButton);
    connect(m_yesButton, &QPushButton::clicked, this, [this] {
        m_answer->setText(QStringLiteral("S"));
        accept();
    });
    // Esc and the close box end the box the same way: the answer stays "N".
    connect(m_noButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { m_answer->setText(QStringLiteral("N")); });
}

void QuestionBox::showEvent(QShowEvent* event)
{
    BoxFrame::showEvent(event);
    // Runs after the base class's own show handling, so each time the box appears "&Sim" holds the
    // focus and Enter confirms.
    m_yesButton->setFocus(Qt::OtherFocusReason);
}

QString QuestionBox::ask(const QString& text)
{
    // Reset before showing, so an answer left from an earlier question never comes back from this
    // one.
    m_answer->setText(QStringLiteral("N"));
    const int width = fitWidth(text);
    // The pair is centred as a 170-pixel span: for a width of 400, "&Sim" goes to x 115 and "&Não"
    // to 205, both at y 117.
    m_yesButton->move((width - 170) / 2, 117);
    m_noButton->move(m_yesButton->x() + 90, 117);
    m_text->setText(text);
    m_text->adjustSize();
    // Blocks until the box closes, and by then a handler has set the answer label.
    exec();
    return m_answer->text();
}
