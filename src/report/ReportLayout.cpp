/*
 * Turns a report definition into pages of placed texts and rules, and into spreadsheet rows, in
 * one pass over its two tables. prepare walks every master row, placing the master band, the
 * listing's heading, one detail band per list row and the listing's summary, and then the closing
 * band once. Every band goes through place, which measures its wrapped height, opens a new page
 * with the page and column headings when the band would cross the bottom margin, and advances the
 * shared position m_y. Sums build up in m_sums while details are placed; page counters are filled
 * in last, once the page count is known.
 */
#include "report/ReportLayout.h"

#include "records/ControlsSuspended.h"
#include "records/Table.h"
#include "report/ReportFonts.h"
#include "shared/Formats.h"
#include "shared/Money.h"
#include "shared/WorkProgress.h"

#include <QLocale>

namespace {

// An unknown field (index -1) counts as not a number.
bool isNumber(const Table& table, const QString& field)
{
    const int index = table.schema().fieldIndex(field);
    return index >= 0 && table.schema().field(index).kind == FieldKind::Float;
}

// The first "#" becomes the page number, and only then is the second looked for: "Página # de #"
// on page 3 of 7 gives "Página 3 de 7".
QString counterText(QString pattern, qsizetype page, qsizetype count)
{
    pattern.replace(pattern.indexOf(u'#'), 1, QString::number(page));
    const qsizetype second = pattern.indexOf(u'#');
    if (second >= 0)
        pattern.replace(second, 1, QString::number(count));
    return pattern;
}

} // namespace

// The date is formatted once here and reused by every PrintDate element.
ReportLayout::ReportLayout(const ReportDefinition& definition, QDate printDate)
    : m_definition(definition), m_printDate(QLocale::system().toString(printDate, QLocale::LongFormat))
{
}

PreparedReport ReportLayout::prepare()
{
    const ReportDefinition& d = m_definition;
    m_report = PreparedReport{d.title, QSizeF(d.pageWidth, d.pageHeight), {}, {}};
    // The first page, with its headings, is opened before any row, so m_y is at the top margin
    // when the first master band is placed.
    startPage();
    Table& master = *d.masterTable;
    Table& list = *d.listTable;
    const ControlsSuspended suspended({&master, &list});
    // Only drives the progress report: 3 master rows and 200 list rows give 600 steps.
    const int total = master.recordCount() * list.recordCount();
    int done = 0;
    for (master.first(); !master.eof(); master.next()) {
        // Placement fields in order: band, indent, table the elements read, whether it is an
        // exported row, and the band to repeat at the head of a new page.
        place({&d.master, 0, &master, true, nullptr});
        place({&d.listHeader, d.listIndent, nullptr, true, nullptr});
        // Cleared per master row, so each summary totals only the listing just placed.
        m_sums.clear();
        for (list.first(); !list.eof(); list.next()) {
            place({&d.listDetail, d.listIndent, &list, true, &d.listHeader});
            // Sums gather after the row's detail band is placed. Money is added as whole centavos:
            // 0.1 and 0.2 give 10 + 20 = 30, exactly 0.30, where adding the doubles gives
            // 0.30000000000000004.
            for (const BandElement& element : d.listSummary.elements) {
                if (element.kind == BandElement::Kind::Sum)
                    m_sums[element.text] +=
                        element.money ? roundedCentavos(list.floatValue(element.text)) : list.floatValue(element.text);
            }
            WorkProgress::report(QStringLiteral("Preparando o relatório"), ++done, total);
        }
        // The listing's heading is its continuation, so a summary pushed to a new page is preceded
        // by the heading again.
        place({&d.listSummary, d.listIndent, &list, true, &d.listHeader});
    }
    place({&d.closing, 0, nullptr, true, nullptr});
    // Runs last because the number of pages is only known once every band is placed.
    fillPageCounters();
    return std::move(m_report);
}

// Opens a page and places its headings from the top margin. Only the first page's headings are
// exported as rows, so the spreadsheet has them once.
void ReportLayout::startPage()
{
    m_report.pages.append(PreparedPage{});
    m_y = m_definition.margin;
    place({&m_definition.pageHeader, 0, nullptr, !m_headersExported, nullptr});
    place({&m_definition.columnHeader, 0, nullptr, !m_headersExported, nullptr});
    m_headersExported = true;
}

void ReportLayout::place(const Placement& placement)
{
    const Band& band = *placement.band;
    // Wrapped lines are worked out before the page-break test, so the test uses the height the
    // band will really take.
    const QList<QStringList> lines = elementLines(band, placement.table);
    const double height = bandHeight(band, lines);
    // A new page only when the band would cross the bottom margin and the page already holds
    // something below its top margin (the 1e-9 absorbs rounding); a band taller than an empty page
    // is placed anyway rather than opening pages forever. The page header itself never triggers a
    // break. With height 210 and margin 10, a band of 8 at m_y 195 ends at 203 > 200 and moves on.
    if (m_y + height > m_definition.pageHeight - m_definition.margin && m_y > m_definition.margin + 1e-9
        && placement.band != &m_definition.pageHeader) {
        startPage();
        // The repeated heading is not exported, so the spreadsheet rows do not repeat it.
        if (placement.continuation)
            place({placement.continuation, placement.indent, nullptr, false, nullptr});
    }
    const double left = m_definition.margin + placement.indent;
    addTexts(band, lines, left);
    addRules(band, left, height);
    if (placement.logical)
        exportRow(band, placement.table);
    m_y += height;
}

// One list of lines per element, in the band's element order; bandHeight and addTexts match them
// to elements by index.
QList<QStringList> ReportLayout::elementLines(const Band& band, Table* table) const
{
    QList<QStringList> lines;
    for (const BandElement& element : band.elements) {
        const QString text = elementText(element, table);
        lines.append(element.wraps ? wrapText(text, element.font, element.width) : QStringList{text});
    }
    return lines;
}

// A band grows by the lines that its wrapped texts take beyond the first.
double ReportLayout::bandHeight(const Band& band, const QList<QStringList>& lines)
{
    // The tallest wrapped element decides, not their total: a 6 mm band whose element wraps to 3
    // lines of 4.5 mm spacing grows to 6 + 2 × 4.5 = 15.
    double height = band.height;
    for (qsizetype i = 0; i < band.elements.size(); ++i) {
        if (lines[i].size() > 1)
            height = std::max(height, band.height + (lines[i].size() - 1) * lineSpacing(band.elements[i].font));
    }
    return height;
}

void ReportLayout::addTexts(const Band& band, const QList<QStringList>& lines, double left)
{
    PreparedPage& page = m_report.pages.last();
    for (qsizetype i = 0; i < band.elements.size(); ++i) {
        const BandElement& element = band.elements[i];
        // Recorded before the text is appended, so the pair points at the counter's first line on
        // this page.
        if (element.kind == BandElement::Kind::PageCounter)
            m_counters.append({m_report.pages.size() - 1, page.texts.size()});
        // Each line keeps the element's rectangle height and moves down by one line spacing;
        // single lines skip measuring the font.
        const double spacing = lines[i].size() > 1 ? lineSpacing(element.font) : 0;
        for (qsizetype line = 0; line < lines[i].size(); ++line) {
            const QRectF rect(left + element.left, m_y + element.top + line * spacing, element.width, element.height);
            page.texts.append(PageText{rect, lines[i][line], element.font, element.alignment});
        }
    }
}

QString ReportLayout::elementText(const BandElement& element, Table* table) const
{
    switch (element.kind) {
    case BandElement::Kind::Label:
    case BandElement::Kind::PageCounter:
        return element.text;
    case BandElement::Kind::PrintDate:
        return m_printDate;
    case BandElement::Kind::Sum:
        return element.prefix + Formats::formatFloat(sumOf(element), element.mask);
    case BandElement::Kind::Field:
        break;
    }
    // Text fields, numbers without a mask and null numbers use the table's own display text; a
    // number with a mask goes through the mask.
    if (!isNumber(*table, element.text) || element.mask.isEmpty() || table->isNull(element.text))
        return table->displayText(element.text);
    return Formats::formatFloat(numberOf(element, *table), element.mask);
}

double ReportLayout::numberOf(const BandElement& element, const Table& table)
{
    const double value = table.floatValue(element.text);
    // Money is rounded to centavos first: 7.125 becomes 713 centavos, so 7.13.
    return element.money ? double(roundedCentavos(value)) / 100 : value;
}

// A sum of money is kept in whole centavos, which a double adds exactly.
double ReportLayout::sumOf(const BandElement& element) const
{
    const double sum = m_sums.value(element.text);
    // m_sums holds money in centavos, so it comes back to reais here; other sums are returned as
    // summed.
    return element.money ? sum / 100 : sum;
}

void ReportLayout::exportRow(const Band& band, Table* table)
{
    ReportRow row;
    for (const BandElement& element : band.elements) {
        // Elements without a column only appear on the page.
        if (element.column < 0)
            continue;
        const bool bold = element.font.bold;
        switch (element.kind) {
        case BandElement::Kind::Sum:
            // A sum takes two cells: its trimmed prefix in the column before, the number in its
            // own.
            row.append({element.column - 1, element.prefix.trimmed(), {}, bold});
            row.append({element.column, sumOf(element), element.mask, bold});
            break;
        case BandElement::Kind::Field:
            if (!isNumber(*table, element.text)) {
                row.append({element.column, table->text(element.text), {}, bold});
            } else if (!table->isNull(element.text)) {
                const int field = table->schema().fieldIndex(element.text);
                const QString mask = element.mask.isEmpty() ? table->schema().field(field).displayFormat : element.mask;
                row.append({element.column, numberOf(element, *table), mask, bold});
            }
            break;
        default:
            row.append({element.column, elementText(element, table), {}, bold});
            break;
        }
    }
    // A band with no exported elements adds no spreadsheet row.
    if (!row.isEmpty())
        m_report.rows.append(row);
}

void ReportLayout::addRules(const Band& band, double left, double height)
{
    const double right = m_definition.pageWidth - m_definition.margin;
    const double bottom = m_y + height;
    QList<QLineF>& lines = m_report.pages.last().lines;
    // Rules run from the indented left edge to the right margin, over the band's grown height.
    if (band.rule == Band::Rule::Frame)
        lines << QLineF(left, m_y, right, m_y) << QLineF(right, m_y, right, bottom)
              << QLineF(left, bottom, right, bottom) << QLineF(left, m_y, left, bottom);
    else if (band.rule == Band::Rule::LineBelow)
        lines << QLineF(left, bottom, right, bottom);
}

void ReportLayout::fillPageCounters()
{
    for (const auto& [page, text] : std::as_const(m_counters)) {
        QString& counter = m_report.pages[page].texts[text].text;
        // Page numbers count from 1.
        counter = counterText(counter, page + 1, m_report.pages.size());
    }
}
