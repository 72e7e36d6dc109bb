#include "Import.h"

#include "TableFilling.h"

bool importMunicipalityFiles(ExchangeContext& context)
{
    const std::optional<CheckedFile> tenders = chooseAndRead(context, LineLayouts::tender());
    if (!tenders)
        return false;
    context.desktop.showMessage(QStringLiteral("Arquivo de Pregão Importado com Sucesso!"));
    context.desktop.showMessage(QStringLiteral("Agora Importe o Arquivo de Proposta!"));
    const std::optional<CheckedFile> items = chooseAndRead(context, LineLayouts::item());
    if (!items)
        return false;
    replaceContents(context, *tenders, *items);
    sweepTables(context);
    context.desktop.showMessage(QStringLiteral("Arquivo de Proposta Importado com Sucesso!"));
    return true;
}
