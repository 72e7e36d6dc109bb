/*
 * Gathers what a proposal letter states for one tender: the tender's row, the first supplier
 * registered for it and its quoted items, all read as the tables display them. readLetterSource
 * checks each source in turn and stops at the first gap with a message telling the user what to
 * complete, so `facts` means something only when `missing` is empty. Items are read by walking the
 * item table's cursor with its controls suspended, then sorted by item number.
 */
#include "documents/LetterContents.h"

#include "quotes/QuoteRules.h"
#include "records/ControlsSuspended.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/Money.h"
#include "shared/TextRoutines.h"
#include "shared/WorkProgress.h"

#include <QScopeGuard>

#include <algorithm>
#include <optional>

namespace {

// Ends every missing message with what it blocks.
const QString before = QStringLiteral(" antes de gerar a carta-proposta.");

int field(const Table& table, QStringView name)
{
    return table.schema().fieldIndex(name);
}

QString shown(const Table& table, int row, QStringView name)
{
    return table.displayText(row, field(table, name));
}

// A linear scan comparing displayed text exactly: the first matching row wins, and a value that
// differs only in spacing is not found.
std::optional<int> firstRow(const Table& table, QStringView name, const QString& value)
{
    for (int row = 0; row < table.recordCount(); ++row) {
        if (shown(table, row, name) == value)
            return row;
    }
    return std::nullopt;
}

// A masked document number that was never typed holds only its mask's literals.
bool neverTyped(const QString& document)
{
    // A blank mask shows only its punctuation, which holds no letter or digit.
    return std::none_of(document.begin(), document.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Fills in the supplier; returns what its record lacks, or nothing.
QString readSupplier(const Table& suppliers, int row, LetterContents& facts)
{
    const QString personType = shown(suppliers, row, Field::personType);
    facts.supplierName = shown(suppliers, row, u"RAZAO");
    // Any person type other than F is read as a company here; a type that is neither F nor J is
    // still rejected by the checks below.
    facts.documentName = personType == u"F" ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    facts.document = shown(suppliers, row, facts.documentName);
    facts.representative = shown(suppliers, row, u"REPRESENTANTE");
    facts.representativeCpf = shown(suppliers, row, u"CPF_RPR");
    facts.representativeRg = shown(suppliers, row, u"RG").trimmed();
    facts.supplierMunicipality = shown(suppliers, row, u"Municipio").trimmed();
    const std::pair<bool, const char*> checks[]{
        {facts.supplierName.trimmed().isEmpty(), "a razão social"},
        {personType != u"F" && personType != u"J", "o tipo de pessoa"},
        {neverTyped(facts.document), personType == u"F" ? "o CPF" : "o CNPJ"},
        {facts.representative.trimmed().isEmpty(), "o representante"},
        {neverTyped(facts.representativeCpf), "o CPF do representante"},
    };
    // Checks run in listed order and only the first lack is reported.
    for (const auto& [lacking, what] : checks) {
        if (lacking)
            return QStringLiteral("No cadastro do fornecedor falta %1: complete-o").arg(QString::fromUtf8(what))
                   + before;
    }
    return {};
}

// The current item.
LetterItem readItem(const Table& items)
{
    return {items.displayText(Field::itemNumber),
            items.displayText(Field::itemCode),
            items.displayText(Field::description),
            items.displayText(Field::brand),
            items.displayText(Field::unit),
            items.displayText(Field::quantity),
            unitPriceText(items.floatValue(Field::unitPrice)),
            roundedCentavos(items.floatValue(Field::totalPrice))};
}

// An item's numbers are read at the cursor: it visits every item and goes back where it was.
// Moving posts an item left in editing, as any move does. The items are listed by their numbers
// as a reader counts them (2 before 10), whatever order they were imported in.
void readItems(Table& items, LetterContents& facts)
{
    const ControlsSuspended suspended({&items});
    const int current = items.currentIndex();
    // The guard returns the cursor to its starting row even when an exception leaves the loop.
    const auto back = qScopeGuard([&items, current] { items.moveTo(current); });
    for (items.first(); !items.eof(); items.next()) {
        WorkProgress::report(QStringLiteral("Lendo os itens"), items.currentIndex() + 1, items.recordCount());
        if (items.displayText(Field::tenderNumber) != facts.tenderNumber)
            continue;
        // Items of this tender not marked quoted are only counted, for the letter's line of items
        // not quoted.
        if (items.displayText(Field::status) != QuoteRules::quoted) {
            ++facts.notQuotedCount;
            continue;
        }
        facts.items.append(readItem(items));
        // An absent quantity or price counts as 0, as it does when an item is quoted.
        const double product = items.floatValue(Field::quantity) * items.floatValue(Field::unitPrice);
        // Quantity 3 at 2.50 gives 750 centavos; a stored total of 7.00, that is 700, lists the
        // item as mismatched.
        if (roundedCentavos(product) != facts.items.last().totalCentavos)
            facts.mismatchedItems.append(facts.items.last().number);
    }
    // stable_sort keeps table order among items with equal numbers.
    std::stable_sort(facts.items.begin(), facts.items.end(),
                     [](const LetterItem& a, const LetterItem& b) { return naturalLess(a.number, b.number); });
    std::stable_sort(facts.mismatchedItems.begin(), facts.mismatchedItems.end(), naturalLess);
}

} // namespace

qint64 LetterContents::totalCentavos() const
{
    // Sums totals already rounded per item, so the global value equals the sum of the printed
    // lines.
    qint64 total = 0;
    for (const LetterItem& item : items)
        total += item.totalCentavos;
    return total;
}

LetterSource readLetterSource(const LetterTables& tables, const QString& tenderNumber)
{
    if (tenderNumber.trimmed().isEmpty())
        return {QStringLiteral("Informe o número do pregão em Buscar Pregão") + before, {}};
    const std::optional<int> tender = firstRow(tables.tenders, Field::tenderNumber, tenderNumber);
    if (!tender)
        return {QStringLiteral("O pregão %1 não está cadastrado: importe-o ou busque outro").arg(tenderNumber) + before,
                {}};
    LetterContents facts;
    facts.tenderNumber = tenderNumber;
    facts.municipality = shown(tables.tenders, *tender, Field::municipality);
    facts.municipalityCnpj = shown(tables.tenders, *tender, Field::municipalityCnpj);
    facts.proposalDeadline = shown(tables.tenders, *tender, u"prazo_proposta").trimmed();
    const std::optional<int> supplier = firstRow(tables.suppliers, Field::supplierTenderNumber, tenderNumber);
    if (!supplier)
        return {QStringLiteral("Nenhum fornecedor cadastrado para o pregão %1: cadastre-o").arg(tenderNumber) + before,
                {}};
    // The supplier is checked before the items are read, so an incomplete record never moves the
    // item cursor.
    if (QString missing = readSupplier(tables.suppliers, *supplier, facts); !missing.isEmpty())
        return {missing, {}};
    readItems(tables.items, facts);
    if (facts.items.isEmpty())
        return {QStringLiteral("Nenhum item do pregão %1 está cotado: cote ao menos um").arg(tenderNumber) + before,
                {}};
    return {{}, facts};
}
