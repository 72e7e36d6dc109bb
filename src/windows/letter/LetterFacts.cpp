/*
 * Reads a tender's letter facts from three tables by displayed text. It takes the tender row, then
 * the first supplier row carrying the given tender number, then every item of that tender. Any
 * step can end the read with a sentence saying what to complete, ending with the shared "before"
 * tail; the facts then stay empty. Otherwise the missing text is empty. Values are taken as posted
 * and compared as formatted, so a number in a key field matches only in its display format.
 */
#include "LetterFacts.h"

#include "Centavos.h"
#include "Formats.h"
#include "ItemQuote.h"
#include "Table.h"

#include <algorithm>
#include <optional>

namespace {

const QString before = QStringLiteral(" antes de gerar a carta-proposta.");

int field(const Table& table, QStringView name)
{
    return table.schema().fieldIndex(name);
}

// As the program shows it, numbers in their display format, but as posted: a record still being
// edited, and perhaps never confirmed, counts as it was saved.
QString shown(const Table& table, int row, QStringView name)
{
    const int index = field(table, name);
    const QVariant& value = table.postedValue(row, index);
    const FieldDef& def = table.schema().field(index);
    // Only a valid float goes through the display format; an absent value of any kind falls to
    // toString, which gives an empty string for an invalid QVariant.
    if (def.kind == FieldKind::Float && value.isValid())
        return Formats::formatFloat(value.toDouble(), def.displayFormat);
    return value.toString();
}

// An absent number counts as 0, as it does when an item is quoted.
double number(const Table& table, int row, QStringView name)
{
    const QVariant& value = table.postedValue(row, field(table, name));
    return value.isValid() ? value.toDouble() : 0;
}

std::optional<int> firstRow(const Table& table, QStringView name, const QString& value)
{
    // A linear scan returning the lowest matching row, so among duplicate numbers only the first
    // counts; the comparison is exact, with no trimming.
    for (int row = 0; row < table.recordCount(); ++row) {
        if (shown(table, row, name) == value)
            return row;
    }
    return std::nullopt;
}

// A masked document number that was never typed holds only its mask's literals.
bool isBlank(const QString& document)
{
    // True for an empty string and for mask punctuation alone; a single letter or digit anywhere
    // makes the number not blank.
    return std::none_of(document.begin(), document.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Fills in the supplier; returns what its record lacks, or nothing.
QString readSupplier(const Table& suppliers, int row, LetterFacts& facts)
{
    const QString personType = shown(suppliers, row, u"Pessoa");
    facts.supplierName = shown(suppliers, row, u"RAZAO");
    // Any person type other than "F" reads the CNPJ field; the checks below still refuse types
    // other than F and J.
    facts.documentName = personType == u"F" ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    facts.document = shown(suppliers, row, facts.documentName);
    facts.representative = shown(suppliers, row, u"REPRESENTANTE");
    facts.representativeCpf = shown(suppliers, row, u"CPF_RPR");
    facts.representativeRg = shown(suppliers, row, u"RG").trimmed();
    facts.supplierMunicipality = shown(suppliers, row, u"Municipio").trimmed();
    // Only the first failing check is reported, in this order: a blank name is reported even when
    // the representative is missing too, and a bad person type comes before the document.
    const std::pair<bool, const char*> checks[]{
        {facts.supplierName.trimmed().isEmpty(), "a razão social"},
        {personType != u"F" && personType != u"J", "o tipo de pessoa"},
        {isBlank(facts.document), personType == u"F" ? "o CPF" : "o CNPJ"},
        {facts.representative.trimmed().isEmpty(), "o representante"},
        {isBlank(facts.representativeCpf), "o CPF do representante"},
    };
    for (const auto& [lacking, what] : checks) {
        if (lacking)
            return QStringLiteral("No cadastro do fornecedor falta %1: complete-o")
                       .arg(QString::fromUtf8(what)) +
                   before;
    }
    return {};
}

LetterItem readItem(const Table& items, int row)
{
    // Every field stays as displayed text except the total, which becomes whole centavos so the
    // letter can add totals exactly.
    return {shown(items, row, u"Nitem"),     shown(items, row, u"CODITEM"),
            shown(items, row, u"DESCRICAO"), shown(items, row, u"MARCA"),
            shown(items, row, u"UNIDADE"),   shown(items, row, u"QTD"),
            shown(items, row, u"PR_UNITA"),  roundedCentavos(number(items, row, u"PR_TOTAL"))};
}

void readItems(const Table& items, LetterFacts& facts)
{
    for (int row = 0; row < items.recordCount(); ++row) {
        if (shown(items, row, u"NUM_PREGAO") != facts.tenderNumber)
            continue;
        // Items of other tenders are skipped silently; items of this tender that are not quoted
        // are only counted.
        if (shown(items, row, u"STATUS") != ItemQuote::quoted) {
            ++facts.notQuotedCount;
            continue;
        }
        facts.items.append(readItem(items, row));
        // A product of 1,005 (for example) rounds to 101 centavos; a stored total of 1,00, which
        // is 100 centavos, puts the item's number among the mismatches.
        const double product = number(items, row, u"QTD") * number(items, row, u"PR_UNITA");
        if (roundedCentavos(product) != facts.items.last().totalCentavos)
            facts.mismatchedItems.append(facts.items.last().number);
    }
}

} // namespace

qint64 LetterFacts::totalCentavos() const
{
    qint64 total = 0;
    // Sums the stored, already rounded totals, not the quantity × price products, so the letter's
    // total agrees with the items it lists.
    for (const LetterItem& item : items)
        total += item.totalCentavos;
    return total;
}

LetterSource readLetterSource(const LetterTables& tables, const QString& tenderNumber)
{
    // A blank or all-space tender number is refused before any table is read.
    if (tenderNumber.trimmed().isEmpty())
        return {QStringLiteral("Informe o número do pregão em Buscar Pregão") + before, {}};
    const std::optional<int> tender = firstRow(tables.tenders, u"NUM_PREGAO", tenderNumber);
    if (!tender)
        return {
            QStringLiteral("O pregão %1 não está cadastrado: importe-o ou busque outro").arg(tenderNumber) +
                before,
            {}};
    LetterFacts facts;
    facts.tenderNumber = tenderNumber;
    facts.municipality = shown(tables.tenders, *tender, u"PREFEITURA");
    facts.municipalityCnpj = shown(tables.tenders, *tender, u"CNPJ_PREF");
    facts.proposalDeadline = shown(tables.tenders, *tender, u"prazo_proposta").trimmed();
    // Only the first supplier registered for the tender is read.
    const std::optional<int> supplier = firstRow(tables.suppliers, u"Num_pregao", tenderNumber);
    if (!supplier)
        return {
            QStringLiteral("Nenhum fornecedor cadastrado para o pregão %1: cadastre-o").arg(tenderNumber) +
                before,
            {}};
    if (QString missing = readSupplier(tables.suppliers, *supplier, facts); !missing.isEmpty())
        return {missing, {}};
    readItems(tables.items, facts);
    // Having no quoted item ends the read, even when unquoted items were counted.
    if (facts.items.isEmpty())
        return {QStringLiteral("Nenhum item do pregão %1 está cotado: cote ao menos um").arg(tenderNumber) +
                    before,
                {}};
    return {{}, facts};
}
