/*
 * Runs the re-import of the three return files, after an explanatory message and a confirmation.
 * The tender file is read first. The proposal and supplier files are then read inside
 * unlessRolledBack, and the tables are replaced only after all three files are read. Afterwards,
 * tender and item rows with a blank tender number are swept.
 */
#include "exchange/Reimport.h"

#include "exchange/ExchangeSteps.h"
#include "records/BlankKeySweep.h"
#include "records/FieldNames.h"
#include "records/Table.h"

bool reimportReturnFiles(ExchangeContext& context)
{
    Desktop& desktop = context.desktop;
    requireOpenTables(context);
    desktop.showMessage(
        QStringLiteral("O Arquivo a Ser Importado aqui, são os que possuem o numero seguido de _ e a palavra Ret_."));
    // Only the answer "N" stops here; any other answer goes on to the tender file.
    if (desktop.askQuestion(QStringLiteral("Tem Certeza que Vai Querer Alterar ?")) == u"N")
        return false;
    const std::optional<CheckedFile> tenders = chooseAndRead(context, LineLayouts::tender());
    if (!tenders)
        return false;
    desktop.showMessage(QStringLiteral("Arquivo de Pregão Importado com Sucesso!"));
    desktop.showMessage(QStringLiteral("Agora Importe o Arquivo de Proposta!"));
    const bool replaced = unlessRolledBack(desktop, [&] {
        const std::optional<CheckedFile> items = chooseAndRead(context, LineLayouts::proposal());
        if (!items)
            return false;
        // The supplier file is read inside the same steps. Cancelling its dialog, even after two
        // files have been read, therefore still changes nothing.
        desktop.showMessage(QStringLiteral("Arquivo de Proposta Importado com Sucesso!"));
        desktop.showMessage(QStringLiteral("Agora Importe o Arquivo de Fornecedor!"));
        const std::optional<CheckedFile> suppliers = chooseAndRead(context, LineLayouts::supplier());
        if (suppliers)
            replaceContents(context, {*tenders, *items, &*suppliers});
        return suppliers.has_value();
    });
    if (!replaced)
        return false;
    // The supplier rows just read stay, even with a blank tender number, until the next start-up.
    sweepBlankKeys(context.tenders, Field::tenderNumber);
    sweepBlankKeys(context.items, Field::tenderNumber);
    desktop.showMessage(QStringLiteral("Arquivo de Fornecedor Importado com Sucesso!"));
    return true;
}
