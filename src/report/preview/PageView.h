#pragma once

#include "report/PreparedReport.h"

#include <QWidget>

// One prepared page at a zoom, as large as the page is at that zoom. It draws only the part that
// needs painting, straight onto the screen: a picture of the whole page at a high zoom would take
// hundreds of megabytes.
class PageView : public QWidget {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    // The page stays the caller's; nullptr shows a blank sheet.
    void showPage(const PreparedPage* page, QSizeF pageSize, double dotsPerMm);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PreparedPage* m_page = nullptr;
    double m_dotsPerMm = 1;
};
