#include "Import.h"

#include "SaveBatch.h"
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
    {
        SaveBatch batch({&context.tenders, &context.items, &context.suppliers});
        emptyTables(context);
        fill(context.tenders, *tenders);
        fill(context.items, *items);
        batch.flush();
    }
    sweepTables(context);
    context.desktop.showMessage(QStringLiteral("Arquivo de Proposta Importado com Sucesso!"));
    return true;
}
