/*
 * Builds the proposals report once, from the tender and item tables, when the window is created.
 * Each preview call lays out the report again for the given date and opens a new maximised
 * preview.
 */
#include "windows/report/ReportWindow.h"

#include "documents/ProposalsReport.h"
#include "records/DataSource.h"
#include "report/ReportLayout.h"
#include "report/preview/ReportPreview.h"

ReportWindow::ReportWindow(Desktop& desktop, DataSource& tenders, DataSource& items, QWidget* parent)
    : QWidget(parent), m_desktop(desktop), m_report(proposalsReport(tenders.table(), items.table())),
      m_filters(reportExportFilters())
{
    setObjectName(QStringLiteral("Tfrmrelatorio"));
}

ReportPreview* ReportWindow::preview(QDate printDate)
{
    PreparedReport prepared = ReportLayout(m_report, printDate).prepare();
    auto* window = new ReportPreview(std::move(prepared), m_filters, m_desktop, this);
    // Each preview deletes itself when closed, so repeated previews do not pile up under this
    // window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return window;
}
