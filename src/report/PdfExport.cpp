#include "AtomicFile.h"
#include "ExportFilters.h"
#include "PagePainter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

void writePdf(const PreparedReport& report, const QString& path)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Ruzoda"));
        writer.setResolution(600);
        writer.setPageLayout(reportPageLayout(report));
        renderPages(writer, report, 0, report.pages.size() - 1);
    }
    writeFileAtomically(path, pdf.data(), QStringLiteral("o arquivo"));
}

QList<ExportFilter> reportExportFilters()
{
    return {{QStringLiteral("RLPDFFilter1"), QStringLiteral("Documento PDF"), {QStringLiteral(".pdf")}, writePdf},
            {QStringLiteral("RLXLSFilter1"), QStringLiteral("Planilha Excel"), {QStringLiteral(".xls")}, writeXls},
            {QStringLiteral("RLHTMLFilter1"), QStringLiteral("Página da Web"),
             {QStringLiteral(".htm"), QStringLiteral(".html")}, writeHtml}};
}
