/*
 * Lays out the proposal letter as a report: a one-row master table stands for the letter, a second
 * table lists the quoted items as ready-made text, and a ReportDefinition places the page header,
 * opening paragraphs, item columns and closing paragraphs on A4 with 15 mm margins.
 * prepareProposalLetter fills both tables, points the definition at them and has ReportLayout
 * prepare it. The tables live on that function's stack, so preparing must finish before it
 * returns.
 */
#include "documents/ProposalLetter.h"

#include "documents/BandPieces.h"
#include "documents/ParagraphBand.h"
#include "documents/ReportColumns.h"
#include "quotes/MoneyInWords.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "report/ReportLayout.h"
#include "shared/Formats.h"
#include "shared/Money.h"

namespace {

constexpr double pageWidth = 210;
constexpr double pageHeight = 297;
constexpr double margin = 15;
// 180 mm between the margins: paragraphs wrap to it, and the item columns add up to it
// (12+14+56+24+14+18+20+22 = 180).
constexpr double usableWidth = pageWidth - 2 * margin;

FieldDef textField(const char* name, int size)
{
    return FieldDef{QString::fromLatin1(name), FieldKind::Text, size, {}, {}, {}};
}

// The letter itself, one row, under which its item lines are listed.
const RecordSchema& letterSchema()
{
    // Built once and reused on every call; its one field takes the tender number set in
    // prepareProposalLetter.
    static const RecordSchema schema(QStringLiteral("carta"), {}, {textField("NUM_PREGAO", 15)});
    return schema;
}

// An item line as the letter shows it: every value already in its text.
const RecordSchema& lineSchema()
{
    // Every column is text, so quantities and prices print exactly as the items' display texts
    // formatted them.
    static const RecordSchema schema(QStringLiteral("linhas"), {},
                                     {textField("Nitem", 15), textField("CODITEM", 6), textField("DESCRICAO", 255),
                                      textField("MARCA", 255), textField("UNIDADE", 255), textField("QTD", 40),
                                      textField("PR_UNITA", 40), textField("PR_TOTAL", 40)});
    return schema;
}

// Descriptions, brands and units hold up to 255 characters: they wrap within their columns.
const ReportColumn itemColumns[] = {{"Item", "Nitem", 12, false, ""},
                                    {"Código", "CODITEM", 14, false, ""},
                                    {"Descrição", "DESCRICAO", 56, false, "", true},
                                    {"Marca", "MARCA", 24, false, "", true},
                                    {"Unid.", "UNIDADE", 14, false, "", true},
                                    {"Qtd.", "QTD", 18, true, ""},
                                    {"Preço Unit.", "PR_UNITA", 20, true, ""},
                                    {"Total", "PR_TOTAL", 22, true, ""}};

void fillLines(Table& lines, const QList<LetterItem>& items)
{
    // Each item becomes one row: inserted, given its eight texts by field name, then posted.
    lines.createEmpty();
    for (const LetterItem& item : items) {
        lines.insert();
        const std::pair<const char*, QString> values[]{
            {"Nitem", item.number},          {"CODITEM", item.code},
            {"DESCRICAO", item.description}, {"MARCA", item.brand},
            {"UNIDADE", item.unit},          {"QTD", item.quantity},
            {"PR_UNITA", item.unitPrice},    {"PR_TOTAL", centavosText(item.totalCentavos)}};
        for (const auto& [field, value] : values)
            lines.setText(QString::fromLatin1(field), value);
        lines.post();
    }
}

Band pageHeader(const LetterContents& facts)
{
    Band band{QStringLiteral("cabecalho"), 8, Band::Rule::LineBelow, {}};
    const QString title = QStringLiteral("Carta Proposta — Pregão nº %1").arg(facts.tenderNumber);
    // The title and the page counter each take half the width; the right half holds a PageCounter
    // element with its pattern text, aligned right.
    band.elements = {cell(BandElement::Kind::Label, title, 0, usableWidth / 2, 5, arial(8), -1),
                     cell(BandElement::Kind::PageCounter, QStringLiteral("Página # de #"), usableWidth / 2,
                          usableWidth / 2, 5, arial(8), -1, Qt::AlignRight)};
    return band;
}

QList<Paragraph> opening(const LetterContents& facts)
{
    // A paragraph's fourth value is its space before, in mm: 6 above the addressee, 3 above the
    // tender line.
    QList<Paragraph> paragraphs{
        {QStringLiteral("À"), arial(10), Qt::AlignLeft, 6},
        {facts.municipality, arial(10, true)},
        {QStringLiteral("CNPJ: %1").arg(facts.municipalityCnpj), arial(10)},
        {QStringLiteral("Pregão nº %1").arg(facts.tenderNumber), arial(10, true), Qt::AlignLeft, 3}};
    // The deadline line appears only when the tender has one.
    if (!facts.proposalDeadline.isEmpty())
        paragraphs.append(
            {QStringLiteral("Prazo para entrega das propostas: %1").arg(facts.proposalDeadline), arial(10)});
    QString representative =
        QStringLiteral("Representante: %1, CPF %2").arg(facts.representative, facts.representativeCpf);
    // The RG is optional: readSupplier requires the representative's name and CPF but not the RG.
    if (!facts.representativeRg.isEmpty())
        representative += QStringLiteral(", RG %1").arg(facts.representativeRg);
    // The title is centred at 14 points with 8 mm above it, between the addressee block and the
    // supplier block.
    paragraphs << Paragraph{QStringLiteral("CARTA PROPOSTA"), arial(14, true), Qt::AlignHCenter, 8}
               << Paragraph{QStringLiteral("Fornecedor: %1").arg(facts.supplierName), arial(10), Qt::AlignLeft, 6}
               << Paragraph{QStringLiteral("%1: %2").arg(facts.documentName, facts.document), arial(10)}
               << Paragraph{representative, arial(10)}
               << Paragraph{QStringLiteral("Apresentamos nossa proposta comercial para o Pregão nº %1, conforme os "
                                           "itens abaixo:")
                                .arg(facts.tenderNumber),
                            arial(10), Qt::AlignLeft, 4}
               << Paragraph{{}, arial(6)};
    return paragraphs;
}

QList<Paragraph> closing(const LetterContents& facts, const LetterTerms& terms, QDate date)
{
    // Figures from reaisText and words from moneyInWords come from the same centavo sum, so the
    // two always agree.
    const qint64 total = facts.totalCentavos();
    const QString value =
        QStringLiteral("Valor global da proposta: %1 (%2).").arg(reaisText(total), moneyInWords(total));
    // The signature line sits 20 mm below the place and date, with the representative's name and
    // CPF centred under it.
    return {{QStringLiteral("Itens não cotados: %1").arg(facts.notQuotedCount), arial(10), Qt::AlignLeft, 4},
            {value, arial(10, true), Qt::AlignLeft, 3},
            {QStringLiteral("Validade da proposta: %1.").arg(terms.validity), arial(10), Qt::AlignLeft, 3},
            {QStringLiteral("%1, %2.").arg(terms.place, Formats::formatLongDate(date)), arial(10), Qt::AlignLeft, 10},
            {QStringLiteral("_______________________________________________"), arial(10), Qt::AlignHCenter, 20},
            {facts.representative, arial(10), Qt::AlignHCenter},
            {QStringLiteral("CPF %1").arg(facts.representativeCpf), arial(10), Qt::AlignHCenter}};
}

ReportDefinition letterDefinition(const LetterContents& facts, const LetterTerms& terms, QDate date)
{
    ReportDefinition letter;
    letter.title = QStringLiteral("Carta Proposta — Pregão nº %1").arg(facts.tenderNumber);
    letter.pageWidth = pageWidth;
    letter.pageHeight = pageHeight;
    letter.margin = margin;
    letter.pageHeader = pageHeader(facts);
    letter.master = paragraphBand(QStringLiteral("abertura"), opening(facts), usableWidth);
    // Both bands start empty at fixed heights; columnBands fills them from itemColumns, bold
    // 8-point titles over 8-point values.
    letter.listHeader = Band{QStringLiteral("titulos"), 5.5, Band::Rule::LineBelow, {}};
    letter.listDetail = Band{QStringLiteral("itens"), 4.5, Band::Rule::None, {}};
    columnBands(itemColumns, letter.listHeader, arial(8, true), letter.listDetail, arial(8));
    letter.closing = paragraphBand(QStringLiteral("fechamento"), closing(facts, terms, date), usableWidth);
    return letter;
}

} // namespace

PreparedReport prepareProposalLetter(const LetterContents& facts, const LetterTerms& terms, QDate date)
{
    // One row holding the tender number stands for the letter itself.
    Table letter(letterSchema(), QStringLiteral("carta"));
    letter.createEmpty();
    letter.insert();
    letter.setText(Field::tenderNumber, facts.tenderNumber);
    letter.post();
    Table lines(lineSchema(), QStringLiteral("linhas"));
    fillLines(lines, facts.items);
    ReportDefinition definition = letterDefinition(facts, terms, date);
    definition.masterTable = &letter;
    definition.listTable = &lines;
    return ReportLayout(definition, date).prepare();
}
