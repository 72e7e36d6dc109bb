// The proposals report for 10,000 items: preparing, exporting (beside the exports' goals and
// LibreOffice making a PDF file of the same report), and the preview.
// Give a folder as argument to keep the exported files there.
#include "SampleData.h"
#include "Timing.h"
#include "documents/ProposalsReport.h"
#include "records/DataSource.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "report/ReportExports.h"
#include "report/ReportLayout.h"
#include "report/preview/ReportPreview.h"
#include "shared/widgets/QtDesktop.h"
#include "windows/report/ReportWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <cstdio>

namespace {

constexpr int runs = 3;

void waitForPaint()
{
    // Three passes of the event loop, so that events posted while earlier ones were handled, such
    // as a paint scheduled by a layout change, are also delivered before a timing stops.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Lets the peak resident memory start again from the current figure.
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, nothing is written and the peak still counts from process
    // start.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// LibreOffice making a PDF file of the same report from its spreadsheet export: the first run
// sets up LibreOffice's profile and is left out of the figure.
QString libreOfficePdf(const QString& xls)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return QStringLiteral("not installed");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    // The profile lives in the temporary folder, so each call starts LibreOffice on a fresh
    // profile and leaves the user's own profile alone; the option takes a URL, hence
    // fromLocalFile.
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    const QStringList arguments{QStringLiteral("-env:UserInstallation=") + profile,
                                QStringLiteral("--headless"),
                                QStringLiteral("--convert-to"),
                                QStringLiteral("pdf"),
                                QStringLiteral("--outdir"),
                                out,
                                xls};
    const auto convert = [&] {
        QProcess process;
        process.start(soffice, arguments);
        // -1 waits with no timeout, so a hung conversion stalls the benchmark rather than
        // shortening the figure.
        process.waitForFinished(-1);
    };
    // The warm-up run that sets up the profile; it also writes the PDF that the check below finds
    // if the timed runs fail.
    convert();
    const double time = median(timeRuns(runs, convert));
    // LibreOffice names its output after the input's complete base name: "relatorio.xls" gives
    // "out/relatorio.pdf".
    const QFileInfo pdf(out + u'/' + QFileInfo(xls).completeBaseName() + QStringLiteral(".pdf"));
    if (!pdf.exists())
        return QStringLiteral("failed");
    // The size is shown in decimal megabytes with one decimal: 2,345,678 bytes reads as "2.3 MB".
    return QStringLiteral("median %1 ms (%2 MB)").arg(time, 0, 'f', 0).arg(pdf.size() / 1e6, 0, 'f', 1);
}

// What an export's figures stand beside: the PDF file's goal and its peer, the web page's goals.
QString comparison(const ExportFilter& filter, const QString& out)
{
    // Filters are told apart by object name. The .xls path matches the file that the export loop
    // in main writes, so it must run after that loop.
    if (filter.objectName == QStringLiteral("RLPDFFilter1"))
        return QStringLiteral("goal < 300 ms; LibreOffice converting the .xls export to PDF: ")
               + libreOfficePdf(out + QStringLiteral("/relatorio.xls"));
    if (filter.objectName == QStringLiteral("RLHTMLFilter1"))
        return QStringLiteral("goals < 60 ms and < 4 MB");
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Without an argument the exports go into the temporary folder and are removed at exit; the
    // sample schema always stays in that temporary folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.path();
    QDir().mkpath(out);
    writeSampleSchemaFolder(dir.path(), 10000);
    Table tenders(Schemas::tender(), QStringLiteral("IBpregao"));
    Table items(Schemas::proposalItem(), QStringLiteral("IBProposta"));
    for (Table* table : {&tenders, &items}) {
        table->setDataFile(dir.filePath(QStringLiteral("schema/") + table->schema().dataFileName()));
        table->open();
    }
    const ReportDefinition definition = proposalsReport(tenders, items);
    PreparedReport report;
    // Each run lays the report out again; `report` keeps the last run's result for the exports and
    // the page count.
    const double prepare =
        median(timeRuns(runs, [&] { report = ReportLayout(definition, QDate::currentDate()).prepare(); }));
    std::printf("preparing the report for 10000 items: median %.0f ms, %lld pages\n", prepare,
                static_cast<long long>(report.pages.size()));
    // Every export first: the peer of the PDF export starts from the spreadsheet export.
    const QList<ExportFilter> filters = reportExportFilters();
    QList<double> times;
    for (const ExportFilter& filter : filters) {
        const QString path = out + QStringLiteral("/relatorio") + filter.extensions.first();
        // Every run overwrites the same file, so the size printed later is that of the last run.
        times.append(median(timeRuns(runs, [&] { filter.write(report, path); })));
    }
    // Printing is a second pass, so LibreOffice's conversion in comparison() runs only after every
    // export has been timed.
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString path = out + QStringLiteral("/relatorio") + filters[i].extensions.first();
        const QString beside = comparison(filters[i], out);
        std::printf("export as %-15s median %.0f ms (%.1f MB)%s\n", qPrintable(filters[i].name + u':'), times[i],
                    QFileInfo(path).size() / 1e6,
                    qPrintable(beside.isEmpty() ? beside : QStringLiteral("; ") + beside));
    }

    QtDesktop desktop;
    DataSource tenderSource(tenders, QStringLiteral("Datapregao"));
    DataSource itemSource(items, QStringLiteral("Dataproposta"));
    ReportWindow holder(desktop, tenderSource, itemSource);
    ReportPreview* preview = nullptr;
    // Times the preview's creation together with the paints that follow it, as one sample.
    const double firstPage = timeRuns(1, [&] {
                                 preview = holder.preview();
                                 waitForPaint();
                             }).first();
    const double lastPage = timeRuns(1, [&] {
                                preview->findChild<QToolButton*>(QStringLiteral("Last"))->click();
                                waitForPaint();
                            }).first();
    std::printf("preview: request to first page on screen %.0f ms; jump to the last page %.0f ms\n", firstPage,
                lastPage);

    // The peak is reset here so that the figure printed after zooming reflects the zoom steps
    // rather than the report's preparation.
    resetPeakMemory();
    const double before = peakMemoryMiB();
    auto* zoomIn = preview->findChild<QToolButton*>(QStringLiteral("ZoomIn"));
    // Each of the twelve clicks is a separate sample; the median step is printed, and the zoom
    // reached after all twelve.
    const QList<double> steps = timeRuns(12, [&] {
        zoomIn->click();
        waitForPaint();
    });
    std::printf(
        "preview zoomed in twelve times to %.0f %%: median step %.0f ms, peak memory %.0f MiB (%.0f MiB before)\n",
        preview->zoom() * 100, median(steps), peakMemoryMiB(), before);
    return 0;
}
