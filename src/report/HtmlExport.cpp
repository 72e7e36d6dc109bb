#include "AtomicFile.h"
#include "ExportFilters.h"

namespace {

QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

QString textAlign(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    return alignment & Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("left");
}

QString span(const PageText& text)
{
    const QRectF& r = text.rect;
    return QStringLiteral("<span style=\"left:%1;top:%2;width:%3;height:%4;line-height:%4;"
                          "font-family:'%5',sans-serif;font-size:%6pt;font-weight:%7;text-align:%8\">%9</span>\n")
        .arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()), text.font.family.toHtmlEscaped(),
             QString::number(text.font.points), text.font.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             textAlign(text.alignment), text.text.toHtmlEscaped());
}

QString rule(const QLineF& line)
{
    const bool horizontal = qFuzzyCompare(line.y1(), line.y2());
    const double left = std::min(line.x1(), line.x2());
    const double top = std::min(line.y1(), line.y2());
    return horizontal ? QStringLiteral("<div class=\"h\" style=\"left:%1;top:%2;width:%3\"></div>\n")
                            .arg(mm(left), mm(top), mm(std::abs(line.dx())))
                      : QStringLiteral("<div class=\"v\" style=\"left:%1;top:%2;height:%3\"></div>\n")
                            .arg(mm(left), mm(top), mm(std::abs(line.dy())));
}

} // namespace

void writeHtml(const PreparedReport& report, const QString& path)
{
    QString html = QStringLiteral(
                       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
                       "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
                       "<title>%1</title>\n<style type=\"text/css\">\n"
                       "body { background: #8a8f98; margin: 0; padding: 4mm 0; }\n"
                       "div.page { position: relative; width: %2; height: %3; margin: 0 auto 4mm auto; background: white;"
                       " overflow: hidden; page-break-after: always; }\n"
                       "div.page span { position: absolute; white-space: pre; overflow: hidden; color: black; }\n"
                       "div.h { position: absolute; height: 0; border-top: 0.2mm solid black; }\n"
                       "div.v { position: absolute; width: 0; border-left: 0.2mm solid black; }\n"
                       "@media print { body { background: white; padding: 0; } div.page { margin: 0; } }\n"
                       "</style>\n</head>\n<body>\n")
                       .arg(report.title.toHtmlEscaped(), mm(report.pageSize.width()), mm(report.pageSize.height()));
    for (const PreparedPage& page : report.pages) {
        html += QStringLiteral("<div class=\"page\">\n");
        for (const QLineF& line : page.lines)
            html += rule(line);
        for (const PageText& text : page.texts)
            html += span(text);
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    writeFileAtomically(path, html.toUtf8(), QStringLiteral("o arquivo"));
}
