#pragma once

#include <QList>
#include <QWidget>

class QLabel;

// A bar of sunken panels of fixed widths along the bottom of a window.
class StatusBar : public QWidget {
    Q_OBJECT

public:
    StatusBar(const QList<int>& widths, QWidget* parent = nullptr);

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    void setPanelAlignment(int panel, Qt::Alignment alignment);

private:
    QList<QLabel*> m_panels;
};
