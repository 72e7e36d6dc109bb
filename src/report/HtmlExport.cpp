#include "report/ReportExports.h"
#include "shared/AtomicFile.h"

#include <QHash>

namespace {

// A position or size as the page gives it, to the hundredth of a millimetre, without the zeros
// that end a fraction: "45.5mm" reads as the same length as "45.50mm".
QByteArray mm(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text + "mm";
}

// A font name inside a CSS string in the style sheet, where HTML entities mean nothing.
QByteArray cssString(const QString& text)
{
    QByteArray quoted = text.toUtf8();
    quoted.replace('\\', "\\5c ").replace('\'', "\\27 ").replace('<', "\\3c ");
    return '\'' + quoted + '\'';
}

QByteArray textAlign(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "center";
    return alignment & Qt::AlignRight ? "right" : "left";
}

// The classes of the page's boxes: one for each distinct pair of a style and a height on the page,
// named in the order first met. The style sheet gives each style and each height one rule whose
// selector lists every class that has it, so that a box names just one class instead of carrying
// its whole style: a report repeats a few dozen styles at a few hundred heights.
class BoxClasses {
public:
    QByteArray nameFor(const QByteArray& declarations, double top);
    QByteArray styleSheet() const;

private:
    struct Rule {
        QByteArray declarations;
        QByteArray selectors;
    };

    qsizetype ruleFor(const QByteArray& declarations);
    QByteArray nextName();

    QList<Rule> m_rules;
    QHash<QByteArray, qsizetype> m_ruleIndex;
    QHash<std::pair<qsizetype, qsizetype>, QByteArray> m_names; // style rule and height rule
    qsizetype m_issued = 0;
};

QByteArray BoxClasses::nameFor(const QByteArray& declarations, double top)
{
    const std::pair key{ruleFor(declarations), ruleFor("top:" + mm(top))};
    auto found = m_names.find(key);
    if (found == m_names.end()) {
        found = m_names.insert(key, nextName());
        for (const qsizetype rule : {key.first, key.second})
            m_rules[rule].selectors += (m_rules[rule].selectors.isEmpty() ? "." : ",.") + *found;
    }
    return *found;
}

QByteArray BoxClasses::styleSheet() const
{
    QByteArray sheet;
    for (const Rule& rule : m_rules)
        sheet += rule.selectors + '{' + rule.declarations + "}\n";
    return sheet;
}

qsizetype BoxClasses::ruleFor(const QByteArray& declarations)
{
    auto found = m_ruleIndex.find(declarations);
    if (found == m_ruleIndex.end()) {
        found = m_ruleIndex.insert(declarations, m_rules.size());
        m_rules.append({declarations, {}});
    }
    return *found;
}

// a..z, then a letter and letters or digits; "h", "v" and "page" are the page's own classes.
QByteArray BoxClasses::nextName()
{
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name;
    do {
        qsizetype n = m_issued++;
        name = QByteArray(1, digits[n % 26]);
        for (n /= 26; n > 0; n = (n - 1) / 36)
            name += digits[(n - 1) % 36];
    } while (name == "h" || name == "v" || name == "page");
    return name;
}

// A text's place and style: texts alike share a class.
struct TextBox {
    QRectF rect;
    QString family;
    double points;
    bool bold;
    int alignment;

    bool operator==(const TextBox&) const = default;
};

size_t qHash(const TextBox& box, size_t seed = 0)
{
    return qHashMulti(seed, box.rect.x(), box.rect.y(), box.rect.width(), box.rect.height(), box.family, box.points,
                      box.bold, box.alignment);
}

QByteArray textDeclarations(const PageText& text)
{
    const QRectF& r = text.rect;
    const QByteArray height = mm(r.height());
    return "left:" + mm(r.x()) + ";width:" + mm(r.width()) + ";height:" + height + ";line-height:" + height
           + ";font-family:" + cssString(text.font.family)
           + ",sans-serif;font-size:" + QByteArray::number(text.font.points)
           + "pt;font-weight:" + (text.font.bold ? "bold" : "normal") + ";text-align:" + textAlign(text.alignment);
}

class PageWriter {
public:
    void startPage() { m_body += "<div class=\"page\">\n"; }
    void endPage() { m_body += "</div>\n"; }
    void addRule(const QLineF& line);
    void addText(const PageText& text);
    const QByteArray& body() const { return m_body; }
    QByteArray styleSheet() const { return m_classes.styleSheet(); }

private:
    BoxClasses m_classes;
    QHash<TextBox, QByteArray> m_textClasses;
    QByteArray m_body;
};

void PageWriter::addRule(const QLineF& line)
{
    const bool horizontal = qFuzzyCompare(line.y1(), line.y2());
    const double left = std::min(line.x1(), line.x2());
    const double top = std::min(line.y1(), line.y2());
    const QByteArray extent = horizontal ? "width:" + mm(std::abs(line.dx())) : "height:" + mm(std::abs(line.dy()));
    m_body += horizontal ? "<div class=\"h " : "<div class=\"v ";
    m_body += m_classes.nameFor("left:" + mm(left) + ';' + extent, top);
    m_body += "\"></div>\n";
}

void PageWriter::addText(const PageText& text)
{
    const TextBox box{text.rect, text.font.family, text.font.points, text.font.bold, int(text.alignment)};
    auto found = m_textClasses.find(box);
    if (found == m_textClasses.end())
        found = m_textClasses.insert(box, m_classes.nameFor(textDeclarations(text), text.rect.y()));
    m_body += "<span class=";
    m_body += *found;
    m_body += '>';
    // Escaping copies a text character by character; most texts have nothing to escape.
    const bool plain = std::none_of(text.text.cbegin(), text.text.cend(),
                                    [](QChar c) { return c == u'&' || c == u'<' || c == u'>' || c == u'"'; });
    m_body += (plain ? text.text : text.text.toHtmlEscaped()).toUtf8();
    m_body += "</span>\n";
}

} // namespace

void writeHtml(const PreparedReport& report, const QString& path)
{
    PageWriter pages;
    for (const PreparedPage& page : report.pages) {
        pages.startPage();
        for (const QLineF& line : page.lines)
            pages.addRule(line);
        for (const PageText& text : page.texts)
            pages.addText(text);
        pages.endPage();
    }
    const QByteArray head =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
        "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n<title>"
        + report.title.toHtmlEscaped().toUtf8()
        + "</title>\n<style type=\"text/css\">\n"
          "body { background: #8a8f98; margin: 0; padding: 4mm 0; }\n"
          "div.page { position: relative; width: "
        + mm(report.pageSize.width()) + "; height: " + mm(report.pageSize.height())
        + "; margin: 0 auto 4mm auto; background: white; overflow: hidden; page-break-after: always; }\n"
          "div.page span { position: absolute; white-space: pre; overflow: hidden; color: black; }\n"
          "div.h { position: absolute; height: 0; border-top: 0.2mm solid black; }\n"
          "div.v { position: absolute; width: 0; border-left: 0.2mm solid black; }\n"
          "@media print { body { background: white; padding: 0; } div.page { margin: 0; } }\n"
        + pages.styleSheet() + "</style>\n</head>\n<body>\n";
    writeFileAtomically(path, head + pages.body() + "</body>\n</html>\n", QStringLiteral("o arquivo"));
}
