// "Exportar Planilha" and "Importar Planilha": the dialogs, the preview and what reaches the
// data file, with real widgets.
#include "windows/sheet/PriceSheetCommands.h"
#include "../shared_widgets/WhenModal.h"
#include "FocusedKeys.h"
#include "MainWindowFixture.h"
#include "ScriptedDesktop.h"
#include "TableFixture.h"
#include "TableTexts.h"
#include "TestRegistry.h"
#include "quotes/QuoteBatch.h"
#include "windows/editor/ProposalEditor.h"
#include "windows/grid/PriceGrid.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>

namespace {

// One item row of tender 017/2024; all such rows share the description "ITEM", so the tests tell
// them apart by Nitem and code.
QVariantMap item(const char* number, const char* code, double quantity)
{
    return {{"NUM_PREGAO", "017/2024"}, {"Nitem", number}, {"CODITEM", code}, {"DESCRICAO", "ITEM"}, {"QTD", quantity}};
}

// Two items on their data file and the commands over them in a window of their own.
class CommandsFixture {
public:
    // The order is needed: the data file is written before it is opened, and the commands are
    // built over the opened table, the scripted desktop and the window, so items must be set
    // before commands is created.
    CommandsFixture()
    {
        files.writeDataFile(Schemas::proposalItem(), {item("1", "000731", 10), item("2", "000845", 4)});
        items = files.open(Schemas::proposalItem());
        commands = new PriceSheetCommands(*items, desktop, window);
        window.show();
    }
    // Puts a sheet into the fixture's temporary folder and returns its full path; a failed open or
    // a short write ends the run with qFatal, so no test goes on over a partial sheet.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The raw bytes of the items' data file, so tests can compare them before and after to show
    // nothing was written.
    QByteArray stored() const { return files.fileBytes(Schemas::proposalItem()); }
    // Chooses `path` in the open dialog and presses "Importar Planilha"; `preview` runs in the
    // preview when one opens.
    void import(const QString& path, const std::function<void(QDialog&)>& preview)
    {
        // The scripted desktop answers the next open dialog with path, and the preview handler is
        // armed before the click so that it is ready when the preview opens during it.
        desktop.openAnswers = {path};
        // An empty preview function arms nothing; aBadSheetIsRefusedNamingTheRow uses this for a
        // sheet that is refused before any preview.
        if (preview)
            whenModal(preview);
        QTest::mouseClick(commands->importButton(), Qt::LeftButton);
    }

    TableFixture files;
    std::unique_ptr<Table> items;
    ScriptedDesktop desktop;
    QWidget window;
    PriceSheetCommands* commands;

private:
    // Folder for the sheets the tests write and export; QTemporaryDir removes it with the fixture.
    QTemporaryDir m_dir;
};

// The preview's summary label text: the sheet's path followed by the three counts.
QString summaryOf(const QDialog& preview)
{
    return preview.findChild<QLabel*>(QStringLiteral("sheetSummary"))->text();
}

// Each planned change as the preview's table shows it: item, brand and price now and after.
QStringList plannedOf(const QDialog& preview)
{
    QAbstractItemModel* model = preview.findChild<QTableView*>(QStringLiteral("plannedChanges"))->model();
    // The tester checks the model's consistency while it is read and reports problems as QtTest
    // failures; rowTexts joins each row's cells with '|', so "1||FABER||1,5000" is item 1, brand
    // empty now and FABER after, price empty now and 1,5000 after.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    return rowTexts(*model);
}

// The skipped list's texts in order: one per unmatched sheet line, plus a closing line that counts
// the ones left out.
QStringList skippedOf(const QDialog& preview)
{
    QStringList rows;
    const auto* list = preview.findChild<QListWidget*>(QStringLiteral("skippedRows"));
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

} // namespace

class PriceSheetCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // After every test no modal window may remain, so a preview or dialog that a test failed to
    // close shows up as a failure instead of blocking the next test.
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void importShowsWhatChangesAndAppliesItWhenConfirmed()
    {
        CommandsFixture fixture;
        const QString path = fixture.write(QStringLiteral("p.csv"), "NUM_PREGAO;Nitem;MARCA;PR_UNITA\n"
                                                                    "017/2024;1;faber;1,5\n"
                                                                    "017/2024;7;X;1\n"
                                                                    "017/2024;2;;\n");
        bool shown = false;
        fixture.import(path, [&](QDialog& preview) {
            shown = true;
            QCOMPARE(summaryOf(preview),
                     QStringLiteral("Planilha: %1\n\nItens com marca ou preço a alterar: 1\n"
                                    "Itens que ficam como estão: 1\nLinhas sem item correspondente: 1")
                         .arg(path));
            QCOMPARE(skippedOf(preview), QStringList{"Linha 3: nenhum item do pregão 017/2024 com Nitem 7."});
            QCOMPARE(plannedOf(preview), QStringList{"1||FABER||1,5000"});
            // Alt+A confirms the preview, which applies the plan.
            press(preview, Qt::ALT | Qt::Key_A);
            QTRY_VERIFY(!preview.isVisible()); // an access key clicks a moment later
        });
        QVERIFY(shown);
        QCOMPARE(fixture.desktop.errors, QStringList());
        const QList<QVariantMap> rows = fixture.files.fileRows(Schemas::proposalItem());
        QCOMPARE(rows.at(0).value("MARCA").toString(), QStringLiteral("FABER"));
        // The total is derived on apply: quantity 10 × unit price 1,5 = 15; the brand is stored in
        // capitals and the status becomes COTOU.
        QCOMPARE(rows.at(0).value("PR_TOTAL").toDouble(), 15.0);
        QCOMPARE(rows.at(0).value("STATUS").toString(), QStringLiteral("COTOU"));
        // Item 2, whose sheet cells were empty, gets no PR_UNITA at all.
        QVERIFY(!rows.at(1).contains("PR_UNITA"));
    }

    // A sheet of many wrong rows lists the first ones and counts the rest.
    void manySkippedRowsAreCountedAndTheFirstListed()
    {
        CommandsFixture fixture;
        QByteArray sheet = "NUM_PREGAO;Nitem;PR_UNITA\n";
        // Every row names tender 999/2024, which no item has, so all listedSkippedLimit + 2 rows
        // are unmatched; the summary's 1002 means the limit is 1000 here.
        for (int row = 0; row < PricePlan::listedSkippedLimit + 2; ++row)
            sheet += "999/2024;1;2\n";
        const QString path = fixture.write(QStringLiteral("p.csv"), sheet);
        fixture.import(path, [&](QDialog& preview) {
            QVERIFY(summaryOf(preview).endsWith(QStringLiteral("Linhas sem item correspondente: 1002")));
            const QStringList skipped = skippedOf(preview);
            QCOMPARE(skipped.size(), PricePlan::listedSkippedLimit + 1);
            QCOMPARE(skipped.first(), QStringLiteral("Linha 2: nenhum item do pregão 999/2024 com Nitem 1."));
            QCOMPARE(skipped.last(), QStringLiteral("… e mais 2 linhas sem item correspondente."));
            press(preview, Qt::Key_Escape);
        });
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    void nothingChangesUnlessConfirmed()
    {
        CommandsFixture fixture;
        const QByteArray before = fixture.stored();
        const QString path = fixture.write(QStringLiteral("p.csv"), "NUM_PREGAO;Nitem;PR_UNITA\n017/2024;1;2\n");
        fixture.import(path, [](QDialog& preview) { press(preview, Qt::Key_Escape); });
        QCOMPARE(fixture.stored(), before);
        // With no answers the scripted open dialog returns no file, as when the user cancels it;
        // the import must then do nothing and show no error.
        fixture.desktop.openAnswers = {};
        QTest::mouseClick(fixture.commands->importButton(), Qt::LeftButton); // the open dialog cancelled
        QCOMPARE(fixture.stored(), before);
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    void aBadSheetIsRefusedNamingTheRow()
    {
        CommandsFixture fixture;
        const QByteArray before = fixture.stored();
        const QString path =
            fixture.write(QStringLiteral("p.csv"), "NUM_PREGAO;Nitem;PR_UNITA\n017/2024;1;2\n017/2024;2;2,5x\n");
        fixture.import(path, {});
        QCOMPARE(fixture.desktop.errors, QStringList{"Linha 3, coluna PR_UNITA: '2,5x' não é um preço."});
        QCOMPARE(fixture.stored(), before);
    }

    // The save dialog offers a name after the tender; the extension is added when not typed. Where
    // the sheet went is said, with the folder offered; the import lists both kinds of sheet first.
    void exportThenImportTheSameSheet()
    {
        CommandsFixture fixture;
        // The answer has no extension; the export appends ".xlsx", as filesWritten and the message
        // show.
        fixture.desktop.saveAnswers = {fixture.path(QStringLiteral("precos"))};
        QTest::mouseClick(fixture.commands->exportButton(), Qt::LeftButton);
        QVERIFY(fixture.desktop.errors.isEmpty());
        QCOMPARE(fixture.desktop.messages,
                 QStringList{QStringLiteral("Planilha gravada em:\n") + fixture.path(QStringLiteral("precos.xlsx"))});
        QCOMPARE(fixture.desktop.filesWritten, QStringList{fixture.path(QStringLiteral("precos.xlsx"))});
        const FileDialogSettings& save = fixture.desktop.dialogsShown.last();
        // The offered name comes from the items' tender 017/2024, with the slash turned into an
        // underscore.
        QCOMPARE(save.fileName, QStringLiteral("Cotacao_017_2024"));
        QCOMPARE(save.filter, QStringLiteral("Planilha|*.xlsx"));
        QVERIFY(save.confirmOverwrite);
        // Reimporting the sheet just exported plans nothing: both items stay, the apply button is
        // disabled and Return only closes the preview.
        fixture.import(fixture.path(QStringLiteral("precos.xlsx")), [](QDialog& preview) {
            QVERIFY(summaryOf(preview).endsWith(QStringLiteral("a alterar: 0\nItens que ficam como estão: 2\n"
                                                               "Linhas sem item correspondente: 0")));
            QVERIFY(!preview.findChild<QPushButton*>(QStringLiteral("applyButton"))->isEnabled());
            press(preview, Qt::Key_Return);
        });
        QCOMPARE(fixture.desktop.dialogsShown.last().filter,
                 QStringLiteral("Planilha ou texto separado|*.xlsx;*.csv|Planilha|*.xlsx|Texto separado|*.csv"));
        // The last dialog is now the import's open dialog, which offers the file just exported.
        QCOMPARE(fixture.desktop.dialogsShown.last().fileName, fixture.path(QStringLiteral("precos.xlsx")));
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    // A changed price is listed with its value now; the next export offers the name of the tender
    // then shown, in the folder of the last one.
    void aSecondTenderIsOfferedItsOwnName()
    {
        CommandsFixture fixture;
        // Gives the first item brand FABER and price 2,5 before the export, so the preview shows
        // those as the values now; the sheet's empty brand leaves FABER in place after.
        QuoteBatch::apply(*fixture.items, {{0, QStringLiteral("FABER"), 2.5}});
        fixture.desktop.saveAnswers = {fixture.path(QStringLiteral("Cotacao_017_2024.xlsx"))};
        QTest::mouseClick(fixture.commands->exportButton(), Qt::LeftButton);
        const QString path = fixture.write(QStringLiteral("p.csv"), "NUM_PREGAO;Nitem;MARCA;PR_UNITA\n"
                                                                    "017/2024;1;;3,25\n");
        fixture.import(path, [&](QDialog& preview) {
            QCOMPARE(plannedOf(preview), QStringList{"1|FABER|FABER|2,5000|3,2500"});
            press(preview, Qt::Key_Escape);
        });
        fixture.items->first();
        fixture.items->edit();
        // Changing the first item's tender to 052/2026 changes the name the next export offers.
        fixture.items->setText(u"NUM_PREGAO", QStringLiteral("052/2026"));
        fixture.items->post();
        // With no answer the save dialog is cancelled; the offer it was shown, a name in the
        // previous export's folder, is still recorded.
        fixture.desktop.saveAnswers = {};
        QTest::mouseClick(fixture.commands->exportButton(), Qt::LeftButton);
        QCOMPARE(fixture.desktop.dialogsShown.last().fileName, fixture.path(QStringLiteral("Cotacao_052_2026")));
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    // In the price grid the two commands stand before "Fechar", with access keys of their own.
    void theCommandsInThePriceGrid()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "017/2024"}}}, {item("1", "000731", 10), item("2", "000845", 4)});
        ProgramWindows& windows = fixture.create();
        fixture.start();
        QTemporaryDir folder;
        fixture.desktop.saveAnswers = {folder.filePath(QStringLiteral("grade.xlsx"))};
        whileShown(windows.editor(), [&] {
            whileShown(windows.priceGrid(), [&] {
                QStringList accessKeys;
                // Buttons without an access key yield an empty string, so the uniqueness check
                // below also means at most one button in the grid can lack one.
                for (const QAbstractButton* button : windows.priceGrid().findChildren<QAbstractButton*>())
                    accessKeys.append(QKeySequence::mnemonic(button->text()).toString());
                QCOMPARE(accessKeys.filter(QStringLiteral("Alt+E")).size(), 1);
                QCOMPARE(accessKeys.filter(QStringLiteral("Alt+I")).size(), 1);
                QCOMPARE(QSet<QString>(accessKeys.cbegin(), accessKeys.cend()).size(), accessKeys.size());
                // Through the window, as the keyboard sends it, so that the access key is looked up.
                QTest::keyClick(windows.priceGrid().windowHandle(), Qt::Key_E, Qt::AltModifier);
                // QTRY, because the access key clicks a moment later; Alt+E exported into
                // grade.xlsx.
                QTRY_VERIFY(QFile::exists(folder.filePath(QStringLiteral("grade.xlsx"))));
                QTest::keyClick(windows.priceGrid().windowHandle(), Qt::Key_Escape);
            });
            QTest::keyClick(windows.editor().windowHandle(), Qt::Key_Escape);
        });
        // Exactly one file dialog was shown in the whole run: the save dialog opened by Alt+E.
        QCOMPARE(fixture.desktop.dialogsShown.size(), 1);
        QVERIFY(fixture.desktop.errors.isEmpty());
    }
};

RUZODA_TEST(PriceSheetCommandsTest)
#include "PriceSheetCommandsTest.moc"
