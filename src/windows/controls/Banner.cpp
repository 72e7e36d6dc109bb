#include "windows/controls/Banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The sky stretches to the banner's size; the logo and the program's name keep their shape,
// scaled with the banner's height only, so that a window made wider does not widen them.
class Banner : public QWidget {
public:
    explicit Banner(QWidget* parent)
        : QWidget(parent), m_sky(QStringLiteral(":/pictures/banner.svg")),
          m_logo(QStringLiteral(":/pictures/banner-logo.svg"))
    {
        setObjectName(QStringLiteral("Banner"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_sky.render(&painter, rect());
        const QSizeF logo = m_logo.defaultSize();
        const double scale = height() / logo.height();
        m_logo.render(&painter, QRectF(0, 0, logo.width() * scale, height()));
    }

private:
    QSvgRenderer m_sky;
    QSvgRenderer m_logo;
};

} // namespace

QWidget* makeBanner(QWidget* parent, const QString& title)
{
    auto* banner = new Banner(parent);
    if (title.isEmpty())
        return banner;
    auto* label = new QLabel(title, banner);
    label->setObjectName(QStringLiteral("BannerTitle"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: bold; background: transparent;"));
    auto* layout = new QHBoxLayout(banner);
    layout->setContentsMargins(0, 0, 16, 0);
    layout->addWidget(label);
    return banner;
}
