/*
 * Tests the three exchange operations: importing the municipality's files, writing the return
 * files and reimporting them. They run against a Program that holds the three tables on data files
 * in a temporary folder, plus a scripted desktop that answers dialogs and questions from queues.
 * Program also keeps the dialog settings the operations reuse. Each test queues files and answers,
 * runs an operation through the context, and checks the messages shown, the table rows and the
 * data-file bytes. Most failure cases compare the three data files byte for byte before and after,
 * to show that a stopped or failed operation changed nothing.
 */
#include "DataFiles.h"
#include "ErrorOf.h"
#include "FileSizeLimit.h"
#include "ImmutableFile.h"
#include "ScriptedDesktop.h"
#include "TestRegistry.h"
#include "exchange/ExchangeContext.h"
#include "exchange/Import.h"
#include "exchange/Reimport.h"
#include "exchange/ReturnFiles.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/AppError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The item lines are out of item order; one holds an accented letter and the last has no tender
// number.
const QByteArray tenderFile = "045/2015|10/03/2015|PREFEITURA MUNICIPAL DE EXEMPLO|98.765.432/0001-98|20/03/2015\r\n";
const QByteArray itemFile = "045/2015|2|000124|L\xC1PIS PRETO||1000|UN\r\n"
                            "045/2015|1|000123|CANETA ESFEROGRAFICA AZUL||500|CX\r\n"
                            "|3|000125|SEM PREGAO||1|UN\r\n";

// The three tables on their data files, the user's answers, and the paths the window showed.
class Program {
public:
    Program()
    {
        // The data files live in a schema subfolder of the temporary folder, and each starts with
        // one old row tied to tender 001/2014.
        QDir(m_dir.path()).mkpath(QStringLiteral("schema"));
        writeDataFile(dataFile(Schemas::tender()), Schemas::tender(),
                      {{{"NUM_PREGAO", "001/2014"}, {"PREFEITURA", "ANTIGA"}}});
        writeDataFile(dataFile(Schemas::proposalItem()), Schemas::proposalItem(),
                      {{{"Nitem", "1"}, {"NUM_PREGAO", "001/2014"}, {"PR_UNITA", 9.5}, {"STATUS", "COTOU"}}});
        writeDataFile(dataFile(Schemas::supplier()), Schemas::supplier(),
                      {{{"codigo", 1}, {"Num_pregao", "001/2014"}}});
        // Each post saves its table's file at once, as in the program.
        for (Table* table : {&tenders, &items, &suppliers}) {
            table->setDataFile(dataFile(table->schema()));
            table->setAfterPost([](Table& posted) { posted.save(); });
            table->open();
        }
    }

    QString dataFile(const RecordSchema& schema) const
    {
        return m_dir.filePath(QStringLiteral("schema/") + schema.dataFileName());
    }
    QString file(const QString& name, const QByteArray& bytes = {}) const
    {
        const QString path = m_dir.filePath(name);
        // A null byte array, the default, only names the path, so save targets and the missing
        // file are left uncreated. An empty but non-null array writes an empty file.
        if (!bytes.isNull()) {
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        }
        return path;
    }
    QByteArray dataFiles() const
    {
        // Joins the three data files into one array, to be compared before and after an operation.
        QByteArray all;
        for (const RecordSchema* schema : {&Schemas::tender(), &Schemas::proposalItem(), &Schemas::supplier()})
            all += fileBytes(dataFile(*schema));
        return all;
    }
    // Opens the tables as the program's start does, which stops at the first data file it cannot read.
    void reopenAsAtStartUp()
    {
        // Closing all three first makes each open read its file again.
        for (Table* table : {&suppliers, &tenders, &items})
            table->close();
        try {
            // An exception from one open leaves that table and every table after it closed, in
            // this order: suppliers, tenders, items.
            for (Table* table : {&suppliers, &tenders, &items})
                table->open();
        } catch (const AppError&) {
        }
    }
    ExchangeContext context()
    {
        // Paths the operations report as shown are collected in shown.
        return {tenders,
                items,
                suppliers,
                desktop,
                openDialog,
                saveDialog,
                [this](const QString& path) { shown.append(path); }};
    }

    // The second argument is the table's name, which the closed-table error quotes.
    Table tenders{Schemas::tender(), QStringLiteral("IBpregao")};
    Table items{Schemas::proposalItem(), QStringLiteral("IBProposta")};
    Table suppliers{Schemas::supplier(), QStringLiteral("IBFornecedor")};
    ScriptedDesktop desktop;
    FileDialogSettings openDialog;
    FileDialogSettings saveDialog;
    QStringList shown;

private:
    QTemporaryDir m_dir;
};

// Walks the table from its first row, leaving the cursor at end of file.
QStringList column(Table& table, const char* field)
{
    QStringList texts;
    for (table.first(); !table.eof(); table.next())
        texts.append(table.text(QString::fromLatin1(field)));
    return texts;
}

} // namespace

class OperationsTest : public QObject {
    Q_OBJECT

private slots:
    void aCompleteImport()
    {
        Program program;
        const QString tenders = program.file(QStringLiteral("pregao.for"), tenderFile);
        const QString items = program.file(QStringLiteral("itens.for"), itemFile);
        // The tender file answers the first open dialog and the item file the second.
        program.desktop.openAnswers = {tenders, items};
        ExchangeContext context = program.context();
        QVERIFY(importMunicipalityFiles(context));

        QCOMPARE(program.desktop.messages,
                 QStringList({"Arquivo de Pregão Importado com Sucesso!", "Agora Importe o Arquivo de Proposta!",
                              "Arquivo de Proposta Importado com Sucesso!"}));
        QCOMPARE(program.shown, QStringList({tenders, items}));
        // The same dialog settings serve both dialogs, so the last chosen file stays in them.
        QCOMPARE(program.openDialog.fileName, items);
        QCOMPARE(column(program.tenders, "PREFEITURA"), QStringList({"PREFEITURA MUNICIPAL DE EXEMPLO"}));
        // The table walks item 1 before item 2, though the file lists item 2 first. The accented
        // description is read without its accent, and the line without a tender number is not
        // shown.
        QCOMPARE(column(program.items, "DESCRICAO"), QStringList({"CANETA ESFEROGRAFICA AZUL", "LAPIS PRETO"}));
        QCOMPARE(column(program.items, "PR_UNITA"), QStringList({"", ""}));
        // The import replaced the old 001/2014 rows and left no supplier row.
        QCOMPARE(program.suppliers.recordCount(), 0);
        // Each data file: its blank record plus the posted rows; the sweep's deletion waits.
        QCOMPARE(readDataFile(program.dataFile(Schemas::tender()), Schemas::tender()).size(), 2);
        QCOMPARE(readDataFile(program.dataFile(Schemas::proposalItem()), Schemas::proposalItem()).size(), 4);
        QCOMPARE(readDataFile(program.dataFile(Schemas::supplier()), Schemas::supplier()).size(), 1);
    }

    void anImportThatStopsEarlyChangesNothing_data()
    {
        QTest::addColumn<QList<QByteArray>>("files"); // a null entry cancels that dialog
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("messages");
        const QStringList tendersRead{"Arquivo de Pregão Importado com Sucesso!",
                                      "Agora Importe o Arquivo de Proposta!"};
        // A cancel at the first stage returns false silently. Once the tender file is read, a
        // later stop adds 'Nenhum dado foi alterado.'.
        QTest::newRow("first dialog cancelled") << QList<QByteArray>{QByteArray()} << QString() << QStringList();
        QTest::newRow("second dialog cancelled") << QList<QByteArray>{tenderFile, QByteArray()} << QString()
                                                 << tendersRead + QStringList{"Nenhum dado foi alterado."};
        QTest::newRow("bad date")
            << QList<QByteArray>{"1|10/03/2015|A|B|C\r\n2|31/02/2015|A|B|C\r\n"}
            << QStringLiteral("'31/02/2015' is not a valid date.\nArquivo %1, linha 2.\nUse o formato dd/mm/aaaa.")
            << QStringList();
        // A blank line after the last line end is a line of its own, read as an empty date.
        QTest::newRow("empty line at the end")
            << QList<QByteArray>{tenderFile + "\r\n"}
            << QStringLiteral("'' is not a valid date.\nArquivo %1, linha 2.\nUse o formato dd/mm/aaaa.")
            << QStringList();
        QTest::newRow("bad quantity")
            << QList<QByteArray>{tenderFile, "1|1|C|D||12.5|UN\r\n"}
            << QStringLiteral("'12.5' is not a valid floating point value.\nArquivo %1, linha 1.\n"
                              "Nenhum dado foi alterado.\nUse vírgula para os decimais, por exemplo 12,5.")
            << tendersRead;
        const QByteArray nulInLineTwo = QByteArrayLiteral("1|1|C|D||1|UN\r\n1|2|C|\0D||1|UN\r\n1|3|C|D||x|UN\r\n");
        QTest::newRow("NUL byte") << QList<QByteArray>{tenderFile, nulInLineTwo}
                                  << QStringLiteral("A linha contém um caractere nulo.\nArquivo %1, linha 2.\n"
                                                    "Nenhum dado foi alterado.")
                                  << tendersRead;
        // A path whose file is never written. The open error ends with the system's reason, so
        // only its start and end are compared.
        QTest::newRow("missing file") << QList<QByteArray>{tenderFile, "missing"}
                                      << QStringLiteral("Não foi possível abrir o arquivo %1: ") << tendersRead;
    }

    void anImportThatStopsEarlyChangesNothing()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QString, error);
        QFETCH(QStringList, messages);
        Program program;
        // Snapshot of the three data files before any answer is queued.
        const QByteArray before = program.dataFiles();
        QString lastPath;
        for (int i = 0; i < files.size(); ++i) {
            if (files[i].isNull()) {
                program.desktop.openAnswers.append(std::nullopt);
            } else if (files[i] == "missing") {
                lastPath = program.file(QStringLiteral("missing.for"));
                program.desktop.openAnswers.append(lastPath);
            } else {
                lastPath = program.file(QStringLiteral("file%1.for").arg(i), files[i]);
                program.desktop.openAnswers.append(lastPath);
            }
        }
        ExchangeContext context = program.context();
        if (error.isEmpty()) {
            QVERIFY(!importMunicipalityFiles(context));
        } else {
            const QString raised = errorBoxText(errorOf([&] { importMunicipalityFiles(context); }));
            // A trailing space marks an expected text that the system's reason completes.
            if (error.endsWith(u' '))
                QVERIFY2(raised.startsWith(error.arg(lastPath)) && raised.endsWith(u"\nNenhum dado foi alterado."),
                         qPrintable(raised));
            else
                QCOMPARE(raised, error.arg(lastPath));
        }
        QCOMPARE(program.desktop.messages, messages);
        // Neither the files nor the tables changed: the old tender, the old price 9,5 and the one
        // supplier are still there.
        QCOMPARE(program.dataFiles(), before);
        QCOMPARE(column(program.tenders, "NUM_PREGAO"), QStringList({"001/2014"}));
        QCOMPARE(column(program.items, "PR_UNITA"), QStringList({"9,5"}));
        QCOMPARE(program.suppliers.recordCount(), 1);
    }

    void aDataFileThatCouldNotBeReadStopsEveryOperation_data()
    {
        QTest::addColumn<int>("unreadable"); // in the order of opening at start-up
        QTest::addColumn<int>("operation");  // import, re-import, return files
        for (int file = 0; file < 3; ++file) {
            for (int operation = 0; operation < 3; ++operation)
                QTest::addRow("file %d, operation %d", file, operation) << file << operation;
        }
    }

    void aDataFileThatCouldNotBeReadStopsEveryOperation()
    {
        QFETCH(int, unreadable);
        QFETCH(int, operation);
        Program program;
        const QList<Table*> openingOrder{&program.suppliers, &program.tenders, &program.items};
        Table& bad = *openingOrder[unreadable];
        QFile truncated(bad.dataFile());
        QVERIFY(truncated.open(QIODevice::ReadWrite));
        // Cutting the file to half its size makes it unreadable at the next open.
        truncated.resize(truncated.size() / 2);
        truncated.close();
        // The bad table and every table opened after it stay closed.
        program.reopenAsAtStartUp();
        const QByteArray before = program.dataFiles();
        // Files and answers for every operation are queued, so any dialog shown before the refusal
        // would be recorded.
        program.desktop.openAnswers = {program.file(QStringLiteral("1.for"), tenderFile),
                                       program.file(QStringLiteral("2.for"), itemFile),
                                       program.file(QStringLiteral("3.for"), "")};
        program.desktop.saveAnswers = {program.file(QStringLiteral("r1.for")), program.file(QStringLiteral("r2.for")),
                                       program.file(QStringLiteral("r3.for"))};
        program.desktop.answers = {QStringLiteral("S")};
        ExchangeContext context = program.context();
        // Free functions held as std::function, picked by the data row.
        const std::function<bool(ExchangeContext&)> operations[] = {importMunicipalityFiles, reimportReturnFiles,
                                                                    writeReturnFiles};
        // Each operation refuses before any dialog or message, naming the unreadable data file and
        // the table's name.
        QCOMPARE(errorOf([&] { operations[operation](context); }),
                 QStringLiteral(
                     "O arquivo de dados %1 não pôde ser lido ao iniciar o programa, e a tabela %2 está fechada.\n"
                     "Restaure o arquivo de uma cópia de segurança ou substitua-o pelo arquivo vazio instalado "
                     "com o programa.")
                     .arg(bad.dataFile(), bad.objectName()));
        QCOMPARE(program.dataFiles(), before);
        QVERIFY(program.desktop.dialogsShown.isEmpty());
        QVERIFY(program.desktop.messages.isEmpty());
    }

    void aDataFileThatCannotBeWrittenUndoesTheWholeImport()
    {
        Program program;
        const QByteArray before = program.dataFiles();
        QByteArray manyItems;
        // 200 item lines make the items data file far larger than the other two.
        for (int i = 0; i < 200; ++i)
            manyItems += "045/2015|" + QByteArray::number(i) + "|000123|CANETA ESFEROGRAFICA AZUL||500|UN\r\n";
        program.desktop.openAnswers = {program.file(QStringLiteral("p.for"), tenderFile),
                                       program.file(QStringLiteral("i.for"), manyItems)};
        ExchangeContext context = program.context();
        QString error;
        {
            // The limit is held only inside this block, so the checks after it run without it.
            FileSizeLimit limit(8000);
            error = errorOf([&] { importMunicipalityFiles(context); });
        }
        // The failure names the items data file and still reports that nothing changed, which the
        // byte comparison then confirms.
        QVERIFY2(error.startsWith(QStringLiteral("Não foi possível gravar o arquivo de dados %1")
                                      .arg(program.dataFile(Schemas::proposalItem()))),
                 qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("\nNenhum dado foi alterado.")), qPrintable(error));
        QCOMPARE(program.dataFiles(), before);
        QCOMPARE(column(program.tenders, "NUM_PREGAO"), QStringList({"001/2014"}));
        QCOMPARE(column(program.items, "PR_UNITA"), QStringList({"9,5"}));
        QCOMPARE(program.suppliers.recordCount(), 1);
    }

    // The device holding the data fails as each data file in turn is replaced: the three files
    // stay as they were, and the message says so truthfully.
    void aFailingRenameDuringAnImportLeavesTheOldFiles_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("pregao.xml") << 0;
        QTest::newRow("itens.xml") << 1;
        QTest::newRow("Fornecedor.xml") << 2;
    }

    void aFailingRenameDuringAnImportLeavesTheOldFiles()
    {
        QFETCH(int, failing);
        Program program;
        const QByteArray before = program.dataFiles();
        program.desktop.openAnswers = {program.file(QStringLiteral("p.for"), tenderFile),
                                       program.file(QStringLiteral("i.for"), itemFile)};
        const RecordSchema* schemas[] = {&Schemas::tender(), &Schemas::proposalItem(), &Schemas::supplier()};
        // Blocks the replacement of one data file; where the file system cannot do that, the case
        // is skipped.
        const ImmutableFile block(program.dataFile(*schemas[failing]));
        if (!block.isSet())
            QSKIP("the file system here cannot make a file immutable");
        ExchangeContext context = program.context();
        const QString error = errorOf([&] { importMunicipalityFiles(context); });
        // Whichever file fails, the message lists all three as undone.
        QVERIFY2(error.endsWith(QStringLiteral("\nA última gravação foi interrompida e foi desfeita: pregao.xml, "
                                               "itens.xml, Fornecedor.xml.\nNenhum dado foi alterado.")),
                 qPrintable(error));
        QCOMPARE(program.dataFiles(), before);
        QCOMPARE(column(program.tenders, "NUM_PREGAO"), QStringList({"001/2014"}));
    }

    void returnFilesAndReimportGiveBackTheSameRows()
    {
        Program program;
        program.desktop.openAnswers = {program.file(QStringLiteral("p.for"), tenderFile),
                                       program.file(QStringLiteral("i.for"), itemFile)};
        ExchangeContext context = program.context();
        QVERIFY(importMunicipalityFiles(context));
        // Edits the first row, item 1, so item 2 keeps its empty prices.
        program.items.first();
        program.items.edit();
        program.items.setText(u"MARCA", QStringLiteral("MARCA ÉTICA"));
        program.items.setText(u"PR_UNITA", QStringLiteral("1,25"));
        program.items.setFloat(u"PR_TOTAL", 625);
        program.items.setText(u"STATUS", QStringLiteral("NÃO COTOU"));
        program.items.post();
        program.suppliers.insert();
        // The CPF keeps its empty mask and three supplier fields are left unset.
        for (const auto& [field, value] : {std::pair{"Num_pregao", "045/2015"},
                                           {"Pessoa", "J"},
                                           {"CPF", "   .   .   -  "},
                                           {"CNPJ", "12.345.678/0001-95"},
                                           {"RAZAO", "EMPRESA EXEMPLO LTDA"},
                                           {"Empresa", "NÃO"}})
            program.suppliers.setText(QString::fromLatin1(field), QString::fromUtf8(value));
        program.suppliers.post();

        // file() with no bytes only names the path; mkpath makes it a folder.
        const QString folder = program.file(QStringLiteral("device"));
        QDir().mkpath(folder);
        const QStringList names{folder + QStringLiteral("/1.for"), folder + QStringLiteral("/2.for"),
                                folder + QStringLiteral("/3.for")};
        for (const QString& name : names)
            program.desktop.saveAnswers.append(name);
        QVERIFY(writeReturnFiles(context));
        QCOMPARE(program.desktop.messages.last(), QStringLiteral("Pregão Transferido."));
        QStringList offered;
        // The first two dialogs were the import's open dialogs; the three after them are the save
        // dialogs.
        for (const FileDialogSettings& dialog : program.desktop.dialogsShown.mid(2))
            offered.append(dialog.fileName);
        QVERIFY(!program.desktop.dialogsShown.last().confirmOverwrite);
        // Each offered name is the file's number, '_Ret_', its kind, '_' and the name base of
        // tender 045/2015.
        QCOMPARE(offered, QStringList({"1_Ret_Pregao_045_2015PREFEITURA MUNICIPAL DE EXEMPLO",
                                       "2_Ret_Proposta_045_2015PREFEITURA MUNICIPAL DE EXEMPLO",
                                       "3_Ret_Fornecedor_045_2015PREFEITURA MUNICIPAL DE EXEMPLO"}));
        // The tender return file holds the very bytes that were imported.
        QCOMPARE(fileBytes(names[0]), tenderFile);
        // Item 2's unset prices are written as 0 and its status empty; accented letters are single
        // bytes.
        QCOMPARE(fileBytes(names[1]),
                 QByteArray("045/2015|1|000123|CANETA ESFEROGRAFICA AZUL|MARCA \xC9TICA|500|CX|1,25|625|"
                            "N\xC3O COTOU\r\n045/2015|2|000124|LAPIS PRETO||1000|UN|0|0|\r\n"));
        // Unset supplier fields are written empty, leaving four separators in a row before
        // Empresa.
        QCOMPARE(fileBytes(names[2]), QByteArray("045/2015|J|   .   .   -  |12.345.678/0001-95|EMPRESA EXEMPLO LTDA||||"
                                                 "N\xC3O\r\n"));

        program.desktop.messages.clear();
        // 'S' answers the one confirmation question.
        program.desktop.answers = {QStringLiteral("S")};
        program.desktop.openAnswers = {names[0], names[1], names[2]};
        // The reimport reads the three return files back, one per stage, in their numbered order.
        QVERIFY(reimportReturnFiles(context));
        QCOMPARE(program.desktop.questions, QStringList({"Tem Certeza que Vai Querer Alterar ?"}));
        QCOMPARE(
            program.desktop.messages,
            QStringList({"O Arquivo a Ser Importado aqui, são os que possuem o numero seguido de _ e a palavra Ret_.",
                         "Arquivo de Pregão Importado com Sucesso!", "Agora Importe o Arquivo de Proposta!",
                         "Arquivo de Proposta Importado com Sucesso!", "Agora Importe o Arquivo de Fornecedor!",
                         "Arquivo de Fornecedor Importado com Sucesso!"}));
        // Reimport strips the brand's accent but keeps the status's, and the unset total of item 2
        // reads back as 0.
        QCOMPARE(column(program.items, "MARCA"), QStringList({"MARCA ETICA", ""}));
        QCOMPARE(column(program.items, "STATUS"), QStringList({"NÃO COTOU", ""}));
        QCOMPARE(column(program.items, "PR_TOTAL"), QStringList({"625", "0"}));
        QCOMPARE(column(program.suppliers, "Empresa"), QStringList({"NÃO"}));
        // The CPF mask written out comes back as it was.
        QCOMPARE(column(program.suppliers, "CPF"), QStringList({"   .   .   -  "}));

        // Written again, the files are the same bytes but for the stripped accent.
        program.desktop.saveAnswers = {names[0], names[1], names[2]};
        QVERIFY(writeReturnFiles(context));
        QCOMPARE(fileBytes(names[1]),
                 QByteArray("045/2015|1|000123|CANETA ESFEROGRAFICA AZUL|MARCA ETICA|500|CX|1,25|625|"
                            "N\xC3O COTOU\r\n045/2015|2|000124|LAPIS PRETO||1000|UN|0|0|\r\n"));
    }

    void separatorsTypedOrImportedInsideValuesComeBackAsSlashes()
    {
        Program program;
        program.desktop.openAnswers = {
            program.file(QStringLiteral("p.for"), tenderFile),
            program.file(QStringLiteral("i.for"), "045/2015|1|000123|CANETA||500|UN|CX\r\n")};
        ExchangeContext context = program.context();
        QVERIFY(importMunicipalityFiles(context));
        QCOMPARE(column(program.items, "UNIDADE"), QStringList({"UN|CX"}));
        program.items.first();
        program.items.edit();
        program.items.setText(u"MARCA", QStringLiteral("A|B"));
        program.items.setText(u"PR_UNITA", QStringLiteral("1,25"));
        program.items.setText(u"PR_TOTAL", QStringLiteral("625"));
        program.items.post();
        program.suppliers.insert();
        program.suppliers.setText(u"Num_pregao", QStringLiteral("045/2015"));
        program.suppliers.setText(u"RAZAO", QStringLiteral("X|Y"));
        program.suppliers.setText(u"Empresa", QStringLiteral("SIM"));
        program.suppliers.post();
        const QStringList names{program.file(QStringLiteral("1.for")), program.file(QStringLiteral("2.for")),
                                program.file(QStringLiteral("3.for"))};
        program.desktop.saveAnswers = {names[0], names[1], names[2]};
        QVERIFY(writeReturnFiles(context));

        program.desktop.answers = {QStringLiteral("S")};
        program.desktop.openAnswers = {names[0], names[1], names[2]};
        QVERIFY(reimportReturnFiles(context));
        // Written out, every '|' inside a value became '/', so the reimport reads '/' whether the
        // '|' came from a file or was typed.
        QCOMPARE(column(program.items, "UNIDADE"), QStringList({"UN/CX"}));
        QCOMPARE(column(program.items, "MARCA"), QStringList({"A/B"}));
        QCOMPARE(column(program.items, "PR_UNITA"), QStringList({"1,25"}));
        QCOMPARE(column(program.items, "PR_TOTAL"), QStringList({"625"}));
        QCOMPARE(column(program.suppliers, "RAZAO"), QStringList({"X/Y"}));
        QCOMPARE(column(program.suppliers, "Empresa"), QStringList({"SIM"}));
    }

    void aReimportThatStopsEarlyChangesNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("filesGiven");
        QTest::addColumn<bool>("badSupplierStage");
        // N declines the confirmation, with all three files queued.
        QTest::newRow("answer N") << "N" << 3 << false;
        QTest::newRow("first dialog cancelled") << "S" << 0 << false;
        QTest::newRow("second dialog cancelled") << "S" << 1 << false;
        QTest::newRow("third dialog cancelled") << "S" << 2 << false;
        // The supplier file is chosen for the tender stage, so its second field 'J' is read as the
        // tender date and fails.
        QTest::newRow("supplier file read at the tender stage") << "S" << 3 << true;
    }

    void aReimportThatStopsEarlyChangesNothing()
    {
        QFETCH(QString, answer);
        QFETCH(int, filesGiven);
        QFETCH(bool, badSupplierStage);
        Program program;
        const QByteArray before = program.dataFiles();
        const QString supplierLine = program.file(QStringLiteral("3.for"), "045/2015|J||X|Y||||SIM\r\n");
        QList<std::optional<QString>> files{
            badSupplierStage ? supplierLine : program.file(QStringLiteral("1.for"), tenderFile),
            program.file(QStringLiteral("2.for"), "045/2015|1|C|D|M|1|UN|1|1|COTOU\r\n"), supplierLine};
        // Only the first filesGiven files are queued; the next dialog finds the queue empty and is
        // cancelled.
        program.desktop.openAnswers = files.mid(0, filesGiven);
        program.desktop.answers = {answer};
        ExchangeContext context = program.context();
        if (badSupplierStage)
            QCOMPARE(errorOf([&] { reimportReturnFiles(context); }),
                     QStringLiteral("'J' is not a valid date.\nArquivo %1, linha 1").arg(supplierLine));
        else
            QVERIFY(!reimportReturnFiles(context));
        QCOMPARE(program.dataFiles(), before);
        QCOMPARE(program.items.recordCount(), 1);
        QCOMPARE(program.suppliers.recordCount(), 1);
    }

    void returnFilesStopAtACancelOrAFailedWrite()
    {
        Program program;
        // An empty tender table makes the name base '_' and the first return file empty.
        program.tenders.close();
        program.tenders.createEmpty();
        ExchangeContext context = program.context();
        const QString folder = program.file(QStringLiteral("device"));
        QDir().mkpath(folder);
        const QString first = folder + QStringLiteral("/1.for");
        program.desktop.saveAnswers = {first, std::nullopt};
        QVERIFY(!writeReturnFiles(context));
        // '1_Ret_Pregao_' plus the base '_' of an empty number and municipality.
        QCOMPARE(program.desktop.dialogsShown.first().fileName, QStringLiteral("1_Ret_Pregao__"));
        // The first file was written, empty, before the second dialog was cancelled; nothing else
        // was created and no message was shown.
        QVERIFY(QFile::exists(first));
        QCOMPARE(fileBytes(first), QByteArray());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"1.for"}));
        QVERIFY(program.desktop.messages.isEmpty());

        // A folder that cannot take the file: nothing is left under the final name.
        const QString missing = folder + QStringLiteral("/removed/2.for");
        // The first name is reused, and the second lies in a folder that does not exist.
        program.desktop.saveAnswers = {first, missing};
        // The error names the path that could not be written.
        QVERIFY(errorOf([&] { writeReturnFiles(context); }).contains(missing));
        QVERIFY(!QFile::exists(missing));
        QVERIFY(program.desktop.messages.isEmpty());
    }
};

RUZODA_TEST(OperationsTest)
#include "OperationsTest.moc"
