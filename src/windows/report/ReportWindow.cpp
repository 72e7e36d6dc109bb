#include "ReportWindow.h"

#include "DataSource.h"
#include "ProposalsReport.h"
#include "ReportLayout.h"
#include "ReportPreview.h"
#include "TextRoutines.h"

#include <QProgressDialog>

ReportWindow::ReportWindow(Desktop& desktop, DataSource& tenders, DataSource& items, QWidget* parent)
    : QWidget(parent), m_desktop(desktop), m_report(proposalsReport(tenders.table(), items.table())),
      m_filters(reportExportFilters())
{
    setObjectName(QStringLiteral("Tfrmrelatorio"));
}

ReportPreview* ReportWindow::preview(QDate printDate)
{
    QProgressDialog progress(QStringLiteral("Preparando o relatório..."), QString(), 0, 0);
    progress.setWindowTitle(QStringLiteral("Relatório de Propostas"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setCancelButton(nullptr);
    progress.show();
    processRepaintsOnly();
    ReportLayout layout(m_report, printDate, [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        processRepaintsOnly();
    });
    PreparedReport prepared = layout.prepare();
    progress.close();
    auto* window = new ReportPreview(std::move(prepared), m_filters, m_desktop, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return window;
}
