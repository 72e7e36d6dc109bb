/*
 * Tests the report preview window. It covers paging by buttons and keys, zoom steps and the
 * percent label, drawing only the visible area at the highest zoom, closing on Escape, and saving
 * through the export filters with their extension rules. items() and numberedPages() build the
 * data: item rows for the main window, and a prepared report whose pages each carry a page label
 * and one horizontal rule. PreviewFixture shows a three-page preview with focus on its scroll
 * area, so key clicks sent to the focus widget reach the preview. FilterChoosingDesktop makes the
 * scripted save dialog also report a chosen filter index.
 */
#include "windows/report/ReportWindow.h"
#include "MainWindowFixture.h"
#include "Previews.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// Builds count item rows, all under tender "1", with Nitem zero-padded to three digits and
// PR_TOTAL equal to the row's number; items(3) gives "001", "002", "003" with totals 1, 2 and 3,
// and a count of zero gives an empty list.
QList<QVariantMap> items(int count)
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(
            {{"Nitem", QString::number(i).rightJustified(3, u'0')}, {"NUM_PREGAO", "1"}, {"PR_TOTAL", double(i)}});
    return rows;
}

// Pages with their number at the top left and a rule 25 mm down, and one exported row.
PreparedReport numberedPages(int count)
{
    // A 297 by 210 landscape page in the same units as the rectangles below; pages and rows start
    // empty and are filled next.
    PreparedReport report{QStringLiteral("Relatório de Propostas"), QSizeF(297, 210), {}, {}};
    for (int i = 1; i <= count; ++i) {
        // The label sits in a 100 by 10 box at (10, 10); the rule below runs from x 10 to 287,
        // leaving 10 at each side of the 297 width.
        const PageText number{QRectF(10, 10, 100, 10), QStringLiteral("PÁGINA %1").arg(i), {}, Qt::AlignLeft};
        report.pages.append(PreparedPage{{number}, {QLineF(10, 25, 287, 25)}});
    }
    // One row with a single cell, so every export has some content to write.
    report.rows = {{ReportCell{0, QStringLiteral("x"), {}, false}}};
    return report;
}

// A save dialog that answers with a file name and the filter the user chose with it.
class FilterChoosingDesktop : public ScriptedDesktop {
public:
    int chosenFilter = 0;

protected:
    // The index is set before the base call, so the file name the base answers comes back paired
    // with this filter as if the user had picked both.
    bool presentSaveDialog(FileDialogSettings& dialog) override
    {
        dialog.selectedFilter = chosenFilter;
        return ScriptedDesktop::presentSaveDialog(dialog);
    }
};

// A preview of numbered pages, shown and active, with the focus on its pages.
struct PreviewFixture {
    // desktop is declared before preview, and members are built in declaration order, so the
    // desktop exists when the preview is constructed with it.
    PreviewFixture() : preview(numberedPages(3), reportExportFilters(), desktop)
    {
        preview.show();
        preview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        // The key and Escape tests send their keys to QApplication::focusWidget(), which this
        // makes the scroll area.
        scroll()->setFocus();
    }
    QScrollArea* scroll() const { return preview.findChild<QScrollArea*>(); }
    QString zoomText() const { return preview.findChild<QLabel*>(QStringLiteral("Zoom"))->text(); }
    // Clicks the tool button with the given object name; an unknown name makes findChild return
    // null.
    void click(const char* name)
    {
        QTest::mouseClick(preview.findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    FilterChoosingDesktop desktop;
    ReportPreview preview;
};

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Clicking the report button twice must open two previews and leave no modal dialog. After
    // starting on the first of the 80 items, the item cursor ends on the last, index 79, and the
    // tender cursor stays on 0.
    void thePreviewOpensOnEveryRequest()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "1"}}}, items(80));
        MainWindow& mainWindow = fixture.start();
        fixture.book().items().first();
        auto* report = fixture.control<QPushButton>("dxButton4");
        QTest::mouseClick(report, Qt::LeftButton);
        QTest::mouseClick(report, Qt::LeftButton);
        // QTRY_COMPARE keeps polling, so previews that appear after the clicks return still count.
        QTRY_COMPARE(previews().size(), 2);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(fixture.book().items().currentIndex(), 79);
        QCOMPARE(fixture.book().tenders().currentIndex(), 0);

        ReportPreview* preview = previews().first();
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(previews().last()->report().pages.size(), preview->report().pages.size());
        auto* pageNumber = preview->findChild<QLabel*>(QStringLiteral("PageNumber"));
        // Each click returns the page label afterwards, so a navigation step and its check fit in
        // one comparison.
        const auto click = [&](const char* name) {
            QTest::mouseClick(preview->findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
            return pageNumber->text();
        };
        QCOMPARE(pageNumber->text(), QStringLiteral("Página 1 de 3"));
        QCOMPARE(click("Next"), QStringLiteral("Página 2 de 3"));
        QCOMPARE(click("Last"), QStringLiteral("Página 3 de 3"));
        // Next on the last page does not move past it, so the label stays "Página 3 de 3".
        QCOMPARE(click("Next"), QStringLiteral("Página 3 de 3"));
        QCOMPARE(click("Prior"), QStringLiteral("Página 2 de 3"));
        QCOMPARE(click("First"), QStringLiteral("Página 1 de 3"));
        // The zoom right after opening is the fitted one. One step in then two steps out must end
        // below it, so the steps cannot cancel exactly.
        const double fitted = preview->zoom();
        click("ZoomIn");
        QVERIFY(preview->zoom() > fitted);
        click("ZoomOut");
        click("ZoomOut");
        QVERIFY(preview->zoom() < fitted);
        click("FitWidth");
        // FitWidth must make the page widget wider than 90% of the whole window.
        QVERIFY(preview->findChild<QWidget*>(QStringLiteral("Page"))->width() > preview->width() * 0.9);
        // Both previews are closed so they do not remain in previews() for later tests.
        for (ReportPreview* window : previews())
            window->close();
    }

    // The report window has exactly three filters, in a fixed order. A save under each matching
    // file name must write a file that starts with that format's bytes; the upper-case "b.XLS"
    // must still be recognised.
    void savingThroughTheThreeFilters()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "1"}}}, items(3));
        ProgramWindows& windows = fixture.create();
        fixture.start();
        QCOMPARE(windows.reportWindow().filters().size(), 3);
        QStringList names;
        for (const ExportFilter& filter : windows.reportWindow().filters())
            names << filter.objectName + u' ' + filter.name + u' ' + filter.extensions.join(u' ');
        QCOMPARE(names, QStringList({"RLPDFFilter1 Documento PDF .pdf", "RLXLSFilter1 Planilha Excel .xls",
                                     "RLHTMLFilter1 Página da Web .htm .html"}));

        ReportPreview* preview = windows.reportWindow().preview();
        QTemporaryDir dir;
        // Indexed in step with files below: the first file must start with the first entry, and so
        // on.
        const QByteArrayList starts{"%PDF", "\xD0\xCF\x11\xE0", "<!DOCTYPE"};
        const QStringList files{dir.filePath(QStringLiteral("a.pdf")), dir.filePath(QStringLiteral("b.XLS")),
                                dir.filePath(QStringLiteral("c.htm"))};
        for (qsizetype i = 0; i < files.size(); ++i) {
            fixture.desktop.saveAnswers = {files[i]};
            QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("Save")), Qt::LeftButton);
            QFile saved(files[i]);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            // Nine bytes cover the longest expected start, "<!DOCTYPE".
            QVERIFY(saved.read(9).startsWith(starts[i]));
        }
        // The dialog filter string alternates each filter's name and patterns with "|", and joins
        // several patterns of one filter with ";".
        QCOMPARE(fixture.desktop.dialogsShown.last().filter,
                 QStringLiteral("Documento PDF|*.pdf|Planilha Excel|*.xls|Página da Web|*.htm;*.html"));
        QVERIFY(fixture.desktop.dialogsShown.last().confirmOverwrite);
        // A name without an extension takes the one of the chosen filter.
        fixture.desktop.saveAnswers = {dir.filePath(QStringLiteral("sem-extensao"))};
        QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("Save")), Qt::LeftButton);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sem-extensao.pdf"))));
        QVERIFY(fixture.desktop.errors.isEmpty());
        preview->close();
    }

    // Names that already end in one of the filters' extensions, in any letter case, are kept as
    // typed. Any other name gets the chosen filter's first extension: "proposta.v2" becomes
    // "proposta.v2.pdf" and "pagina_html" becomes "pagina_html.htm".
    void aSavedNameGetsAnExtensionOnlyWhenItHasNone_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("chosenFilter");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow(".html") << "pagina.html" << 2 << "pagina.html" << QByteArray("<!DOCTYPE");
        QTest::newRow(".HTML") << "PAGINA.HTML" << 2 << "PAGINA.HTML" << QByteArray("<!DOCTYPE");
        QTest::newRow(".Htm") << "pagina.Htm" << 2 << "pagina.Htm" << QByteArray("<!DOCTYPE");
        QTest::newRow(".PDF") << "relatorio.PDF" << 0 << "relatorio.PDF" << QByteArray("%PDF");
        QTest::newRow(".xls") << "planilha.xls" << 1 << "planilha.xls" << QByteArray("\xD0\xCF\x11\xE0");
        QTest::newRow("none, web page") << "pagina" << 2 << "pagina.htm" << QByteArray("<!DOCTYPE");
        QTest::newRow("none, spreadsheet") << "planilha" << 1 << "planilha.xls" << QByteArray("\xD0\xCF\x11\xE0");
        QTest::newRow("a dot inside") << "proposta.v2" << 0 << "proposta.v2.pdf" << QByteArray("%PDF");
        QTest::newRow("html without its dot") << "pagina_html" << 2 << "pagina_html.htm" << QByteArray("<!DOCTYPE");
        // The name's own extension says the format, whichever filter was left chosen.
        QTest::newRow("another format's extension") << "pagina.html" << 0 << "pagina.html" << QByteArray("<!DOCTYPE");
    }

    void aSavedNameGetsAnExtensionOnlyWhenItHasNone()
    {
        QFETCH(QString, typed);
        QFETCH(int, chosenFilter);
        QFETCH(QString, saved);
        QFETCH(QByteArray, start);
        PreviewFixture fixture;
        QTemporaryDir dir;
        fixture.desktop.chosenFilter = chosenFilter;
        fixture.desktop.saveAnswers = {dir.filePath(typed)};
        fixture.click("Save");
        // The folder must hold exactly one file, so a save that also wrote a second name with an
        // added extension fails here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
        QFile file(dir.filePath(saved));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(9).startsWith(start));
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    // The label shows zoom times 100. From 100%, one step in gives 125%, and two steps out give
    // 100% and then 80%, so the steps are not one fixed factor.
    void theZoomIsShownInPercent()
    {
        PreviewFixture fixture;
        fixture.preview.setZoom(1.0);
        QCOMPARE(fixture.zoomText(), QStringLiteral("100%"));
        fixture.click("ZoomIn");
        QCOMPARE(fixture.zoomText(), QStringLiteral("125%"));
        fixture.click("ZoomOut");
        fixture.click("ZoomOut");
        QCOMPARE(fixture.zoomText(), QStringLiteral("80%"));
        fixture.click("WholePage");
        // WholePage sets a zoom derived from the window, so the check only compares the label with
        // that zoom, rounded to the nearest percent.
        QCOMPARE(fixture.zoomText(), QStringLiteral("%1%").arg(qRound(fixture.preview.zoom() * 100)));
    }

    // Twelve steps in from the fitted zoom reach 800% and go no further. The page widget then has
    // the full page size in pixels, yet no label holds a pixmap larger than the viewport.
    void zoomedInTheMostOnlyTheViewIsDrawn()
    {
        PreviewFixture fixture;
        for (int i = 0; i < 12; ++i)
            fixture.click("ZoomIn");
        QCOMPARE(fixture.zoomText(), QStringLiteral("800%"));
        // Pixels per millimetre at 800%, with 25.4 mm to the inch.
        const double dotsPerMm = 96 * 8 / 25.4;
        QWidget* page = fixture.preview.findChild<QWidget*>(QStringLiteral("Page"));
        QCOMPARE(page->size(), QSizeF(297 * dotsPerMm, 210 * dotsPerMm).toSize());
        // No picture of the whole page is kept: at this zoom one would take some 230 MB.
        const QSize view = fixture.scroll()->viewport()->size();
        for (const QLabel* label : fixture.preview.findChildren<QLabel*>())
            QVERIFY(label->pixmap().width() <= view.width() && label->pixmap().height() <= view.height());
        // The rule 25 mm down, scrolled into view, is drawn where it belongs.
        fixture.scroll()->verticalScrollBar()->setValue(int(25 * dotsPerMm) - 100);
        fixture.scroll()->horizontalScrollBar()->setValue(int(100 * dotsPerMm));
        const QImage shown = fixture.scroll()->viewport()->grab().toImage();
        // The rule's row in the grabbed viewport, offset by the page widget's y position.
        const int ruleY = int(25 * dotsPerMm) + page->y();
        // The rule row must be dark, and 20 pixels below it the page must be plain white.
        QVERIFY(qGray(shown.pixel(view.width() / 2, ruleY)) < 128);
        QCOMPARE(shown.pixelColor(view.width() / 2, ruleY + 20), QColor(Qt::white));
    }

    // PageDown and PageUp stop at the last and first pages; End and Home jump to them.
    void keysPageThroughTheReport_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 0 << 1;
        QTest::newRow("PageDown on the last") << int(Qt::Key_PageDown) << 2 << 2;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 2 << 1;
        QTest::newRow("PageUp on the first") << int(Qt::Key_PageUp) << 0 << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << 2;
        QTest::newRow("Home") << int(Qt::Key_Home) << 2 << 0;
    }

    void keysPageThroughTheReport()
    {
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(int, to);
        PreviewFixture fixture;
        fixture.preview.setZoom(3.0); // the page is taller than the view: the keys must not just scroll it
        fixture.preview.showPage(from);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(fixture.preview.currentPage(), to);
        // The page label must follow the page change, shown counting from 1.
        QCOMPARE(fixture.preview.findChild<QLabel*>(QStringLiteral("PageNumber"))->text(),
                 QStringLiteral("Página %1 de 3").arg(to + 1));
    }

    // Escape on the focused scroll area must hide the preview window.
    void escapeClosesThePreview()
    {
        PreviewFixture fixture;
        QCOMPARE(QApplication::focusWidget(), fixture.scroll());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!fixture.preview.isVisible());
    }
};

// The .moc include compiles the meta-object code for the Q_OBJECT class defined in this .cpp file.
RUZODA_TEST(ReportWindowTest)
#include "ReportWindowTest.moc"
