/*
 * Writes the tender, proposal and supplier tables out as return files. All three names share a
 * base taken from the first tender row. The three writes are chained with &&, so a cancelled
 * dialog skips the files after it.
 */
#include "exchange/ReturnFiles.h"

#include "exchange/ExchangeContext.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeSteps.h"
#include "exchange/LineLayouts.h"
#include "exchange/ReturnNameBase.h"
#include "records/ControlsSuspended.h"
#include "records/FieldNames.h"
#include "records/Table.h"
#include "shared/WorkProgress.h"

namespace {

bool writeReturnFile(ExchangeContext& context, const QString& offeredName, Table& table, const LineLayout& layout)
{
    // The offered name is placed in the dialog settings. The name the user confirms is read back
    // from the same settings when the file is written.
    context.saveDialog.fileName = offeredName;
    if (!context.desktop.runSaveDialog(context.saveDialog))
        return false;
    QStringList lines;
    lines.reserve(table.recordCount());
    // Controls stay suspended for the whole loop while the cursor moves row by row from the first.
    const ControlsSuspended suspended({&table});
    for (table.first(); !table.eof(); table.next()) {
        lines.append(LineLayouts::write(layout, table));
        WorkProgress::report(QStringLiteral("Gravando o arquivo de retorno"), lines.size(), table.recordCount());
    }
    ExchangeFile::writeLines(context.saveDialog.fileName, lines);
    return true;
}

} // namespace

bool writeReturnFiles(ExchangeContext& context)
{
    requireOpenTables(context);
    // The name base comes from the first tender row, so the cursor is moved there before the
    // fields are read.
    context.tenders.first();
    const QString base =
        returnNameBase(context.tenders.text(Field::tenderNumber), context.tenders.text(Field::municipality));
    const bool written =
        writeReturnFile(context, QStringLiteral("1_Ret_Pregao_") + base, context.tenders, LineLayouts::tender())
        && writeReturnFile(context, QStringLiteral("2_Ret_Proposta_") + base, context.items, LineLayouts::proposal())
        && writeReturnFile(context, QStringLiteral("3_Ret_Fornecedor_") + base, context.suppliers,
                           LineLayouts::supplier());
    if (written)
        context.desktop.showMessage(QStringLiteral("Pregão Transferido."));
    return written;
}
