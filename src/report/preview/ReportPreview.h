#pragma once

#include "report/PreparedReport.h"
#include "report/ReportExports.h"

#include <QWidget>

class Desktop;
class PageView;
class QLabel;
class QScrollArea;

// Shows prepared pages one at a time, with paging (also PageUp, PageDown, Home, End), zoom,
// printing and saving through the export filters; Escape closes it. Not modal; each request gets
// a window of its own.
class ReportPreview : public QWidget {
    Q_OBJECT

public:
    ReportPreview(PreparedReport report, QList<ExportFilter> filters, Desktop& desktop, QWidget* parent = nullptr);

    const PreparedReport& report() const { return m_report; }
    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; }
    void showPage(int page);
    void setZoom(double zoom);
    void fitWidth();
    void fitWholePage();
    void print();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Fit { None, Width, WholePage };

    QWidget* buildToolBar();
    void addKeys();
    void render();
    QSizeF pageSizeAt(double zoom) const;

    PreparedReport m_report;
    QList<ExportFilter> m_filters;
    Desktop& m_desktop;
    int m_page = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::WholePage;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QString m_lastSaved;
};
