/*
 * A fixed-height dialog frame whose width follows the text and whose place is chosen at its first
 * show. fitWidth turns the outer width into a client width using the platform window's frame
 * margins. showEvent centres the frame in the work area once, then moves the box to that same
 * point on every show.
 */
#include "OwnBox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSvgWidget>
#include <QWindow>

int OwnBox::widthFor(const QString& text)
{
    return std::max(250, 7 * int(text.size()) + 70);
}

OwnBox::OwnBox(const QString& caption, int height, const QString& icon, QPoint iconAt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_height(height)
{
    setWindowTitle(caption);
    setFixedSize(250, height);
    auto* background = new QSvgWidget(QStringLiteral(":/pictures/box-background.svg"), this);
    background->setObjectName(QStringLiteral("Fundo"));
    background->setGeometry(0, 0, 4000, height);
    auto* image = new QSvgWidget(QStringLiteral(":/pictures/%1.svg").arg(icon), this);
    image->setObjectName(QStringLiteral("Imagem"));
    image->setGeometry(iconAt.x(), iconAt.y(), 32, 32);
}

int OwnBox::fitWidth(const QString& text)
{
    const int width = widthFor(text);
    // The frame is known once the platform window exists, which a hidden box may not have yet.
    create();
    const QMargins frame = windowHandle()->frameMargins();
    // Outer width 300 with 4-pixel side margins gives a client 292 wide; the client width is never
    // below 1.
    setFixedSize(std::max(1, width - frame.left() - frame.right()), m_height);
    return width;
}

void OwnBox::showEvent(QShowEvent* event)
{
    if (!m_place) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        const QSize outer = frameGeometry().size();
        m_place = QPoint(std::max(work.left(), work.left() + (work.width() - outer.width()) / 2),
                         std::max(work.top(), work.top() + (work.height() - outer.height()) / 2));
    }
    // For a window, move places the frame's top-left, so each show puts the same frame corner on
    // the stored point.
    move(*m_place);
    QDialog::showEvent(event);
}
