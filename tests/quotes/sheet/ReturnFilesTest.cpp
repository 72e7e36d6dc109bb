// A tender quoted through a price sheet goes out in the return files as one quoted in the editor.
#include "exchange/ReturnFiles.h"
#include "DataFiles.h"
#include "ScriptedDesktop.h"
#include "TestRegistry.h"
#include "exchange/ExchangeContext.h"
#include "exchange/Import.h"
#include "quotes/QuoteBatch.h"
#include "quotes/sheet/PricePlan.h"
#include "quotes/sheet/XlsxWriter.h"
#include "records/Schemas.h"
#include "records/Table.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The municipality's files of tender 017/2024 and the return files written by hand for it.
const QDir flowFolder(QStringLiteral(RUZODA_SOURCE_DIR "/tests/windows/flow"));
// Only the proposal return file is compared byte for byte with its hand-written counterpart in the
// expected folder; the other return files are written but not compared.
const QString proposalReturnFile = QStringLiteral("2_Ret_Proposta_017_2024PREFEITURA MUNICIPAL DE SANTA LUZIA.for");

// Ties three tables to empty data files in a temporary directory and wires them, with a scripted
// desktop and dialog settings, into the exchange context that both the import and the return-file
// writer take.
class Program {
public:
    Program()
    {
        // Each table gets an empty data file of its own schema before it opens, and saves after
        // every post, so the files on disk follow each change the test makes.
        for (Table* table : {&tenders, &items, &suppliers}) {
            const QString path = m_dir.filePath(table->schema().dataFileName());
            writeDataFile(path, table->schema(), {});
            table->setDataFile(path);
            table->setAfterPost([](Table& posted) { posted.save(); });
            table->open();
        }
    }

    void importTender()
    {
        // The scripted desktop answers the open dialogs in this order: the tender file first, then
        // its items.
        desktop.openAnswers = {flowFolder.filePath(QStringLiteral("pregao.for")),
                               flowFolder.filePath(QStringLiteral("itens.for"))};
        QVERIFY(importMunicipalityFiles(context));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    Table tenders{Schemas::tender(), QStringLiteral("IBpregao")};
    Table items{Schemas::proposalItem(), QStringLiteral("IBProposta")};
    Table suppliers{Schemas::supplier(), QStringLiteral("IBFornecedor")};
    ScriptedDesktop desktop;
    FileDialogSettings openDialog;
    FileDialogSettings saveDialog;
    // Members are built in declaration order, so the tables, desktop and dialog settings exist
    // before the context that refers to them; the last argument ignores every message it is given.
    ExchangeContext context{tenders, items, suppliers, desktop, openDialog, saveDialog, [](const QString&) {}};

private:
    // Holds the data files for the program's lifetime and is removed with it.
    QTemporaryDir m_dir;
};

} // namespace

class ReturnFilesTest : public QObject {
    Q_OBJECT

private slots:
    void pricesFromASheetGoOutInTheReturnFiles()
    {
        Program program;
        program.importTender();
        // Items at rows 0, 1 and 3 are quoted in the editor and written to a sheet; the item at
        // row 2 stays without a price.
        QuoteBatch::apply(program.items, {{0, QStringLiteral("CONFIANÇA"), 0.37},
                                          {1, QStringLiteral("FIO FORTE"), 1.13},
                                          {3, QStringLiteral("ADERE BEM"), 12.5}});
        const QString sheet = program.path(QStringLiteral("cotacao.xlsx"));
        writePriceSheet(program.items, sheet);

        // The second import reloads the tender, so the first item's price is empty again and the
        // prices can reach the return files only through the sheet.
        program.importTender();
        program.items.first();
        QVERIFY(program.items.isNull(u"PR_UNITA"));
        const PricePlan plan = PriceSheet::plan(sheet, program.items);
        QCOMPARE(plan.changes.size(), 3);
        PriceSheet::apply(program.items, plan);

        QTemporaryDir device;
        // One save answer for each file in the expected folder, taken in name order, each pointing
        // into the device directory under the same name.
        for (const QString& name :
             QDir(flowFolder.filePath(QStringLiteral("expected"))).entryList(QDir::Files, QDir::Name))
            program.desktop.saveAnswers.append(device.filePath(name));
        QVERIFY(writeReturnFiles(program.context));
        QCOMPARE(fileBytes(device.filePath(proposalReturnFile)),
                 fileBytes(flowFolder.filePath(QStringLiteral("expected/") + proposalReturnFile)));
    }
};

RUZODA_TEST(ReturnFilesTest)
#include "ReturnFilesTest.moc"
