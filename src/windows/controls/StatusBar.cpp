/*
 * A row of sunken labels, one per width given, in that order. A stretch after them keeps them
 * packed to the left. Each panel is addressed by its position in `widths`.
 */
#include "windows/controls/StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(const QList<int>& widths, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (int width : widths) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(width);
        // The names run Panel0, Panel1 and so on, taken from the count before the append.
        panel->setObjectName(QStringLiteral("Panel%1").arg(m_panels.size()));
        layout->addWidget(panel);
        m_panels.append(panel);
    }
    layout->addStretch();
}

void StatusBar::setPanelText(int panel, const QString& text)
{
    // `panel` must lie between 0 and the number of widths minus one.
    m_panels.at(panel)->setText(text);
}

QString StatusBar::panelText(int panel) const
{
    return m_panels.at(panel)->text();
}

void StatusBar::setPanelAlignment(int panel, Qt::Alignment alignment)
{
    m_panels.at(panel)->setAlignment(alignment);
}
