/*
 * Builds the definition of the proposals report. Each tender gets a master band under a framed
 * column header. Under each tender comes an indented item list with its own header, detail and
 * summary bands. columnBands fills the column bands from the two column tables, placing each
 * column after the previous one. The summary band holds a single sum of the item subtotals. The
 * report keeps only pointers to the two tables, so they must outlive it.
 */
#include "documents/ProposalsReport.h"

#include "documents/BandPieces.h"
#include "documents/ReportColumns.h"
#include "records/FieldNames.h"

namespace {

// The width of A4 landscape, 297 mm, less two 10 mm margins. The tender columns add up to exactly
// this width: 45 + 120 + 60 + 52 = 277.
constexpr double usableWidth = 277;
// The item columns add up to 18 + 100 + 45 + 18 + 22 + 20 + 20 + 24 = 267, which is the usable
// width less this indent.
constexpr double listIndent = 10;

const ReportColumn tenderColumns[] = {{"Número do Pregão", "NUM_PREGAO", 45, false, ""},
                                      {"Prefeitura", "PREFEITURA", 120, false, ""},
                                      {"Prazo das Propostas do Pregão", "prazo_proposta", 60, false, ""},
                                      {"CNPJ", "CNPJ_PREF", 52, false, ""}};

// Descriptions, brands and units hold up to 255 characters: they wrap within their columns.
const ReportColumn itemColumns[] = {
    {"Número", "Nitem", 18, false, ""},      {"Descrição", "DESCRICAO", 100, false, "", true},
    {"Marca", "MARCA", 45, false, "", true}, {"Unidade", "UNIDADE", 18, false, "", true},
    {"Status", "STATUS", 22, false, ""},     {"Pr. Unitár.", "PR_UNITA", 20, true, ",0.00"},
    {"Qtd.", "QTD", 20, true, ""},           {"Subtotal", "PR_TOTAL", 24, true, ",0.00", false, true}};

Band pageHeader()
{
    Band band{QStringLiteral("RLBand6"), 17, Band::Rule::None, {}};
    BandElement title = cell(BandElement::Kind::Label, QStringLiteral("Relatório de Propostas"), 0, usableWidth, 10,
                             arial(18, true), 0, Qt::AlignHCenter);
    // The page counter and the print date share the right-most 90 mm, from 187 to 277. The counter
    // sits at the top and the date 5 mm below it.
    BandElement counter = cell(BandElement::Kind::PageCounter, QStringLiteral("Pag.: # de #"), usableWidth - 90, 90, 5,
                               arial(10), -1, Qt::AlignRight);
    counter.top = 1;
    BandElement date = cell(BandElement::Kind::PrintDate, {}, usableWidth - 90, 90, 5, arial(10), 1, Qt::AlignRight);
    date.top = 6;
    band.elements = {title, counter, date};
    return band;
}

} // namespace

ReportDefinition proposalsReport(Table& tenders, Table& items)
{
    ReportDefinition report;
    report.title = QStringLiteral("Relatório de Propostas");
    report.pageHeader = pageHeader();
    report.columnHeader = Band{QStringLiteral("RLBand5"), 7, Band::Rule::Frame, {}};
    report.master = Band{QStringLiteral("RLBand1"), 6, Band::Rule::None, {}};
    columnBands(tenderColumns, report.columnHeader, arial(10, true), report.master, arial(10));
    report.listIndent = listIndent;
    report.listHeader = Band{QStringLiteral("RLBand2"), 5.5, Band::Rule::LineBelow, {}};
    report.listDetail = Band{QStringLiteral("RLBand3"), 4.5, Band::Rule::None, {}};
    columnBands(itemColumns, report.listHeader, arial(8, true), report.listDetail, arial(8));
    report.listSummary = Band{QStringLiteral("RLBand4"), 6, Band::Rule::None, {}};
    // In the indented list, the Subtotal column ends at 267. The total cell spans 163 to 267, so
    // its right-aligned sum lines up under the subtotals.
    const double subtotalRight = usableWidth - listIndent;
    BandElement total = cell(BandElement::Kind::Sum, Field::totalPrice.toString(), subtotalRight - 104, 104, 6,
                             arial(8, true), 7, Qt::AlignRight);
    total.prefix = QStringLiteral("Total: ");
    // The total shows four decimals, while each subtotal's mask shows two.
    total.mask = QStringLiteral(",0.0000");
    total.money = true;
    report.listSummary.elements = {total};
    report.masterTable = &tenders;
    report.listTable = &items;
    return report;
}
