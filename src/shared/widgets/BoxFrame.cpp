/*
 * Gives the boxes a fixed-size dialog whose outer width follows the text and whose frame top-left
 * stays fixed after the first show. showEvent sizes the client area with the last known frame
 * margins, or the window's current ones. It then filters the platform window's events. The first
 * Expose of each show records the real margins, sizes the box again and stores the place, so later
 * shows reuse both.
 */
#include "shared/widgets/BoxFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSvgWidget>
#include <QWindow>

namespace {

// The frame's top-left that centres a box of `outer` size in the work area (the screen less the
// task bar), its left and top edges kept inside.
QPoint centredInWorkArea(QSize outer)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // A 1920-wide work area starting at 0 with a 300-wide box gives left 810; a box wider than the
    // area keeps left 0 rather than going negative.
    return {std::max(work.left(), work.left() + (work.width() - outer.width()) / 2),
            std::max(work.top(), work.top() + (work.height() - outer.height()) / 2)};
}

} // namespace

int BoxFrame::widthFor(const QString& text)
{
    return std::max(250, 7 * int(text.size()) + 70);
}

BoxFrame::BoxFrame(const QString& caption, int height, const QString& icon, QPoint iconAt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_height(height)
{
    setWindowTitle(caption);
    setFixedSize(m_width, height);
    auto* background = new QSvgWidget(QStringLiteral(":/pictures/box-background.svg"), this);
    background->setObjectName(QStringLiteral("Fundo"));
    background->setGeometry(0, 0, 4000, height);
    auto* image = new QSvgWidget(QStringLiteral(":/pictures/%1.svg").arg(icon), this);
    image->setObjectName(QStringLiteral("Imagem"));
    image->setGeometry(iconAt.x(), iconAt.y(), 32, 32);
}

int BoxFrame::fitWidth(const QString& text)
{
    m_width = widthFor(text);
    return m_width;
}

void BoxFrame::showEvent(QShowEvent* event)
{
    windowHandle()->installEventFilter(this);
    m_frameReported = false;
    // The place returned here is not kept. Only the first exposure stores it, so until then each
    // show centres again.
    fitFrame(m_frame.value_or(windowHandle()->frameMargins()));
    QDialog::showEvent(event);
}

bool BoxFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The first exposure of a show comes once the box is mapped, when the frame is known.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()
        && !m_frameReported) {
        m_frameReported = true;
        m_frame = windowHandle()->frameMargins();
        m_place = fitFrame(*m_frame);
    }
    return QDialog::eventFilter(watched, event);
}

QPoint BoxFrame::fitFrame(const QMargins& frame)
{
    // The client width is the outer width less the side margins, and at least 1: W 300 with
    // 4-pixel sides gives 292.
    const QSize client(std::max(1, m_width - frame.left() - frame.right()), m_height);
    const QPoint place = m_place.value_or(centredInWorkArea(client.grownBy(frame)));
    setFixedSize(client);
    setGeometry(QRect(place + QPoint(frame.left(), frame.top()), client));
    return place;
}
