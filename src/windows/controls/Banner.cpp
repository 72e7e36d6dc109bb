#include "windows/controls/Banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgWidget>

QWidget* makeBanner(QWidget* parent, const QString& title)
{
    auto* banner = new QSvgWidget(QStringLiteral(":/pictures/banner.svg"), parent);
    banner->setObjectName(QStringLiteral("Banner"));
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
