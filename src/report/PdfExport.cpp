/*
 * Writes a report as a PDF file and lists the formats a report exports to. writePdf reserves the
 * catalog, the page tree and one resources object shared by every page first, so that each page
 * object can name them. It then shapes and writes each page's content stream and page object; the
 * TextShaper gathers faces and marks their glyphs as used across all pages, so fonts are written
 * only after the last page, each subset holding just what was drawn. The resources, page tree,
 * catalog and information objects close the file.
 */
#include "report/PagePainter.h"
#include "report/PdfContent.h"
#include "report/PdfDocument.h"
#include "report/PdfFont.h"
#include "report/ReportExports.h"
#include "shared/AtomicFile.h"

#include <QDateTime>
#include <QPageLayout>

namespace {

// Six capital letters that set a font subset's name apart, as PDF names subsets.
QByteArray subsetTag(qsizetype index)
{
    // The index is written in base 26 from the last letter backwards over the last four places:
    // index 27 gives "RZAABB", index 0 "RZAAAA".
    QByteArray tag("RZAAAA");
    for (qsizetype i = tag.size() - 1; index > 0 && i >= 2; --i, index /= 26)
        tag[i] = char('A' + index % 26);
    return tag;
}

QByteArray documentInformation(const PreparedReport& report)
{
    // A PDF date, D:yyyyMMddHHmmss with Z for universal time.
    const QByteArray now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    return "<</Title " + pdfTextString(report.title) + " /Creator (Ruzoda) /Producer (Ruzoda) /CreationDate (D:" + now
           + "Z)>>";
}

} // namespace

// The pages are written as PDF drawing operators directly: each text as one run of glyphs of
// an embedded font subset, where a PDF painter would write every glyph on its own.
void writePdf(const PreparedReport& report, const QString& path)
{
    PdfDocument pdf;
    const int catalog = pdf.reserveObject();
    const int pageTree = pdf.reserveObject();
    const int resources = pdf.reserveObject();
    // Paper in points, as the media box and the content streams use; the content stream flips its
    // y axis using this height.
    const QSize paper = reportPageLayout(report).fullRectPoints().size();
    // Every page carries the same parent, box and resources, so one dictionary holds the fonts of
    // all pages.
    const QByteArray pageEntries = " /Parent " + pdfReference(pageTree) + " /MediaBox [0 0 "
                                   + QByteArray::number(paper.width()) + ' ' + QByteArray::number(paper.height())
                                   + "] /Resources " + pdfReference(resources);
    TextShaper shaper;
    QByteArray kids;
    for (const PreparedPage& page : report.pages) {
        // A page names each face as /F and its index in shaper.faces(); the font loop below uses
        // the same index, so the names match even for faces added on later pages.
        PdfContent content(paper.height(), shaper.faces());
        for (const QLineF& line : page.lines)
            content.addLine(line);
        for (const PageText& text : page.texts)
            content.addText(shaper.place(text));
        const int contents = pdf.reserveObject();
        const int object = pdf.reserveObject();
        pdf.writeStream(contents, {}, content.bytes());
        pdf.writeObject(object, "<</Type /Page" + pageEntries + " /Contents " + pdfReference(contents) + ">>");
        kids += pdfReference(object) + ' ';
    }
    QByteArray fonts;
    // Faces that cannot be embedded are drawn as outlines, never selected by /F, so they get no
    // font object.
    for (qsizetype i = 0; i < qsizetype(shaper.faces().size()); ++i) {
        if (!shaper.faces()[i]->embeddable())
            continue;
        const int font = pdf.reserveObject();
        writeFont(pdf, font, *shaper.faces()[i], subsetTag(i));
        fonts += "/F" + QByteArray::number(i) + ' ' + pdfReference(font) + ' ';
    }
    pdf.writeObject(resources, "<</Font <<" + fonts + ">> >>");
    pdf.writeObject(pageTree,
                    "<</Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(report.pages.size()) + ">>");
    pdf.writeObject(catalog, "<</Type /Catalog /Pages " + pdfReference(pageTree) + ">>");
    const int info = pdf.reserveObject();
    pdf.writeObject(info, documentInformation(report));
    writeFileAtomically(path, pdf.finish(catalog, info), QStringLiteral("o arquivo"));
}

// Each filter pairs an identifier, a label, its file extensions and the function that writes the
// file.
QList<ExportFilter> reportExportFilters()
{
    return {{QStringLiteral("RLPDFFilter1"), QStringLiteral("Documento PDF"), {QStringLiteral(".pdf")}, writePdf},
            {QStringLiteral("RLXLSFilter1"), QStringLiteral("Planilha Excel"), {QStringLiteral(".xls")}, writeXls},
            {QStringLiteral("RLHTMLFilter1"),
             QStringLiteral("Página da Web"),
             {QStringLiteral(".htm"), QStringLiteral(".html")},
             writeHtml}};
}
