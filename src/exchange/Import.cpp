/*
 * Runs the municipality import. It reads the tender file, then reads the item file inside
 * unlessRolledBack. Only once both files are read does it replace the table contents, with no
 * supplier records.
 */
#include "exchange/Import.h"

#include "exchange/ExchangeSteps.h"

bool importMunicipalityFiles(ExchangeContext& context)
{
    requireOpenTables(context);
    const std::optional<CheckedFile> tenders = chooseAndRead(context, LineLayouts::tender());
    if (!tenders)
        return false;
    // These messages follow the reading only: the tables do not change until the item file has
    // been read too.
    context.desktop.showMessage(QStringLiteral("Arquivo de Pregão Importado com Sucesso!"));
    context.desktop.showMessage(QStringLiteral("Agora Importe o Arquivo de Proposta!"));
    const bool replaced = unlessRolledBack(context.desktop, [&] {
        const std::optional<CheckedFile> items = chooseAndRead(context, LineLayouts::item());
        if (items)
            replaceContents(context, {*tenders, *items});
        return items.has_value();
    });
    if (!replaced)
        return false;
    sweepTables(context);
    context.desktop.showMessage(QStringLiteral("Arquivo de Proposta Importado com Sucesso!"));
    return true;
}
