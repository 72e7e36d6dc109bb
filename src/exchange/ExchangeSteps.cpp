/*
 * Holds the steps that every exchange operation is built from. An operation first checks that the
 * tables are open. It then reads each file whole through chooseAndRead into a CheckedFile. Only
 * after that does it call replaceContents, which empties and fills the three tables inside one
 * SaveBatch committed at the end. unlessRolledBack wraps the later steps so that an early end
 * tells the user nothing changed, and sweepTables afterwards drops rows with a blank tender
 * number.
 */
#include "exchange/ExchangeSteps.h"

#include "records/BlankKeySweep.h"
#include "records/FieldNames.h"
#include "records/JointSave.h"
#include "records/SaveBatch.h"
#include "records/Table.h"
#include "shared/AppError.h"
#include "shared/TextLines.h"
#include "shared/WorkProgress.h"

namespace {

const QString nothingChangedText = QStringLiteral("Nenhum dado foi alterado.");

// Deletes every row, then saves the emptied table with one blank row, which the table then
// drops from memory: the file keeps it.
void emptyAndSaveBlank(Table& table)
{
    table.first();
    const int total = table.recordCount();
    while (!table.eof()) {
        table.deleteRow();
        // Progress counts the deleted rows: with 40 rows, the first deletion reports 1 of 40 and
        // the last reports 40 of 40.
        WorkProgress::report(QStringLiteral("Apagando os dados anteriores"), total - table.recordCount(), total);
    }
    // Deleting every row leaves the cursor at the end, so it goes back to the first row before
    // editing the blank one.
    table.first();
    table.edit();
    table.post();
    table.first();
}

void recreateEmpty(Table& table)
{
    table.close();
    table.createEmpty();
}

void emptyTables(ExchangeContext& context)
{
    emptyAndSaveBlank(context.tenders);
    emptyAndSaveBlank(context.items);
    emptyAndSaveBlank(context.suppliers);
    // The tables are recreated only after the emptied state of all three has been posted.
    recreateEmpty(context.suppliers);
    recreateEmpty(context.tenders);
    recreateEmpty(context.items);
}

void fill(Table& table, const CheckedFile& file, const QString& step)
{
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        LineLayouts::append(*file.layout, file.lines[i], table);
        // Progress is one-based: the third line of a 10-line file reports 3 of 10.
        WorkProgress::report(step, i + 1, file.lines.size());
    }
}

} // namespace

void requireOpenTables(const ExchangeContext& context)
{
    // In the order of opening at start-up, which stops at the first file it cannot read.
    for (const Table* table : {&context.suppliers, &context.tenders, &context.items}) {
        if (!table->isOpen())
            throw AppError(withFollowingLine(
                QStringLiteral("O arquivo de dados %1 não pôde ser lido ao iniciar o programa, e a tabela %2 está "
                               "fechada")
                    .arg(table->dataFile(), table->objectName()),
                QStringLiteral("Restaure o arquivo de uma cópia de segurança ou substitua-o pelo arquivo vazio "
                               "instalado com o programa.")));
    }
}

std::optional<CheckedFile> chooseAndRead(ExchangeContext& context, const LineLayout& layout)
{
    // A cancelled dialog returns before the path is shown or anything is read.
    if (!context.desktop.runOpenDialog(context.openDialog))
        return std::nullopt;
    const QString path = context.openDialog.fileName;
    context.showPath(path);
    CheckedFile file{&layout, {}};
    TextLineReader reader(path);
    while (const std::optional<QString> line = reader.next()) {
        try {
            file.lines.append(LineLayouts::read(layout, *line));
        } catch (const AppError& error) {
            // The reader's current line number is appended as a following line, so the message
            // names the file and the failing line. No table has been touched at this point.
            throw AppError(withFollowingLine(error.text(), lineLocation(path, reader.lineNumber())));
        }
    }
    return file;
}

void replaceContents(ExchangeContext& context, const NewContents& contents)
{
    // The batch covers all three tables from before the first deletion. Commit is the last step,
    // so an exception while emptying or filling never reaches it.
    SaveBatch batch({&context.tenders, &context.items, &context.suppliers});
    emptyTables(context);
    fill(context.tenders, contents.tenders, QStringLiteral("Importando pregões"));
    fill(context.items, contents.items, QStringLiteral("Importando itens"));
    // Without supplier records, as on an import, the supplier table stays emptied.
    if (contents.suppliers)
        fill(context.suppliers, *contents.suppliers, QStringLiteral("Importando fornecedores"));
    batch.commit();
}

bool unlessRolledBack(Desktop& desktop, const std::function<bool()>& steps)
{
    try {
        if (steps())
            return true;
    } catch (const InterruptedSave&) {
        throw; // the files are put back only at the next start: it says so itself
    } catch (const AppError& error) {
        // Any other AppError gets the nothing-changed sentence as its last line. InterruptedSave
        // is caught first, so it passes on without that line.
        throw AppError(withFollowingLine(error.text(), nothingChangedText));
    }
    // This is reached only when the steps returned false, as after a cancelled dialog.
    desktop.showMessage(nothingChangedText);
    return false;
}

void sweepTables(ExchangeContext& context)
{
    // Supplier rows hold the tender number under a field name of their own.
    sweepBlankKeys(context.suppliers, Field::supplierTenderNumber);
    sweepBlankKeys(context.tenders, Field::tenderNumber);
    sweepBlankKeys(context.items, Field::tenderNumber);
}
