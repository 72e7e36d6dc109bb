// The catalogue's suggestions where a supplier quotes: the price grid's column, Ctrl+Enter and
// "Aplicar Sugestões" with its preview, and the proposal editor's status strip and Ctrl+Enter.
#include "DataFiles.h"
#include "FocusedKeys.h"
#include "MainWindowFixture.h"
#include "TableTexts.h"
#include "TestRegistry.h"
#include "WhenModal.h"
#include "book/ItemSuggestions.h"
#include "catalogue/PriceCatalogue.h"
#include "windows/controls/TableModel.h"
#include "windows/editor/ProposalEditor.h"
#include "windows/grid/PriceGrid.h"
#include "windows/grid/PriceGridView.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

const QString cnpj = QStringLiteral("46.068.425/0001-33");

QVariantMap item(int number, const QString& description, const QString& unit, const QVariantMap& answer = {})
{
    QVariantMap values{{"NUM_PREGAO", "7/2026"},
                       {"Nitem", QString::number(number)},
                       {"DESCRICAO", description},
                       {"UNIDADE", unit},
                       {"QTD", 10.0}};
    values.insert(answer);
    return values;
}

CatalogueLine quoted(const QString& tender, const QString& item, const QString& description, const QString& unit,
                     const QString& brand, double price)
{
    return {cnpj,
            tender,
            item,
            QStringLiteral("PREFEITURA MUNICIPAL DE CAMPINAS"),
            QDate(2025, 3, 10),
            QString(),
            description,
            unit,
            5.0,
            brand,
            price};
}

// A tender of five items over a catalogue holding an earlier tender of the same municipality:
// the pen and the paper were quoted there (the paper by the box), the stapler never was; item 4
// is answered already and item 5 was set to "NÃO COTOU". This tender's own line of the stapler
// is in the catalogue too, and is never suggested for it.
class SuggestionsFixture : public MainWindowFixture {
public:
    SuggestionsFixture()
        : MainWindowFixture({{{"NUM_PREGAO", "7/2026"}, {"CNPJ_PREF", cnpj}, {"DATA", QDate(2026, 12, 1)}}},
                            {item(1, "CANETA ESFEROGRÁFICA AZUL PONTA MÉDIA", "UN"),
                             item(2, "PAPEL SULFITE A4 75G", "UN"), item(3, "GRAMPEADOR DE MESA 26/6", "UN"),
                             item(4, "CANETA ESFEROGRAFICA AZUL", "UN",
                                  {{"MARCA", "PILOT"}, {"PR_UNITA", 2.0}, {"PR_TOTAL", 20.0}, {"STATUS", "COTOU"}}),
                             item(5, "CANETA ESFEROGRAFICA AZUL FINA", "UN", {{"STATUS", "NÃO COTOU"}})}),
          windows(recordedThen())
    {
        start();
    }

    ProposalEditor& editor() const { return windows.editor(); }
    PriceGrid& grid() const { return windows.priceGrid(); }
    PriceGridView& view() const { return grid().grid(); }
    QString state() const { return grid().findChild<QLabel*>(QStringLiteral("suggestionState"))->text(); }
    QString strip() const { return editor().findChild<QLabel*>(QStringLiteral("Panel2"))->toolTip(); }
    // The "Sugestão" column, item by item.
    QStringList column() const
    {
        const TableModel& model = view().gridModel();
        const int last = model.columnCount() - 1;
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, last).data().toString());
        return texts;
    }
    // A field of every item, as the data file holds it.
    QStringList saved(const char* name) const
    {
        QStringList values;
        for (const QVariantMap& row : readDataFile(dataFile(Schemas::proposalItem()), Schemas::proposalItem()))
            values.append(row.value(QString::fromLatin1(name)).toString());
        return values;
    }
    // Runs `steps` in the grid, opened over the editor, once its suggestions have been found.
    void inGrid(const std::function<void()>& steps)
    {
        whileShown(editor(), [&] {
            whileShown(grid(), [&] {
                QTRY_COMPARE(state(), QStringLiteral("Sugestões do catálogo: 4 de 5 itens"));
                steps();
            });
        });
    }

    ProgramWindows& windows;

private:
    ProgramWindows& recordedThen()
    {
        PriceCatalogue(QFileInfo(dataFile(Schemas::tender())).dir().filePath(PriceCatalogue::fileName))
            .record({quoted("3/2025", "1", "CANETA ESFEROGRAFICA AZUL", "UN", "BIC", 1.25),
                     quoted("3/2025", "2", "PAPEL SULFITE A4", "CX", "CHAMEX", 24.9),
                     quoted("7/2026", "3", "GRAMPEADOR DE MESA 26/6", "UN", "OWN", 30)});
        return create();
    }
};

// Each planned change as the preview's table shows it: item, brand and price now and after.
QStringList plannedOf(const QDialog& preview)
{
    return rowTexts(*preview.findChild<QTableView*>(QStringLiteral("plannedChanges"))->model());
}

} // namespace

class GridSuggestionsTest : public QObject {
    Q_OBJECT

private slots:
    // Found in the background: from an earlier tender only, the unit shown when it differs, none
    // for a product never quoted. Ctrl+Enter takes one; Ctrl+Z takes it back.
    void theColumnAndCtrlEnter()
    {
        SuggestionsFixture fixture;
        fixture.inGrid([&] {
            QCOMPARE(fixture.view().gridModel().headerData(9, Qt::Horizontal).toString(), QStringLiteral("Sugestão"));
            const QString pen = QStringLiteral("BIC · R$ 1,25 · Pregão 3/2025 · 10/03/2025");
            QCOMPARE(fixture.column(),
                     QStringList({pen, QStringLiteral("CHAMEX · R$ 24,90 · unidade CX · Pregão 3/2025 · 10/03/2025"),
                                  QString(), pen, pen}));
            fixture.view().setCurrentIndex(fixture.view().cell(2, u"MARCA"));
            press(Qt::Key_Return, Qt::ControlModifier); // no suggestion: nothing changes
            fixture.view().setCurrentIndex(fixture.view().cell(0, u"MARCA"));
            press(Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(fixture.saved("MARCA").first(), QStringLiteral("BIC"));
            QCOMPARE(fixture.saved("PR_UNITA").first(), QStringLiteral("1.25"));
            QCOMPARE(fixture.saved("STATUS").first(), QStringLiteral("COTOU"));
            QCOMPARE(fixture.view().currentIndex(), fixture.view().cell(0, u"MARCA"));
            press(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(fixture.saved("MARCA").first(), QString());
            QCOMPARE(fixture.saved("STATUS").first(), QString());
        });
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    // Only items with no price and no status are given theirs; the preview's adjustment rounds
    // to centavos, refuses what is no percentage, and one Ctrl+Z takes the whole back.
    void applyingEverySuggestion()
    {
        SuggestionsFixture fixture;
        fixture.inGrid([&] {
            bool shown = false;
            whenModal([&](QDialog& preview) {
                shown = true;
                QCOMPARE(preview.findChild<QLabel*>(QStringLiteral("suggestionSummary"))->text(),
                         QStringLiteral("Itens sem preço que recebem a sugestão do catálogo: 2\n"
                                        "Itens que ficam como estão: 3"));
                QCOMPARE(plannedOf(preview), QStringList({"1||BIC||1,2500", "2||CHAMEX||24,9000"}));
                auto* adjustment = preview.findChild<QLineEdit*>(QStringLiteral("priceAdjustment"));
                auto* apply = preview.findChild<QPushButton*>(QStringLiteral("applyButton"));
                press(preview, Qt::ALT | Qt::Key_J);
                QCOMPARE(QApplication::focusWidget(), adjustment);
                type(QStringLiteral("-99,9"));
                QVERIFY(!apply->isEnabled());
                QCOMPARE(preview.findChild<QLabel*>(QStringLiteral("adjustmentError"))->text(),
                         QStringLiteral("Com este ajuste, algum preço ficaria abaixo de R$ 0,01."));
                retype(QStringLiteral("4.5"));
                QVERIFY(!apply->isEnabled());
                QCOMPARE(preview.findChild<QLabel*>(QStringLiteral("adjustmentError"))->text(),
                         QStringLiteral("Ajuste inválido. Use vírgula para os decimais, por exemplo 12,5."));
                retype(QStringLiteral("+10 %"));
                QVERIFY(apply->isEnabled());
                QCOMPARE(plannedOf(preview), QStringList({"1||BIC||1,3800", "2||CHAMEX||27,3900"}));
                click(apply);
            });
            click(fixture.grid().findChild<QPushButton*>(QStringLiteral("applySuggestionsButton")));
            QVERIFY(shown);
            QCOMPARE(fixture.saved("MARCA"), QStringList({"BIC", "CHAMEX", "", "PILOT", ""}));
            QCOMPARE(fixture.saved("PR_UNITA"), QStringList({"1.38", "27.39", "", "2", ""}));
            QCOMPARE(fixture.saved("STATUS"), QStringList({"COTOU", "COTOU", "", "COTOU", "NÃO COTOU"}));
            QCOMPARE(fixture.grid().focusWidget(), &fixture.view());
            fixture.grid().activateWindow();
            QTRY_COMPARE(QApplication::focusWidget(), &fixture.view());
            press(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(fixture.saved("MARCA"), QStringList({"", "", "", "PILOT", ""}));
        });
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    // The editor's status strip names the shown item's suggestion after the summary; Ctrl+Enter
    // puts the item in editing with the brand, price and total, the focus on "OK".
    void theEditor()
    {
        SuggestionsFixture fixture;
        whileShown(fixture.editor(), [&] {
            QVERIFY(fixture.strip().startsWith(QStringLiteral("Cotados: 1")));
            QVERIFY(fixture.strip().endsWith(QStringLiteral("Sugestão: BIC · R$ 1,25 · Pregão 3/2025 · 10/03/2025\n"
                                                            "Ctrl+Enter aplica a sugestão ao item.")));
            press(Qt::Key_Return, Qt::ControlModifier);
            Table& items = fixture.book().items();
            QVERIFY(items.isEditing());
            QCOMPARE(items.displayText(u"MARCA"), QStringLiteral("BIC"));
            QCOMPARE(items.displayText(u"PR_TOTAL").trimmed(), QStringLiteral("12,5000"));
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("OkBtn"));
            press(Qt::Key_Return);
            QCOMPARE(fixture.saved("PR_TOTAL").first(), QStringLiteral("12.5"));
            fixture.book().items().moveTo(2);
            QVERIFY(!fixture.strip().contains(QStringLiteral("Sugestão")));
        });
        QVERIFY(fixture.desktop.errors.isEmpty());
    }
};

RUZODA_TEST(GridSuggestionsTest)
#include "GridSuggestionsTest.moc"
