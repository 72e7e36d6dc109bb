#pragma once

#include "report/PreparedReport.h"

#include <functional>

// A way to save a prepared report, as the preview's save command offers it.
struct ExportFilter {
    QString objectName;     // RLPDFFilter1, ...
    QString name;           // shown to the user
    QStringList extensions; // with their dots; the first is the default
    std::function<void(const PreparedReport&, const QString& path)> write;
};

// The same pages as the preview, fonts embedded, text selectable.
void writePdf(const PreparedReport& report, const QString& path);
// The report's rows and columns as an Excel 97-2003 workbook.
void writeXls(const PreparedReport& report, const QString& path);
// The pages as laid out, one block each, in a web page with CSS2 styles.
void writeHtml(const PreparedReport& report, const QString& path);
// The three in the order the save command lists them.
QList<ExportFilter> reportExportFilters();
