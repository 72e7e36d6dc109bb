#pragma once

#include "report/ReportDefinition.h"
#include "report/ReportExports.h"

#include <QDate>
#include <QWidget>

class DataSource;
class Desktop;
class ReportPreview;

// Holds the proposals report and its export filters; never shown itself.
class ReportWindow : public QWidget {
    Q_OBJECT

public:
    ReportWindow(Desktop& desktop, DataSource& tenders, DataSource& items, QWidget* parent = nullptr);

    const ReportDefinition& definition() const { return m_report; }
    const QList<ExportFilter>& filters() const { return m_filters; }

    // Prepares the report anew from the tables, with a progress window, and opens a new preview.
    ReportPreview* preview(QDate printDate = QDate::currentDate());

private:
    Desktop& m_desktop;
    ReportDefinition m_report;
    QList<ExportFilter> m_filters;
};
