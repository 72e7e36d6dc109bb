/*
 * Tests the report exports to PDF, web page and spreadsheet by running outside tools on the
 * written files and comparing what they read. pdftotext, pdfinfo, pdffonts and qpdf read and check
 * the PDFs, pdftoppm rasterises them, Python with xlrd reads the cells, LibreOffice converts the
 * workbook to CSV, and headless Chromium screenshots and prints the web page. The 80-item
 * proposals report is compared with stored reference files. A one-page report of five text boxes
 * is compared with what Qt's own painter writes to a PDF.
 */
#include "ReportFixture.h"
#include "TestRegistry.h"
#include "report/PagePainter.h"
#include "report/ReportExports.h"
#include "report/XlsWorkbook.h"
#include "shared/AppError.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// What this program wrote for the proposals report of 80 numbered items before its exports were
// made faster: the pages must stay as they were.
QByteArray expected(const QString& name)
{
    // The source directory macro is a string literal joined at compile time; a missing file gives
    // empty bytes, so the comparison fails instead of the test crashing.
    QFile file(QStringLiteral(RUZODA_SOURCE_DIR "/tests/report/expected/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pdfText(const QString& pdf)
{
    // -layout keeps the page's column positions in the text, and "-" sends the text to standard
    // output, which run returns.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Runs headless Chromium on a local page with a profile of its own and no network chatter.
void runChromium(const QString& browser, const QStringList& arguments, const QString& page)
{
    // Each call gets a fresh temporary profile, so nothing carries between runs; it is deleted
    // when this function returns.
    QTemporaryDir profile;
    run(browser,
        QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                    QStringLiteral("--disable-quic"), QStringLiteral("--no-first-run"),
                    QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
                    QStringLiteral("--disable-sync"), QStringLiteral("--user-data-dir=") + profile.path()}
            + arguments + QStringList{QUrl::fromLocalFile(page).toString()});
}

// The page as Chromium shows it in a window of `size` pixels.
QImage screenshot(const QString& browser, const QString& page, const QString& size)
{
    const QString shot = page + QStringLiteral(".png");
    runChromium(browser,
                {QStringLiteral("--window-size=") + size, QStringLiteral("--hide-scrollbars"),
                 QStringLiteral("--screenshot=") + shot},
                page);
    // The screenshot is written next to the page, then loaded; a null image means Chromium wrote
    // none.
    return QImage(shot);
}

// The text of the PDF file that Chromium prints the page to: it shows where each sheet breaks.
QByteArray printedText(const QString& browser, const QString& page)
{
    const QString pdf = page + QStringLiteral(".pdf");
    // Without the print header and footer the printed text holds only the page's own content, so
    // two runs compare equal.
    runChromium(browser, {QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--print-to-pdf=") + pdf}, page);
    return pdfText(pdf);
}

QList<QVariantMap> trickyItems()
{
    // A formula-like description, a script tag, an accent with an ampersand, and numbers: the
    // exports must keep them as plain text. The second row has no price or subtotal.
    return {{{"Nitem", "1"},
             {"DESCRICAO", "=SOMA(A1:A2)"},
             {"MARCA", "<script>alert(1)</script>"},
             {"STATUS", "COTOU"},
             {"PR_UNITA", 1.25},
             {"QTD", 500.0},
             {"PR_TOTAL", 625.0}},
            {{"Nitem", "2"}, {"DESCRICAO", "AÇÃO & CIA"}, {"QTD", 1234.5}}};
}

// Prints one line per sheet row. Each non-empty cell appears as column:kind:repr(value), with
// ":bold" when its font is bold, and numeric cells also get their format string. Cells holding an
// empty string are text, not empty, so they still show as ''.
const char* readCells = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for r in range(sheet.nrows):
    cells = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_EMPTY:
            continue
        xf = book.xf_list[cell.xf_index]
        bold = book.font_list[xf.font_index].bold
        fmt = book.format_map[xf.format_key].format_str
        kind = 'n' if cell.ctype == xlrd.XL_CELL_NUMBER else 't'
        cells.append('%d:%s:%s%s%s' % (c, kind, repr(cell.value), ':bold' if bold else '', ':' + fmt if kind == 'n' else ''))
    print(' | '.join(cells))
)";

// One word as pdftotext places it on the page.
struct Word {
    QRectF box; // points
    QString text;
};

// The words of a PDF file's first page with their boxes, as pdftotext finds them.
QList<Word> pdfWords(const QString& pdf)
{
    // -bbox makes pdftotext list each word with its box as HTML, and -l 1 stops after the first
    // page.
    const QStringList arguments{QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                QStringLiteral("-")};
    const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments));
    // Compiled once; the captures are xMin, yMin, xMax, yMax and the word, with coordinates in
    // points from the page's top left.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({QRectF(topLeft, bottomRight), match.captured(5)});
    }
    return words;
}

// The words below the word `heading` that start within a column, in reading order.
QList<Word> wordsBelow(QList<Word> words, const QString& heading, double leftMm, double rightMm)
{
    // Points per millimetre: 72 points to the inch over 25.4 mm, about 2.835, so a 38 mm edge is
    // at about 107.7 points.
    const double toPoints = 72 / 25.4;
    const auto top = std::find_if(words.cbegin(), words.cend(), [&](const Word& word) { return word.text == heading; });
    // If the heading is absent, every word on the page passes the vertical test.
    const double below = top == words.cend() ? 0 : top->box.bottom();
    words.removeIf([&](const Word& word) {
        // A word is kept only if its top is below the heading and its left edge lies in [left,
        // right), so a word starting on a column's right edge belongs to the next column.
        return word.box.top() <= below || word.box.left() < leftMm * toPoints || word.box.left() >= rightMm * toPoints;
    });
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        // Words whose tops round to the same point count as one line and sort by x; for example
        // tops of 100.2 and 100.4 both round to 100. Otherwise the raw tops decide.
        return qRound(a.box.top()) != qRound(b.box.top()) ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
    });
    return words;
}

// A page holding `text` in five boxes: left, right and centred in a wide box, and in boxes too
// narrow and too low for it, which cut it off.
PreparedReport oneTextReport(const QString& text, const ReportFont& font)
{
    PreparedPage page;
    // The wide boxes test the three alignments. The 25-wide box cuts the text's width, and the
    // 1.5-high box cuts its height.
    const QList<std::pair<QRectF, Qt::Alignment>> boxes{{QRectF(20, 20, 200, 8), Qt::AlignLeft},
                                                        {QRectF(20, 30, 200, 8), Qt::AlignRight},
                                                        {QRectF(20, 40, 200, 8), Qt::AlignHCenter},
                                                        {QRectF(20, 50, 25, 8), Qt::AlignLeft},
                                                        {QRectF(20, 60, 200, 1.5), Qt::AlignLeft}};
    for (const auto& [rect, alignment] : boxes) {
        page.texts.append({rect, text, font, alignment});
        // A line along each box's bottom shows in the pixel comparison where each box sits.
        page.lines.append(QLineF(rect.bottomLeft(), rect.bottomRight()));
    }
    return {QStringLiteral("Uma linha"), QSizeF(297, 210), {page}, {}};
}

// The same pages as the printer gets them: Qt's painter on a PDF writer.
void writePrintedPdf(const PreparedReport& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(reportPageLayout(report));
    // renderPages takes an inclusive page range, so a one-page report is 0 to 0.
    renderPages(writer, report, 0, report.pages.size() - 1);
}

QImage renderedPage(const QString& pdf)
{
    // With -singlefile, pdftoppm writes the page to the prefix plus ".png" with no page number, so
    // the PDF path doubles as the image's prefix.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, pdf});
    // One byte per pixel, which is what differingPixels reads.
    return QImage(pdf + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Pixels whose grey differs by more than a quarter: more than the edges of a glyph drawn a
// hundredth of a millimetre apart.
int differingPixels(const QImage& a, const QImage& b)
{
    // Assumes both images are grayscale and the same size; the caller compares sizes first.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* lineA = a.constScanLine(y);
        const uchar* lineB = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(lineA[x] - lineB[x]) > 64;
    }
    return count;
}

} // namespace

class ReportExportTest : public QObject {
    Q_OBJECT

private slots:
    void pdf()
    {
        ReportFixture fixture(oneTender(), numberedItems(80));
        const PreparedReport report = fixture.prepare();
        const QString pdf = fixture.path(QStringLiteral("r.pdf"));
        writePdf(report, pdf);
        const QString text = QString::fromUtf8(pdfText(pdf));
        // The extracted text must equal the stored reference text exactly.
        QCOMPARE(text, QString::fromUtf8(expected(QStringLiteral("proposals-80.txt"))));
        QVERIFY(text.contains(QStringLiteral("Relatório de Propostas")));
        QVERIFY(text.contains(QStringLiteral("Pag.: 2 de 3")));
        qsizetype at = 0;
        for (int i = 1; i <= 80; ++i) {
            // Searching from the previous match checks that the items appear in order; the
            // trailing space stops "ITEM 1" from matching "ITEM 10".
            at = text.indexOf(QStringLiteral("ITEM %1 ").arg(i), at);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("ITEM %1").arg(i)));
        }
        QVERIFY(text.contains(QStringLiteral("Total: 3.240,0000")));
        // The check fails only when run's output starts with "<failed>".
        QVERIFY(!run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).startsWith("<failed>"));
        const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
        QVERIFY(info.contains(QStringLiteral("Relatório de Propostas")));
        QVERIFY(info.contains(QStringLiteral("Pages:           3")));
        // pdffonts prints two header lines before one line per font, hence mid(2).
        const QStringList fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf})).split(u'\n').mid(2);
        // A subset font's name starts with a tag and "+", so only the part after the last "+" is
        // compared.
        QVERIFY(fonts.first().section(u'+', -1).startsWith(QStringLiteral("Liberation"))); // after a subset's tag
        for (const QString& font : fonts) {
            const QStringList columns = font.simplified().split(u' ');
            // Columns are counted from the end because font names and types can contain spaces.
            // The object number and generation take the last two, uni comes before them, then sub
            // and emb. Shorter lines, such as the empty one after the last newline, are skipped.
            if (columns.size() > 5) {
                QCOMPARE(columns[columns.size() - 5], QStringLiteral("yes")); // embedded
                QCOMPARE(columns[columns.size() - 4], QStringLiteral("yes")); // a subset, named as one
            }
        }
    }

    void pdfDrawsWhatThePrinterDraws_data()
    {
        // Each row gives the text, its size in points and whether it is bold. The rows cover
        // kerning and ligatures, composed and combining accents, control characters, symbols,
        // other scripts, right-to-left text and characters no font has.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("an item") << QStringLiteral("CANETA ESFEROGRAFICA AZUL 1,0 MM") << 8.0 << false;
        QTest::newRow("kerning and ligatures") << QStringLiteral("AVATAR WAVE Yo To office fi ffl") << 10.0 << false;
        QTest::newRow("accents, composed or not")
            << QStringLiteral("AÇÃO & CIA São Paulo ñ ü a\u0301e\u0300") << 10.0 << true;
        QTest::newRow("the title") << QStringLiteral("Relatório de Propostas") << 18.0 << true;
        QTest::newRow("a number") << QStringLiteral("1.234.567,89") << 8.0 << false;
        QTest::newRow("tab and line breaks") << QStringLiteral("linha\tcom\ntab e\rquebras") << 10.0 << false;
        QTest::newRow("signs") << QStringLiteral("µ ± ≥ ½ ² º ª € ™ – — “aspas” • √") << 10.0 << false;
        QTest::newRow("Greek and Cyrillic") << QStringLiteral("Ωμέγα e Привет") << 10.0 << false;
        QTest::newRow("right to left") << QStringLiteral("שלום e مرحبا") << 10.0 << false;
        QTest::newRow("characters no font has") << QStringLiteral("中文 e 日本") << 10.0 << false;
    }

    // The PDF export writes its own drawing operators: pages must look as Qt's painter draws
    // them for the printer, glyph for glyph, with the same text to copy.
    void pdfDrawsWhatThePrinterDraws()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        QFETCH(bool, bold);
        // Both PDFs are made from this one report, so any difference comes from the writers alone.
        const PreparedReport report = oneTextReport(text, ReportFont{QStringLiteral("Arial"), points, bold});
        QTemporaryDir dir;
        const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        writePdf(report, exported);
        writePrintedPdf(report, printed);
        QVERIFY(!run(QStringLiteral("qpdf"), {QStringLiteral("--check"), exported}).startsWith("<failed>"));
        // NFKC makes ligature glyphs and composed or combining accents compare equal, for example
        // the fi ligature against "f" followed by "i".
        const auto copied = [](const QString& pdf) {
            return QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))
                .normalized(QString::NormalizationForm_KC);
        };
        QCOMPARE(copied(exported), copied(printed));
        const QImage image = renderedPage(exported);
        const QImage expected = renderedPage(printed);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), expected.size());
        const int differing = differingPixels(image, expected);
        // Up to four pixels may differ by more than a quarter grey.
        QVERIFY2(differing <= 4, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }

    void longTextsInTheExports()
    {
        ReportFixture fixture(oneTender(), {{{"Nitem", "1"},
                                             {"DESCRICAO", longDescription()},
                                             {"MARCA", longBrand()},
                                             {"UNIDADE", "CX"},
                                             {"STATUS", "COTOU"},
                                             {"PR_TOTAL", 10.0}}});
        const PreparedReport report = fixture.prepare();
        const QString pdf = fixture.path(QStringLiteral("r.pdf"));
        writePdf(report, pdf);
        // Columns of the item listing in millimetres from the paper's left edge.
        struct Column {
            double left;
            double right;
            QString text;
        };
        const double toPoints = 72 / 25.4;
        const QList<Word> words = pdfWords(pdf);
        // Description spans 38 to 138 mm and the brand spans 138 to 183 mm. Each long text must be
        // wrapped inside its column, not clipped or spilled.
        for (const Column& column : {Column{38, 138, longDescription()}, Column{138, 183, longBrand()}}) {
            const QList<Word> inColumn = wordsBelow(words, QStringLiteral("Descrição"), column.left, column.right);
            QStringList texts;
            for (const Word& word : inColumn) {
                texts.append(word.text);
                // No word may reach past its column's right edge.
                QVERIFY2(word.box.right() <= column.right * toPoints, qPrintable(word.text));
            }
            // Wrapping turns spaces into line breaks and pdftotext splits on whitespace, so the
            // joined words are compared with the simplified text.
            QCOMPARE(texts.join(u' '), column.text.simplified());
        }

        const QString htm = fixture.path(QStringLiteral("r.htm"));
        writeHtml(report, htm);
        QFile file(htm);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString shown = QString::fromUtf8(file.readAll());
        // Removing the tags leaves the text a reader sees, in which each long text must appear
        // whole once spacing is simplified.
        shown.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        QVERIFY(shown.simplified().contains(longDescription()));
        QVERIFY(shown.simplified().contains(longBrand()));

        const QString xls = fixture.path(QStringLiteral("r.xls"));
        writeXls(report, xls);
        const QByteArray cells =
            run(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
                                "print(s.cell_value(4, 1)); print(s.cell_value(4, 2))"),
                 xls});
        // Row 4 is the item row, below the title, the tender heading and values, and the listing
        // heading; columns 1 and 2 hold the description and brand in full.
        QCOMPARE(QString::fromUtf8(cells), longDescription() + u'\n' + longBrand() + u'\n');
    }

    void spreadsheet()
    {
        ReportFixture fixture(oneTender(), trickyItems());
        const QString xls = fixture.path(QStringLiteral("r.xls"));
        writeXls(fixture.prepare(), xls);
        const QString script = fixture.path(QStringLiteral("cells.py"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(readCells);
        file.close();
        const QStringList lines =
            QString::fromUtf8(run(QStringLiteral("/usr/bin/python3"), {script, xls})).split(u'\n');
        // The expected cells show that the formula and the script are stored as text, that
        // headings are bold, and that numbers are numeric cells with two decimals. The second item
        // has no price or subtotal cells at all, while its empty texts are written as ''. The
        // Total row uses a bold four-decimal format.
        QCOMPARE(
            lines.mid(0, 8),
            QStringList(
                {"0:t:'Relatório de Propostas':bold | 1:t:'terça-feira, 10 de março de 2015'",
                 "0:t:'Número do Pregão':bold | 1:t:'Prefeitura':bold | 2:t:'Prazo das Propostas do Pregão':bold"
                 " | 3:t:'CNPJ':bold",
                 "0:t:'045/2015' | 1:t:'PREFEITURA MUNICIPAL DE EXEMPLO' | 2:t:'20/03/2015' | 3:t:'98.765.432/0001-98'",
                 "0:t:'Número':bold | 1:t:'Descrição':bold | 2:t:'Marca':bold | 3:t:'Unidade':bold | "
                 "4:t:'Status':bold | 5:t:'Pr. Unitár.':bold | 6:t:'Qtd.':bold | 7:t:'Subtotal':bold",
                 "0:t:'1' | 1:t:'=SOMA(A1:A2)' | 2:t:'<script>alert(1)</script>' | 3:t:'' | 4:t:'COTOU' | "
                 "5:n:1.25:#,##0.00 | 6:n:500.0:#,##0.00 | 7:n:625.0:#,##0.00",
                 "0:t:'2' | 1:t:'AÇÃO & CIA' | 2:t:'' | 3:t:'' | 4:t:'' | 6:n:1234.5:#,##0.00",
                 "6:t:'Total:':bold | 7:n:625.0:bold:#,##0.0000", ""}));

        QTemporaryDir home;
        const QString out = fixture.path(QStringLiteral("csv"));
        // A temporary user installation keeps LibreOffice off any existing profile. In the filter
        // options, 44 and 34 are the ASCII codes of the comma separator and the double-quote text
        // delimiter.
        run(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + home.path(), QStringLiteral("--headless"),
             QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
             QStringLiteral("--outdir"), out, xls});
        // LibreOffice names the output after the input, so r.xls becomes r.csv.
        QFile csv(out + QStringLiteral("/r.csv"));
        QVERIFY2(csv.open(QIODevice::ReadOnly), "LibreOffice wrote no CSV");
        const QStringList csvLines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\n"));
        // LibreOffice writes the numbers as their formats show them, with the locale's separators.
        QCOMPARE(csvLines.value(4).trimmed(),
                 QStringLiteral("1,=SOMA(A1:A2),<script>alert(1)</script>,,COTOU,\"1,25\",\"500,00\",\"625,00\""));
        QCOMPARE(csvLines.value(6).trimmed(), QStringLiteral(",,,,,,Total:,\"625,0000\""));
    }

    void aWorkbookLargerThanTheHeaderCanMap()
    {
        // Past about 6.8 MB the compound file needs DIFAT sectors to list its FAT sectors.
        XlsWorkbook book(QStringLiteral("Grande"));
        // 60,000 rows of long text, enough to pass the size at which DIFAT sectors are needed.
        for (int row = 0; row < 60000; ++row) {
            book.setText(row, 0, QStringLiteral("LINHA %1 COM UMA DESCRIÇÃO LONGA O BASTANTE PARA CRESCER").arg(row));
            book.setNumber(row, 1, row * 1.5, QStringLiteral("#,##0.00"));
        }
        const QByteArray bytes = book.toBytes();
        // Confirms the workbook really is big enough to need them.
        QVERIFY(bytes.size() > 7'000'000);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("grande.xls")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QByteArray last =
            run(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
                                "print(s.nrows, s.cell_value(59999, 0), s.cell_value(59999, 1))"),
                 file.fileName()});
        // The last row is read back whole: 60,000 rows, and 59,999 × 1.5 = 89,998.5.
        QCOMPARE(QString::fromUtf8(last).trimmed(),
                 QStringLiteral("60000 LINHA 59999 COM UMA DESCRIÇÃO LONGA O BASTANTE PARA CRESCER 89998.5"));
    }

    void aSpreadsheetHoldsAtMost65536Rows()
    {
        PreparedReport report;
        // 65,537 rows is one more than the sheet can hold.
        report.rows.fill(ReportRow{ReportCell{0, QStringLiteral("x"), {}, false}}, 65537);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("grande.xls"));
        QVERIFY_THROWS_EXCEPTION(AppError, writeXls(report, path));
        // The refused export leaves no file behind.
        QVERIFY(!QFile::exists(path));
    }

    void webPage()
    {
        ReportFixture fixture(oneTender(), trickyItems());
        const QString htm = fixture.path(QStringLiteral("r.htm"));
        writeHtml(fixture.prepare(), htm);
        QFile file(htm);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // The page declares UTF-8, the script tag is escaped rather than present as markup, and
        // the ampersand is written as an entity.
        QVERIFY(html.contains(QStringLiteral("charset=UTF-8")));
        QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        QVERIFY(html.contains(QStringLiteral("AÇÃO &amp; CIA")));
        // Both items fit on one page, so exactly one page div is written.
        QCOMPARE(html.count(QStringLiteral("<div class=\"page\">")), 1);

        const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        // Here a missing Chromium fails the test; webPageAsBefore skips instead.
        QVERIFY2(!browser.isEmpty(), "chromium is not installed");
        const QImage image = screenshot(browser, htm, QStringLiteral("1200,900"));
        QVERIFY2(!image.isNull(), "no screenshot");
        // The white page stands on a grey background, with dark text on it.
        QCOMPARE(image.pixelColor(5, 5), QColor(0x8a, 0x8f, 0x98));
        int dark = 0;
        // Sampling every second pixel in each direction looks at a quarter of them; more than 200
        // dark samples mean text was drawn.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 80;
        QVERIFY(dark > 200);
    }

    // Chromium shows and prints the web page exactly as it did the page this program wrote before.
    void webPageAsBefore()
    {
        const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (browser.isEmpty())
            QSKIP("chromium is not installed");
        ReportFixture fixture(oneTender(), numberedItems(80));
        const QString htm = fixture.path(QStringLiteral("r.htm"));
        writeHtml(fixture.prepare(), htm);
        const QString before = fixture.path(QStringLiteral("before.htm"));
        QFile file(before);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(expected(QStringLiteral("proposals-80.htm")));
        file.close();
        // Three sheets of 214 mm below 4 mm of padding: 2,442 pixels.
        const QString size = QStringLiteral("1200,2480");
        const QImage shown = screenshot(browser, htm, size);
        QVERIFY(!shown.isNull());
        // The two screenshots must match pixel for pixel.
        QCOMPARE(shown, screenshot(browser, before, size));
        const QByteArray printed = printedText(browser, htm);
        // pdftotext ends each page with a form feed, so three of them mean three printed sheets.
        QCOMPARE(printed.count('\f'), 3);
        QCOMPARE(printed, printedText(browser, before));
    }
};

RUZODA_TEST(ReportExportTest)
#include "ReportExportTest.moc"
