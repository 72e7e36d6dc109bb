/*
 * Drives the price grid, opened over the proposal editor, with real keys, clipboard pastes and
 * undo, then checks what reached the proposal's item file. GridFixture starts the main window over
 * one tender's items and nests the grid inside the editor through whileShown. Each test runs its
 * keys inside inGrid's steps, then compares the grid's and the editor's summary labels and the
 * rows read back from the data file. Every test function first sets Brazilian Portuguese number
 * formats, which texts such as "1.234,5" and "R$ 70,00" depend on.
 */
#include "windows/grid/PriceGrid.h"
#include "DataFiles.h"
#include "FocusedKeys.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"
#include "shared/Desktop.h"
#include "shared/Formats.h"
#include "windows/controls/TableModel.h"
#include "windows/editor/ProposalEditor.h"
#include "windows/grid/PriceGridView.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds one item of tender 7/2026 with its item number and quantity. Fields in `quote` are
// inserted over the base map, so a same-named key in `quote` replaces the base value.
QVariantMap item(int number, double quantity, const QVariantMap& quote = {})
{
    QVariantMap values{{"Nitem", QString::number(number)},
                       {"NUM_PREGAO", "7/2026"},
                       {"CODITEM", QStringLiteral("C%1").arg(number)},
                       {"DESCRICAO", "CANETA"},
                       {"UNIDADE", "CX"},
                       {"QTD", quantity}};
    values.insert(quote);
    return values;
}

// Four items; the last one already quoted.
QList<QVariantMap> fourItems()
{
    // The quoted fourth item sets the starting summary: 10 × 7,00 gives the R$ 70,00 total, with 1
    // item quoted and 3 not.
    return {item(1, 3), item(2, 2), item(3, 1),
            item(4, 10, {{"MARCA", "BIC"}, {"PR_UNITA", 7.0}, {"PR_TOTAL", 70.0}, {"STATUS", "COTOU"}})};
}

// The program over a tender's items, the proposal editor shown, and the price grid over it.
class GridFixture : public MainWindowFixture {
public:
    // The base fixture gets the tender's header and the items. `windows` is bound to what create()
    // returns before start() runs, so the editor and grid exist once the fixture is built.
    explicit GridFixture(const QList<QVariantMap>& items = fourItems())
        : MainWindowFixture({{{"NUM_PREGAO", "7/2026"}}}, items), windows(create())
    {
        start();
    }

    ProposalEditor& editor() const { return windows.editor(); }
    PriceGrid& grid() const { return windows.priceGrid(); }
    PriceGridView& view() const { return grid().grid(); }
    // Runs `steps` in the grid, opened over the editor; true when the steps closed the grid.
    bool inGrid(const std::function<void()>& steps)
    {
        // Reports the result of the inner whileShown, so a test can assert that its own keys
        // closed the grid.
        bool closed = false;
        ::whileShown(editor(), [&] {
            closed = ::whileShown(grid(), [&] {
                // Waits until the grid is the active window, so the keys sent by the steps reach
                // it and not the editor.
                QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &grid(); }));
                steps();
            });
            // As the editor's button does once the grid has closed.
            editor().activateWindow();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &editor(); }));
            // Escape closes the editor, which ends the outer whileShown.
            press(Qt::Key_Escape);
        });
        return closed;
    }
    QString summary() const { return grid().findChild<QLabel*>("summary")->text(); }
    // The editor shows its own summary in "Panel2". Tests compare it with the grid's to check that
    // both stay in step.
    QString editorSummary() const { return editor().findChild<QLabel*>("Panel2")->text(); }
    QList<QVariantMap> fileRows() const
    {
        // Reads back through the item schema, so tests see what was saved, not what the grid's
        // model holds.
        return readDataFile(dataFile(Schemas::proposalItem()), Schemas::proposalItem());
    }
    // Whole-file bytes let a test prove that nothing at all was written.
    QByteArray fileBytes() const { return ::fileBytes(dataFile(Schemas::proposalItem())); }
    // Sets the current cell directly, without clicking, so no edit is opened.
    void goTo(int row, QStringView field) { view().setCurrentIndex(view().cell(row, field)); }

    ProgramWindows& windows;
};

QStringList column(const QList<QVariantMap>& rows, const char* field)
{
    QStringList values;
    for (const QVariantMap& row : rows)
        values.append(row.contains(field) ? row.value(field).toString() : QStringLiteral("-"));
    return values;
}

// Each key to whatever has the focus when it comes: the first key typed on a cell opens the
// cell's own edit, which takes the others.
void typeIntoCell(const QString& text)
{
    // Keys are sent one at a time, so after the first one opens the cell's editor, the rest go
    // into that editor.
    for (QChar key : text)
        type(QString(key));
}

void copy(const QString& text)
{
    // Puts the text on the system clipboard. The tests then paste it with Ctrl+V.
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

class PriceGridTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and before every data row, so each one starts with the same
    // formats.
    void init() { Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    // Prices typed down the column, each followed by Enter; a brand typed in small letters. Every
    // item is saved as it is left, with its total and status, and the summaries follow.
    void typingDownAColumn()
    {
        GridFixture fixture;
        // The tester checks that the model's signals and indexes stay consistent during the edits,
        // and reports any failure as a QtTest failure.
        const QAbstractItemModelTester tester(&fixture.view().gridModel(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(fixture.inGrid([&] {
            QCOMPARE(fixture.view().currentIndex(), fixture.view().cell(0, u"PR_UNITA"));
            QCOMPARE(fixture.summary(), QStringLiteral("Cotados: 1 · Não cotados: 3 · Total: R$ 70,00"));
            // Enter moves down one row. After the fourth price the current cell stays on the last
            // row, row 3.
            for (const char* price : {"12,5", "1.234,5", "0", "8"}) {
                typeIntoCell(QString::fromUtf8(price));
                press(Qt::Key_Return);
            }
            QCOMPARE(fixture.view().currentIndex(), fixture.view().cell(3, u"PR_UNITA"));
            fixture.goTo(1, u"MARCA");
            typeIntoCell(QStringLiteral("faber"));
            // Tab moves from Marca to Preço Unitário on the same row.
            press(Qt::Key_Tab);
            QCOMPARE(fixture.view().currentIndex(), fixture.view().cell(1, u"PR_UNITA"));
            // Column 7 is Preço Total, shown to four decimals: 3 × 12,5 = 37,5000.
            QCOMPARE(fixture.view().gridModel().index(0, 7).data().toString(), QStringLiteral("37,5000"));
            // The totals are 37,5 + 2.469 + 0 + 80 = 2.586,50. Item 3 was priced at 0, so it
            // counts as not quoted, leaving 3 quoted.
            QCOMPARE(fixture.summary(), QStringLiteral("Cotados: 3 · Não cotados: 1 · Total: R$ 2.586,50"));
            QCOMPARE(fixture.editorSummary(), fixture.summary());
            press(Qt::Key_Escape);
        }));
        const QList<QVariantMap> rows = fixture.fileRows();
        QCOMPARE(column(rows, "PR_UNITA"), QStringList({"12.5", "1234.5", "0", "8"}));
        QCOMPARE(column(rows, "PR_TOTAL"), QStringList({"37.5", "2469", "0", "80"}));
        QCOMPARE(column(rows, "STATUS"), QStringList({"COTOU", "COTOU", "NÃO COTOU", "COTOU"}));
        // The brand typed as "faber" is saved in capitals, and items whose brand was never touched
        // stay absent.
        QCOMPARE(column(rows, "MARCA"), QStringList({"-", "FABER", "-", "BIC"}));
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    void aRefusedPriceKeepsTheCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("letters") << "12,5x" << errorBoxText(Formats::invalidFloatText(QStringLiteral("12,5x")));
        QTest::newRow("a separator out of place")
            << "1.23,4" << errorBoxText(Formats::invalidFloatText(QStringLiteral("1.23,4")));
        // Row 0 is item 1 with quantity 3, and 3 × 1E308 exceeds the largest double. The price
        // itself parses, but the total cannot be held, so a second line explains why.
        QTest::newRow("a total too large to hold")
            << "1E308"
            << errorBoxText(withFollowingLine(Formats::invalidFloatText(QStringLiteral("1E308")),
                                              QStringLiteral("O Preço Total (Quantidade × Preço Unitário) seria "
                                                             "grande demais para ser guardado.")));
    }

    // The error box names the text; the cell keeps it and the focus; nothing is written. Escape
    // then drops the typing, and a second Escape closes the window.
    void aRefusedPriceKeepsTheCell()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        // Only two items are created, so the refused price is typed into item 1's empty cell.
        GridFixture fixture({item(1, 3), item(2, 1e2)});
        const QByteArray before = fixture.fileBytes();
        QVERIFY(fixture.inGrid([&] {
            typeIntoCell(typed);
            press(Qt::Key_Return);
            QCOMPARE(fixture.desktop.errors, QStringList({error}));
            auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(cell);
            QCOMPARE(cell->text(), typed);
            QCOMPARE(fixture.view().currentIndex().row(), 0);
            // The item table is back in Browse state, so the refusal left no half-finished edit on
            // the record.
            QCOMPARE(fixture.windows.book().items().state(), TableState::Browse);
            press(Qt::Key_Escape);
            QVERIFY(fixture.grid().isVisible());
            QCOMPARE(QApplication::focusWidget(), &fixture.view());
            // The first Escape drops the typed text and leaves the cell empty again. The grid
            // keeps the focus and stays open.
            QCOMPARE(fixture.view().currentIndex().data().toString(), QString());
            press(Qt::Key_Escape);
        }));
        QCOMPARE(fixture.fileBytes(), before);
    }

    // An access key writes the cell being typed into before its button runs, so the sheet
    // exported holds what the user sees; a refused text keeps the button from running.
    void anAccessKeyWritesTheOpenCellFirst()
    {
        GridFixture fixture;
        QTemporaryDir folder;
        fixture.desktop.saveAnswers = {folder.filePath(QStringLiteral("cotacao.xlsx"))};
        QVERIFY(fixture.inGrid([&] {
            // The trailing "x" makes the open cell's text a refused price, so Alt+E must show the
            // error and open no save dialog.
            typeIntoCell(QStringLiteral("2,5x"));
            press(Qt::Key_E, Qt::AltModifier);
            QCOMPARE(fixture.desktop.errors.size(), 1);
            QVERIFY(fixture.desktop.dialogsShown.isEmpty());
            // Backspace removes the "x" and leaves "2,5" in the cell, which is still open. The
            // next Alt+E then writes 2.5 to item 1 before the export runs.
            press(Qt::Key_Backspace);
            press(Qt::Key_E, Qt::AltModifier);
            QTRY_COMPARE(fixture.desktop.dialogsShown.size(), 1); // an access key clicks a moment later
            press(Qt::Key_Escape);
        }));
        QCOMPARE(column(fixture.fileRows(), "PR_UNITA"), QStringList({"2.5", "-", "-", "7"}));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("cotacao.xlsx"))));
    }

    void aPaste_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QStringList>("brands");
        QTest::addColumn<QString>("summary");
        const QString untouched = QStringLiteral("Cotados: 1 · Não cotados: 3");
        // Pasted from item 1: 3 × 1.234,56 + 2 × 12,50 + 1 × 1234.56 = 3.703,68 + 25 + 1.234,56,
        // plus item 4's untouched 70, gives 5.033,24. The empty line leaves item 4's price 7
        // alone.
        QTest::newRow("Brazilian and plain numbers, an empty cell")
            << "1.234,56\r\nR$ 12,50\r\n1234.56\r\n\r\n"
            << 0 << "PR_UNITA" << QStringList({"1234.56", "12.5", "1234.56", "7"})
            << QStringList({"-", "-", "-", "BIC"}) << "Cotados: 4 · Não cotados: 0 · Total: R$ 5.033,24";
        // Item 2 gets 0 and item 3 gets 3,25 × 1, so the total is 73,25 with item 4's 70. Text
        // after each tab is dropped, and the zero price counts as not quoted.
        QTest::newRow("from the second item, LF, other columns ignored")
            << "0\tX\n3,25\tY" << 1 << "PR_UNITA" << QStringList({"-", "0", "3.25", "7"})
            << QStringList({"-", "-", "-", "BIC"}) << "Cotados: 2 · Não cotados: 2 · Total: R$ 73,25";
        // From Marca on item 2: ACME with price 2 × 2 = 4. The "\t" line changes nothing on item
        // 3. "zeta" alone renames item 4's brand and keeps its 7. Total 74,00.
        QTest::newRow("brands and prices side by side")
            << "acme\t2\n\t\nzeta\n"
            << 1 << "MARCA" << QStringList({"-", "2", "-", "7"}) << QStringList({"-", "ACME", "-", "ZETA"})
            << "Cotados: 2 · Não cotados: 2 · Total: R$ 74,00";
        QTest::newRow("nothing copied") << "" << 0 << "PR_UNITA" << QStringList({"-", "-", "-", "7"})
                                        << QStringList({"-", "-", "-", "BIC"}) << untouched + " · Total: R$ 70,00";
    }

    // Pasted with Ctrl+V from the selected cell down; one save for the whole paste. An item whose
    // brand alone is pasted gets its status from its (absent) prices.
    void aPaste()
    {
        QFETCH(QString, copied);
        QFETCH(int, row);
        QFETCH(QString, field);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, brands);
        QFETCH(QString, summary);
        GridFixture fixture;
        const QAbstractItemModelTester tester(&fixture.view().gridModel(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The clipboard is filled before the grid opens, so the Ctrl+V inside the steps finds it.
        copy(copied);
        QVERIFY(fixture.inGrid([&] {
            fixture.goTo(row, field);
            press(Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(fixture.summary(), summary);
            QCOMPARE(fixture.editorSummary(), summary);
            // After the paste the current cell stays where the paste began.
            QCOMPARE(fixture.view().currentIndex(), fixture.view().cell(row, field));
            press(Qt::Key_Escape);
        }));
        QVERIFY(fixture.desktop.errors.isEmpty());
        const QList<QVariantMap> rows = fixture.fileRows();
        QCOMPARE(column(rows, "PR_UNITA"), prices);
        QCOMPARE(column(rows, "MARCA"), brands);
    }

    void aPasteRefusedWhole_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("error");
        // The third line stands for item 4, since pasting starts at item 2. The earlier valid
        // lines are not applied either.
        QTest::newRow("not a price") << "1,5\n2\n12,5x\n"
                                     << "PR_UNITA"
                                     << "Linha 3 (item 4, código C4): '12,5x' não é um preço.";
        // With only a thousands-style dot, "1.234" could be read two ways, so it is refused
        // instead of guessed.
        QTest::newRow("ambiguous") << "1.234\n"
                                   << "PR_UNITA"
                                   << "Linha 1 (item 2, código C2): '1.234' pode ser lido como 1234 ou como 1,234: "
                                      "escreva o preço com vírgula decimal.";
        QTest::newRow("negative, beside a brand") << "ACME\t-1,00"
                                                  << "MARCA"
                                                  << "Linha 1 (item 2, código C2): '-1,00' é negativo: um preço não "
                                                     "pode ser negativo.";
        // Starting at item 2 leaves 3 items, so 4 lines are one too many.
        QTest::newRow("more lines than items") << "1\n2\n3\n4\n"
                                               << "PR_UNITA"
                                               << "Foram coladas 4 linhas, mas há só 3 itens a partir do item 2, "
                                                  "código C2.";
        QTest::newRow("a column not typed into") << "1\n"
                                                 << "DESCRICAO"
                                                 << "Cole marcas na coluna Marca ou preços na coluna Preço Unitário.";
    }

    // Nothing changes, nothing is written, and the error box says which line and item.
    void aPasteRefusedWhole()
    {
        QFETCH(QString, copied);
        QFETCH(QString, field);
        QFETCH(QString, error);
        GridFixture fixture;
        const QByteArray before = fixture.fileBytes();
        copy(copied);
        QVERIFY(fixture.inGrid([&] {
            fixture.goTo(1, field);
            press(Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(fixture.desktop.errors, QStringList({error}));
            QCOMPARE(fixture.summary(), QStringLiteral("Cotados: 1 · Não cotados: 3 · Total: R$ 70,00"));
            // Ctrl+Z with no paste applied must not raise a second error.
            press(Qt::Key_Z, Qt::ControlModifier); // no paste to take back
            QCOMPARE(fixture.desktop.errors.size(), 1);
            press(Qt::Key_Escape);
        }));
        QCOMPARE(fixture.fileBytes(), before);
    }

    // Ctrl+Z puts the pasted items back exactly as they were, empty fields included, in one save;
    // a second Ctrl+Z does nothing. A paste into a cell being typed into goes to the grid.
    void undoingAPaste()
    {
        GridFixture fixture;
        const QByteArray before = fixture.fileBytes();
        // From Marca on item 2: ACME 1,5 × 2 = 3, BETA 2 × 1 = 2, GAMA 3 × 10 = 30, total 35. Item
        // 4's price 7 is replaced by 3.
        copy(QStringLiteral("acme\t1,5\nbeta\t2\nGAMA\t3\n"));
        QVERIFY(fixture.inGrid([&] {
            fixture.goTo(1, u"MARCA");
            // Typing "x" opens the Marca cell's editor. The Ctrl+V that follows still pastes into
            // the grid, not into that editor, as the saved brands show.
            type(QStringLiteral("x"));
            press(Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(fixture.summary(), QStringLiteral("Cotados: 3 · Não cotados: 1 · Total: R$ 35,00"));
            QCOMPARE(column(fixture.fileRows(), "MARCA"), QStringList({"-", "ACME", "BETA", "GAMA"}));
            press(Qt::Key_Z, Qt::ControlModifier);
            // Undo must restore the file byte for byte, including item 4's earlier BIC and 7 and
            // the fields that were absent.
            QCOMPARE(fixture.fileBytes(), before);
            QCOMPARE(fixture.summary(), QStringLiteral("Cotados: 1 · Não cotados: 3 · Total: R$ 70,00"));
            QCOMPARE(fixture.editorSummary(), fixture.summary());
            // A second Ctrl+Z finds nothing left to take back and leaves the file as it is.
            press(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(fixture.fileBytes(), before);
            press(Qt::Key_Escape);
        }));
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    // A typed price after a paste is the last change: Ctrl+Z no longer takes the paste back.
    void typingAfterAPasteKeepsIt()
    {
        GridFixture fixture;
        copy(QStringLiteral("1\n2\n"));
        QVERIFY(fixture.inGrid([&] {
            // The paste starts from the opening cell, item 1's price, so items 1 and 2 get 1 and
            // 2.
            press(Qt::Key_V, Qt::ControlModifier);
            fixture.goTo(2, u"PR_UNITA");
            typeIntoCell(QStringLiteral("5"));
            press(Qt::Key_Return);
            // This Ctrl+Z comes after the typed 5, which is now the last change, so the paste is
            // no longer undone.
            press(Qt::Key_Z, Qt::ControlModifier);
            press(Qt::Key_Escape);
        }));
        QCOMPARE(column(fixture.fileRows(), "PR_UNITA"), QStringList({"1", "2", "5", "7"}));
    }

    // Unpadded item numbers are listed as a reader counts them, under the words a supplier reads; a
    // paste goes down the grid as shown. The window can be made larger, the description taking
    // the width.
    void itemsAsAReaderCountsThem()
    {
        // The items are given out of order: 10, 2, 1, 11. The grid lists them by number as 1, 2,
        // 10, 11.
        GridFixture fixture({item(10, 1), item(2, 1), item(1, 1), item(11, 1)});
        const TableModel& model = fixture.view().gridModel();
        QStringList headings;
        for (int column = 0; column < model.columnCount(); ++column)
            headings.append(model.headerData(column, Qt::Horizontal).toString());
        QCOMPARE(headings, QStringList({"Item", "Código", "Descrição", "Unidade", "Qtd.", "Marca", "Preço Unitário",
                                        "Preço Total", "Status", "Sugestão"}));
        QStringList numbers;
        for (int row = 0; row < model.rowCount(); ++row)
            numbers.append(model.index(row, 0).data().toString());
        QCOMPARE(numbers, QStringList({"1", "2", "10", "11"}));
        QVERIFY(fixture.grid().windowFlags() & Qt::WindowMaximizeButtonHint);
        copy(QStringLiteral("1\n2\n3\n"));
        QVERIFY(fixture.inGrid([&] {
            // Column 6 is Preço Unitário. Row 0 is item 1 as shown, so the pasted 1, 2, 3 go to
            // items 1, 2 and 10.
            fixture.view().setCurrentIndex(model.index(0, 6));
            press(Qt::Key_V, Qt::ControlModifier);
            fixture.grid().resize(1200, fixture.grid().height());
            // The zero wait lets the resize be laid out before the description's width is
            // measured.
            QTest::qWait(0);
            const int description = fixture.view().columnWidth(2);
            fixture.grid().resize(fixture.grid().width() + 300, fixture.grid().height());
            // Of the 300 extra pixels, at least 250 must go to the description column.
            QTRY_VERIFY(fixture.view().columnWidth(2) >= description + 250);
            press(Qt::Key_Escape);
        }));
        // The file keeps its own order, 10, 2, 1, 11: item 10 got 3, item 2 got 2, item 1 got 1,
        // and item 11 nothing.
        QCOMPARE(column(fixture.fileRows(), "PR_UNITA"), QStringList({"3", "2", "1", "-"}));
    }

    // It opens over most of the screen; closed maximised, it opens again at its former size.
    void theWindowsSize()
    {
        GridFixture fixture;
        PriceGrid& grid = fixture.grid();
        const QSize opened = grid.size();
        // The opening size is wider than PriceGrid::designWidth but narrower than the screen.
        QVERIFY(opened.width() > PriceGrid::designWidth && opened.width() < fixture.desktop.screen.width());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.showMaximized();
        QTRY_VERIFY(grid.isMaximized());
        grid.close();
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(!grid.isMaximized());
        // After closing while maximised, the window opens again unmaximised at the size it first
        // had.
        QCOMPARE(grid.size(), opened);
        grid.close();
    }

    // "Cotação em Planilha" comes after "Localizar", fits the editor's row of buttons, and is
    // usable only while no item is being edited; it opens the grid over the editor.
    void theEditorButton()
    {
        GridFixture fixture;
        ProposalEditor& editor = fixture.editor();
        const auto named = [&](const char* name) { return editor.findChild<QPushButton*>(QString::fromLatin1(name)); };
        QPushButton* button = named("priceGridButton");
        QCOMPARE(button->text(), QStringLiteral("Co&tação em Planilha"));
        QStringList keys;
        // Gathers the access letter of every other button. Each button must also lie inside the
        // editor.
        for (QPushButton* other : editor.findChildren<QPushButton*>()) {
            QVERIFY(editor.rect().contains(other->geometry()));
            const qsizetype amp = other->text().indexOf(u'&');
            if (other != button && amp >= 0)
                keys.append(other->text().mid(amp + 1, 1).toLower());
        }
        // No other button may use "t", so Alt+T reaches only the grid's button.
        QVERIFY(!keys.contains(QStringLiteral("t")));
        QVERIFY(button->geometry().left() > named("SpeedButton1")->geometry().right());
        QVERIFY(::whileShown(editor, [&] {
            QVERIFY(button->isEnabled());
            // dxButton6 starts editing an item, which disables the grid button. CancelaBtn ends
            // the edit and enables it again.
            click(named("dxButton6"));
            QVERIFY(!button->isEnabled());
            click(named("CancelaBtn"));
            QVERIFY(button->isEnabled());
            bool shown = false;
            QTimer closer;
            // The check runs from a timer polling every 5 ms, because the grid may be running its
            // own event loop during the Alt+T key press. Once the grid is active, the timer
            // records whether it is modal, parented to the editor and kept on top, then closes it
            // with Escape.
            connect(&closer, &QTimer::timeout, &fixture.grid(), [&] {
                if (QApplication::activeWindow() != &fixture.grid())
                    return;
                shown = fixture.grid().isModal() && fixture.grid().parentWidget() == &editor
                        && (fixture.grid().windowFlags() & Qt::WindowStaysOnTopHint);
                closer.stop();
                press(Qt::Key_Escape);
            });
            closer.start(5);
            press(Qt::Key_T, Qt::AltModifier);
            QTRY_VERIFY(shown);
            QTRY_VERIFY(!fixture.grid().isVisible());
            QTRY_VERIFY(editor.isActiveWindow());
            // Escape closes the editor, which lets whileShown return.
            press(Qt::Key_Escape);
        }));
    }
};

RUZODA_TEST(PriceGridTest)
#include "PriceGridTest.moc"
