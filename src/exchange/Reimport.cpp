#include "Reimport.h"

#include "SaveBatch.h"
#include "TableFilling.h"

bool reimportReturnFiles(ExchangeContext& context)
{
    Desktop& desktop = context.desktop;
    desktop.showMessage(QStringLiteral(
        "O Arquivo a Ser Importado aqui, são os que possuem o numero seguido de _ e a palavra Ret_."));
    if (desktop.askQuestion(QStringLiteral("Tem Certeza que Vai Querer Alterar ?")) == u"N")
        return false;
    const std::optional<CheckedFile> tenders = chooseAndRead(context, LineLayouts::tender());
    if (!tenders)
        return false;
    desktop.showMessage(QStringLiteral("Arquivo de Pregão Importado com Sucesso!"));
    desktop.showMessage(QStringLiteral("Agora Importe o Arquivo de Proposta!"));
    const std::optional<CheckedFile> items = chooseAndRead(context, LineLayouts::proposal());
    if (!items)
        return false;
    desktop.showMessage(QStringLiteral("Arquivo de Proposta Importado com Sucesso!"));
    desktop.showMessage(QStringLiteral("Agora Importe o Arquivo de Fornecedor!"));
    const std::optional<CheckedFile> suppliers = chooseAndRead(context, LineLayouts::supplier());
    if (!suppliers)
        return false;
    replaceContents(context, *tenders, *items);
    {
        // The sweep's deletions wait for each table's next post; only the supplier table gets one.
        SaveBatch batch({&context.suppliers});
        sweepTables(context);
        fill(context.suppliers, *suppliers);
        batch.flush();
    }
    desktop.showMessage(QStringLiteral("Arquivo de Fornecedor Importado com Sucesso!"));
    return true;
}
