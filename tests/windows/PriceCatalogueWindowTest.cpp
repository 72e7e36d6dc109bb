// The price catalogue window from the main window's button, with real widgets: searching,
// deleting, exporting and importing old return files.
#include "../shared_widgets/WhenModal.h"
#include "MainWindowFixture.h"
#include "TableTexts.h"
#include "TestRegistry.h"
#include "catalogue/PriceCatalogue.h"
#include "quotes/sheet/SheetRows.h"
#include "quotes/sheet/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Every field except tender, item, description, price and date is the same for all lines, so each
// test varies only what it checks. The braces fill CatalogueLine by position, so their order must
// follow the order of its fields.
CatalogueLine line(const char* tender, const char* item, const char* description, double price, QDate date)
{
    return {QStringLiteral("46.068.425/0001-33"),
            QString::fromLatin1(tender),
            QString::fromLatin1(item),
            QStringLiteral("PREFEITURA MUNICIPAL DE CAMPINAS"),
            date,
            QStringLiteral("000731"),
            QString::fromUtf8(description),
            QStringLiteral("CX"),
            10.0,
            QStringLiteral("ACME"),
            price};
}

// The main window started with three lines in its catalogue.
class CatalogueFixture : public MainWindowFixture {
public:
    // start() comes first so that book().catalogue() exists before the lines are recorded into it.
    // The dates differ so the window's order shows: both 2026 lines come before the 2025 one.
    CatalogueFixture()
    {
        start();
        book().catalogue()->record({line("010/2025", "1", "GRAMPO 26/6 GALVANIZADO", 4.5, QDate(2025, 3, 10)),
                                    line("045/2026", "7", "GRAMPOS 26/6 COBREADOS", 1234.5, QDate(2026, 2, 5)),
                                    line("045/2026", "8", "CANETA ESFEROGRÁFICA AZUL", 1.25, QDate(2026, 2, 5))});
    }

    // Presses the catalogue button with Alt+G and runs `inWindow` in the window it opens.
    void inCatalogueWindow(const std::function<void(QDialog&)>& inWindow)
    {
        // The flag shows that the handler ran. Without it, a key press that opened no window would
        // pass, because `inWindow` would never run.
        bool opened = false;
        // The handler is set up before the key is pressed, so it is already in place when the
        // modal window appears.
        whenModal([&](QDialog& window) {
            opened = true;
            inWindow(window);
        });
        QTest::keyClick(&mainWindow(), Qt::Key_G, Qt::AltModifier);
        // A failed QVERIFY returns only from this helper, but it still marks the calling test as
        // failed.
        QVERIFY(opened);
    }
};

// Finds a widget by its object name. Callers use the result without checking it, so each name must
// match the widget's objectName exactly.
template <typename T> T* child(const QDialog& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

// Each row of the window's table, its cells joined by "|".
QStringList rowsOf(const QDialog& window)
{
    // Reads the table's own model, so only the rows left by the current search are listed, in the
    // order shown.
    return rowTexts(*child<QTableView>(window, "catalogueLines")->model());
}

// Column 0 holds the description. `row` counts rows in the order the view shows them, not the
// order they were recorded.
QString descriptionAt(const QDialog& window, int row)
{
    return child<QTableView>(window, "catalogueLines")->model()->index(row, 0).data().toString();
}

// visualRect is in viewport coordinates, so the click goes to the viewport at the centre of the
// row's first cell. With Qt::ControlModifier the row is added to the selection instead of
// replacing it.
void clickRow(QTableView* table, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                      table->visualRect(table->model()->index(row, 0)).center());
}

// The bytes are written unchanged, so callers pass text already encoded as Windows-1252. A failed
// open or a short write stops the whole run, so no test reads a partial file.
void write(const QString& path, const QByteArray& windows1252)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(windows1252) != windows1252.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// Each slot builds its own fixture, so every test starts from a fresh main window and catalogue.
class PriceCatalogueWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function. A modal widget still open here means a test left a window
    // behind, which would block the tests after it.
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    // Tab goes from the letter's button to the catalogue's; Alt+G opens the window on the most
    // recent lines, the search box focused; Escape closes it.
    void theButtonOpensTheWindow()
    {
        CatalogueFixture fixture;
        auto* letter = fixture.control<QPushButton>("proposalLetterButton");
        // Focus is placed on the letter's button with a tab reason, so the Tab that follows tests
        // the real tab order from that button.
        letter->setFocus(Qt::TabFocusReason);
        QTest::keyClick(letter, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fixture.control<QPushButton>("catalogueButton"));
        fixture.inCatalogueWindow([](QDialog& window) {
            // The window must have a normal frame and a size grip, so the user can resize it.
            QCOMPARE(window.windowTitle(), QStringLiteral("Catálogo de Preços"));
            QVERIFY(!(window.windowFlags() & Qt::FramelessWindowHint));
            QVERIFY(window.isSizeGripEnabled());
            // QTRY_COMPARE waits, because the search box takes the focus only once the window has
            // shown.
            QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(window, "catalogueSearch"));
            // Rows come newest date first, and prices use Brazilian formatting: 1234.5 appears as
            // "1.234,50" and 4.5 as "4,50".
            QCOMPARE(rowsOf(window), QStringList({
                                         "GRAMPOS 26/6 COBREADOS|CX|ACME|1.234,50|045/2026|PREFEITURA MUNICIPAL DE "
                                         "CAMPINAS|05/02/2026",
                                         "CANETA ESFEROGRÁFICA AZUL|CX|ACME|1,25|045/2026|PREFEITURA MUNICIPAL DE "
                                         "CAMPINAS|05/02/2026",
                                         "GRAMPO 26/6 GALVANIZADO|CX|ACME|4,50|010/2025|PREFEITURA MUNICIPAL DE "
                                         "CAMPINAS|10/03/2025",
                                     }));
            QCOMPARE(child<QLabel>(window, "catalogueFound")->text(), QStringLiteral("3 linhas encontradas."));
            // Escape closes the window while still inside the handler, so the modal loop ends and
            // the key press in inCatalogueWindow returns.
            press(window, Qt::Key_Escape);
            QVERIFY(!window.isVisible());
        });
    }

    void withoutACatalogueTheButtonSaysSo()
    {
        MainWindowFixture fixture;
        // Filling the catalogue file with 4096 bytes of 'x' before start() makes it unreadable, so
        // the program starts with no catalogue.
        write(QDir(fixture.desktop.folder).filePath(PriceCatalogue::fileName), QByteArray(4096, 'x'));
        fixture.start();
        QCOMPARE(fixture.book().catalogue(), nullptr);
        // Messages from start-up are cleared so that only the button's message is compared.
        fixture.desktop.messages.clear();
        QTest::mouseClick(fixture.control<QPushButton>("catalogueButton"), Qt::LeftButton);
        QCOMPARE(fixture.desktop.messages, QStringList({"O catálogo de preços não está disponível."}));
        // The button only reports the missing catalogue and opens no window.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void typingFiltersTheLines()
    {
        CatalogueFixture fixture;
        fixture.inCatalogueWindow([](QDialog& window) {
            auto* search = child<QLineEdit>(window, "catalogueSearch");
            // "grampos" finds both the plural "GRAMPOS" line and the singular "GRAMPO" line, with
            // the newer one first.
            QTest::keyClicks(search, QStringLiteral("grampos"));
            QCOMPARE(rowsOf(window).size(), 2);
            QCOMPARE(descriptionAt(window, 0), QStringLiteral("GRAMPOS 26/6 COBREADOS"));
            QCOMPARE(descriptionAt(window, 1), QStringLiteral("GRAMPO 26/6 GALVANIZADO"));
            // The text " verde" is appended to the search, and no line then matches. With nothing
            // shown, export is disabled and the label switches to its "none found" wording.
            QTest::keyClicks(search, QStringLiteral(" verde"));
            QCOMPARE(rowsOf(window).size(), 0);
            QCOMPARE(child<QLabel>(window, "catalogueFound")->text(), QStringLiteral("Nenhuma linha encontrada."));
            QVERIFY(!child<QPushButton>(window, "exportCatalogueButton")->isEnabled());
            search->clear();
            // "Esferografica", typed in mixed case without the accent, still finds
            // "ESFEROGRÁFICA", and the count label uses the singular "linha".
            QTest::keyClicks(search, QStringLiteral("Esferografica"));
            QCOMPARE(rowsOf(window).size(), 1);
            QCOMPARE(child<QLabel>(window, "catalogueFound")->text(), QStringLiteral("1 linha encontrada."));
        });
    }

    // Nothing chosen, nothing to delete; the question answered "N" keeps the lines, "S" deletes
    // them from the catalogue itself.
    void deleteAsksFirst()
    {
        CatalogueFixture fixture;
        // The answers are taken in order: the first question is answered "N" and the second "S".
        fixture.desktop.answers = {"N", "S"};
        fixture.inCatalogueWindow([&fixture](QDialog& window) {
            auto* table = child<QTableView>(window, "catalogueLines");
            auto* remove = child<QPushButton>(window, "removeLinesButton");
            QVERIFY(!remove->isEnabled());
            clickRow(table, 0);
            // Rows 0 and 2 are selected with Ctrl, which leaves the middle row out of the
            // deletion.
            clickRow(table, 2, Qt::ControlModifier);
            QVERIFY(remove->isEnabled());
            // The Delete key asks the question as well. The "N" answer keeps all three rows.
            QTest::keyClick(table, Qt::Key_Delete);
            QCOMPARE(rowsOf(window).size(), 3);
            // Alt+E asks again, and the "S" answer deletes the two selected lines.
            press(window, Qt::AltModifier | Qt::Key_E);
            // The access key clicks its button a moment after the key press, so the test waits
            // until the second question has been asked.
            QTRY_COMPARE(fixture.desktop.questions.size(), 2); // an access key clicks a moment later
            QCOMPARE(fixture.desktop.questions, QStringList({"Excluir as 2 linhas selecionadas do catálogo?",
                                                             "Excluir as 2 linhas selecionadas do catálogo?"}));
            QCOMPARE(rowsOf(window).size(), 1);
            QCOMPARE(descriptionAt(window, 0), QStringLiteral("CANETA ESFEROGRÁFICA AZUL"));
            // Deleting empties the selection, which disables the button again.
            QVERIFY(!remove->isEnabled());
        });
        // The window has closed by this point. The count comes from the catalogue itself, showing
        // that the deletion reached it and not only the window's table.
        QCOMPARE(fixture.book().catalogue()->lineCount(), 1);
    }

    // The lines shown, as a workbook that reads back under the window's headings.
    void exportWritesTheLinesShown()
    {
        CatalogueFixture fixture;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("grampos"));
        // The answered path has no extension, and the export adds ".xlsx" to it.
        fixture.desktop.saveAnswers = {path};
        fixture.inCatalogueWindow([](QDialog& window) {
            QTest::keyClicks(child<QLineEdit>(window, "catalogueSearch"), QStringLiteral("grampo"));
            QTest::mouseClick(child<QPushButton>(window, "exportCatalogueButton"), Qt::LeftButton);
        });
        const QString written = path + QStringLiteral(".xlsx");
        QCOMPARE(fixture.desktop.filesWritten, QStringList({written}));
        // The message shows the written path with native separators, so the expected text is built
        // the same way to hold on every platform.
        QCOMPARE(fixture.desktop.messages.value(0),
                 QStringLiteral("Planilha gravada em:\n%1").arg(QDir::toNativeSeparators(written)));
        QStringList rows;
        // SheetRows finds each column by its heading, so the three headings must match those the
        // export writes. The first callback does nothing here.
        SheetRows sheet(written, {"Descrição", "Preço Unitário", "Pregão"},
                        {[](const SheetRows&) {},
                         [&rows](const SheetRow& row) {
                             // value_or(-1) would show -1 if a price cell did not read back as a
                             // number.
                             rows.append(QStringLiteral("%1|%2|%3")
                                             .arg(row.cells[0].text)
                                             .arg(row.cells[1].number.value_or(-1))
                                             .arg(row.cells[2].text));
                         }});
        readXlsx(written, sheet);
        // The search "grampo" left two lines, and only those are written. Each price reads back as
        // a plain number, 1234.5, not the formatted "1.234,50".
        QCOMPARE(rows, QStringList({"GRAMPOS 26/6 COBREADOS|1234.5|045/2026", "GRAMPO 26/6 GALVANIZADO|4.5|010/2025"}));
    }

    // A tender's pair of return files is taken, a damaged proposal file refused with why, and
    // the list shows what was taken.
    void importTakesAFolderOfReturnFiles()
    {
        CatalogueFixture fixture;
        QTemporaryDir folder;
        const auto file = [&folder](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
        // Each tender comes as two files with matching names: a "Pregao" line with tender, date,
        // buyer, registry number and opening time, and "Proposta" lines with one item each.
        write(file("1_Ret_Pregao_020_2026SANTOS.for"),
              "020/2026|05/03/2026|PREFEITURA MUNICIPAL DE SANTOS|58.200.015/0001-83|15/03/2026 09:00\r\n");
        write(file("2_Ret_Proposta_020_2026SANTOS.for"),
              "020/2026|1|C7|PAPEL SULFITE A4|CHAMEX|50|RESMA|21,9|1095|COTOU\r\n"
              "020/2026|2|C8|CLIPES 2/0|ACME|10|CX|3,2|32|COTOU\r\n");
        write(file("1_Ret_Pregao_004_2026DANIFICADO.for"),
              "004/2026|01/01/2026|PREFEITURA X|11.222.333/0001-81|01/01/2026 09:00\r\n");
        // The price "1.5x" is not a number written with a decimal comma, so this proposal file is
        // refused.
        write(file("2_Ret_Proposta_004_2026DANIFICADO.for"), "004/2026|1|X|LAPIS PRETO|ACME|1|UN|1.5x|1|COTOU\r\n");
        fixture.desktop.folderAnswers = {folder.path()};
        fixture.inCatalogueWindow([](QDialog& window) {
            // The import runs from Alt+I, and the folder comes from the queued folder answer.
            press(window, Qt::AltModifier | Qt::Key_I);
            // The table had 3 lines and the SANTOS tender adds 2, giving 5. The damaged tender
            // adds none.
            QTRY_COMPARE(rowsOf(window).size(), 5);
            // The imported lines come first, matching the newest-first order, since their tender
            // is dated after the seeded lines.
            QCOMPARE(descriptionAt(window, 0), QStringLiteral("PAPEL SULFITE A4"));
            QCOMPARE(child<QLabel>(window, "catalogueFound")->text(), QStringLiteral("5 linhas encontradas."));
        });
        // The summary counts only what was taken: 1 tender and 2 items. It then names each refused
        // file with its line, the parser's reason, and a hint about decimal commas.
        QCOMPARE(fixture.desktop.messages,
                 QStringList({"Importados 1 pregão, 2 itens.\n\nArquivos recusados:\n"
                              "2_Ret_Proposta_004_2026DANIFICADO.for: linha 1: '1.5x' is not a valid floating "
                              "point value. Use vírgula para os decimais, por exemplo 12,5."}));
    }
};

RUZODA_TEST(PriceCatalogueWindowTest)
#include "PriceCatalogueWindowTest.moc"
