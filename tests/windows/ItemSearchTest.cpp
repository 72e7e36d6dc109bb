/*
 * Checks the item search window against a proposal table written to a temporary data file. Each
 * test builds a SearchFixture, shows the window modally through whileShown, drives it with
 * keystrokes and clicks, and reads the table's current CODITEM to see where the search moved. The
 * search window takes the data source, which takes the table, so all three share one cursor. The
 * init slot gives every test the Brazilian Portuguese formats before it starts.
 */
#include "windows/search/ItemSearch.h"
#include "DataFiles.h"
#include "FocusedKeys.h"
#include "ScriptedDesktop.h"
#include "TestRegistry.h"
#include "records/DataSource.h"
#include "records/Schemas.h"
#include "shared/Formats.h"
#include "windows/controls/DataGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The proposal table with its data source, and the item search over it.
class SearchFixture {
public:
    // Writes the given records into a data file in the temporary folder, then points the table at
    // that file and opens it. This body runs only after every member is built, so m_dir already
    // exists even though it is declared last.
    explicit SearchFixture(const QList<QVariantMap>& items)
    {
        const QString path = m_dir.filePath(Schemas::proposalItem().dataFileName());
        writeDataFile(path, Schemas::proposalItem(), items);
        table.setDataFile(path);
        table.open();
    }

    // Finds a child of the search window by object name; findChild gives null when no child of
    // that type has the name.
    template <typename T> T* control(const char* name) const { return search.findChild<T*>(QString::fromLatin1(name)); }
    // The current record's CODITEM shows which item the search or the navigation buttons left the
    // shared cursor on.
    QString current() const { return table.text(u"CODITEM"); }
    // The leading :: reaches the free whileShown that FocusedKeys.h defines; without it the call
    // would resolve to this member and recurse forever.
    bool whileShown(const std::function<void()>& steps) { return ::whileShown(search, steps); }

    // Declaration order is construction order: the data source is built on the table, and the
    // search is built on the source and the desktop, so these four must stay in this order.
    ScriptedDesktop desktop;
    Table table{Schemas::proposalItem(), QStringLiteral("IBProposta")};
    DataSource source{table, QStringLiteral("Dataproposta")};
    ItemSearch search{source, desktop};

private:
    // Holds the data file for the fixture's lifetime; QTemporaryDir removes the folder when it is
    // destroyed.
    QTemporaryDir m_dir;
};

// Only Nitem, CODITEM and DESCRICAO are set, and the description defaults to empty, so every other
// field of the record stays unset.
QVariantMap item(const char* number, const char* code, const char* description = "")
{
    return {{QStringLiteral("Nitem"), QString::fromLatin1(number)},
            {QStringLiteral("CODITEM"), QString::fromLatin1(code)},
            {QStringLiteral("DESCRICAO"), QString::fromLatin1(description)}};
}

} // namespace

class ItemSearchTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before each test slot, so every test starts from the same formats whatever
    // the previous one changed.
    void init() { Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void everyKeystrokeSearchesFromTheFirstItem()
    {
        // The codes 10 and 100 share the prefix "1", one description is in small letters, and the
        // last holds the characters "*[?", which must be matched as typed.
        SearchFixture fixture(
            {item("1", "10", "CANETA"), item("2", "100", "caneta azul"), item("3", "2", "LAPIS *[?")});
        // whileShown returns true only when the steps themselves closed the window; here the final
        // Return on "Confirmar" does that.
        QVERIFY(fixture.whileShown([&] {
            auto* code = fixture.control<QLineEdit>("edbusca1");
            QVERIFY(code->hasFocus());
            QStringList found;
            // Each key extends the code and the search starts again from the first item: "1" and
            // "10" find 10, "100" finds 100, and "1003" matches nothing, so the cursor stays on
            // 100.
            for (const char* key : {"1", "0", "0", "3"}) {
                QTest::keyClicks(code, QString::fromLatin1(key));
                found.append(fixture.current());
            }
            QCOMPARE(found, QStringList({"10", "10", "100", "100"}));
            // Deleting back to empty keeps the item found last, by "1".
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(code, Qt::Key_Backspace);
            // Backspace on "1" leaves an empty edit, and an empty search does not move the cursor
            // away from 10.
            QCOMPARE(fixture.current(), QStringLiteral("10"));

            auto* description = fixture.control<QLineEdit>("EDBUSCA");
            description->setFocus();
            // Puts the cursor back on the first item so that the description search below starts
            // from a known row.
            fixture.table.first();
            QTest::keyClicks(description, QStringLiteral("caneta a"));
            QCOMPARE(description->text(), QStringLiteral("CANETA A")); // capitals: the small letters are never found
            // "CANETA A" is not the start of "CANETA", and it does not match "caneta azul" because
            // the case differs, so the cursor stays on 10.
            QCOMPARE(fixture.current(), QStringLiteral("10"));
            description->clear();
            QTest::keyClicks(description, QStringLiteral("LAPIS *[?"));
            // "*[?" is compared as plain characters, so the third item (code 2) is found.
            QCOMPARE(fixture.current(), QStringLiteral("2"));
            QTest::keyClicks(description, QString(60, u'X'));
            // The 9 characters already typed plus 60 X's make 69, and the edit keeps only the
            // first 50.
            QCOMPARE(description->text().size(), 50);

            QTest::keyClick(description, Qt::Key_Escape);
            // Escape does not close the search window.
            QVERIFY(fixture.search.isVisible());
            QTest::keyClick(description, Qt::Key_Return); // leaving an edit goes to "Confirmar"
            QVERIFY(fixture.control<QPushButton>("SpeedButton2")->hasFocus());
            // Return on "Confirmar" closes the window with the cursor still on item 2, which the
            // check after whileShown confirms.
            QTest::keyClick(fixture.control<QPushButton>("SpeedButton2"), Qt::Key_Return);
        }));
        QCOMPARE(fixture.current(), QStringLiteral("2"));
    }

    // Checks only fixed properties and typing; the window is never shown modally here.
    void theWindowAndItsTexts()
    {
        SearchFixture fixture({item("1", "10")});
        ItemSearch& search = fixture.search;
        QCOMPARE(search.objectName(), QStringLiteral("TFrmPesquisaest"));
        QCOMPARE(search.windowTitle(), QStringLiteral("Pesquisa"));
        QCOMPARE(search.size(), QSize(547, 363));
        QVERIFY(search.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(search.windowFlags() & Qt::WindowStaysOnTopHint);
        // Each entry gives the object name, the caption with & before its access letter, and the
        // tooltip; they are read as UTF-8 because of letters such as Ú.
        const QList<std::array<const char*, 3>> buttons{
            {"SpeedButton2", "&Confirmar", "Confirma o registro selecionando"},
            {"dxButton1", "&Primeiro", "Confirma o Ajuste"},
            {"dxButton2", "&Anterior", "Confirma o Ajuste"},
            {"dxButton3", "P&róximo", "Confirma o Ajuste"},
            {"dxButton4", "Ú&ltimo", "Confirma o Ajuste"}};
        // Both the caption and the tooltip of every button must match exactly.
        for (const auto& [name, caption, hint] : buttons) {
            auto* button = fixture.control<QPushButton>(name);
            QCOMPARE(button->text(), QString::fromUtf8(caption));
            QCOMPARE(button->toolTip(), QString::fromUtf8(hint));
        }
        QStringList labels;
        for (const QLabel* label : search.findChildren<QLabel*>())
            labels.append(label->text());
        // Checks that each label text is present, in any order.
        for (const char* text : {"Pesquisa de Produtos", "Código", "Digite a Descrição do Produto"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        // Capitals that the exchange files' code page holds; other letters stay as typed.
        auto* description = fixture.control<QLineEdit>("EDBUSCA");
        // Each letter is sent as key text with Qt::Key_unknown, so the edit receives the character
        // itself: "ação ßµÿ" becomes "AÇÃO ßµŸ", and ß and µ stay as typed.
        for (QChar letter : QString::fromUtf8("ação ßµÿ"))
            QTest::sendKeyEvent(QTest::Click, description, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QCOMPARE(description->text(), QString::fromUtf8("AÇÃO ßµŸ"));
    }

    void leavingEitherEditBySomeOtherWayGoesToConfirmar()
    {
        SearchFixture fixture({item("1", "10"), item("2", "20")});
        QVERIFY(fixture.whileShown([&] {
            auto* code = fixture.control<QLineEdit>("edbusca1");
            auto* description = fixture.control<QLineEdit>("EDBUSCA");
            auto* confirm = fixture.control<QPushButton>("SpeedButton2");
            description->setFocus();
            // Backtab from the description edit lands on "Confirmar" and not on the previous
            // control.
            QTest::keyClick(description, Qt::Key_Backtab);
            QVERIFY(confirm->hasFocus());
            code->setFocus();
            // A click on a row leaves the edit: the focus goes to "Confirmar", the row is current.
            auto* grid = fixture.control<DataGrid>("DBGrid1");
            // Clicks the centre of row 1's first cell, in viewport coordinates, so the click lands
            // on the second item.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 0)).center());
            QCOMPARE(fixture.current(), QStringLiteral("20"));
            QVERIFY(confirm->hasFocus());
            QTest::keyClick(confirm, Qt::Key_Return);
        }));
    }

    void aSecondShowingStartsEmptyWithTheCursorKept()
    {
        SearchFixture fixture({item("1", "10"), item("2", "20")});
        QVERIFY(fixture.whileShown([&] {
            // Typing "2" finds code 20. Clicking "Confirmar" then closes this first showing with
            // the cursor on 20.
            QTest::keyClicks(fixture.control<QLineEdit>("edbusca1"), QStringLiteral("2"));
            QTest::mouseClick(fixture.control<QPushButton>("SpeedButton2"), Qt::LeftButton);
        }));
        QVERIFY(fixture.whileShown([&] {
            // On the second showing both edits start empty, while the cursor is still on 20 from
            // the first.
            QCOMPARE(fixture.control<QLineEdit>("edbusca1")->text(), QString());
            QCOMPARE(fixture.control<QLineEdit>("EDBUSCA")->text(), QString());
            QCOMPARE(fixture.current(), QStringLiteral("20"));
            QVERIFY(fixture.control<QLineEdit>("edbusca1")->hasFocus());
            // Alt+C presses "&Confirmar", which closes the window, so whileShown returns true.
            QTest::keyClick(&fixture.search, Qt::Key_C, Qt::AltModifier);
        }));
    }

    void visitingOrderNavigationAndTheGrid()
    {
        SearchFixture fixture({item("1", "10"), item("2", "20"), item("3", "30")});
        QVERIFY(fixture.whileShown([&] {
            QStringList visited;
            QWidget* focused = fixture.control<QLineEdit>("edbusca1");
            // Records which control has the focus before each of eight Tab presses. The eighth
            // entry shows the order wrapping back to edbusca1, and EDBUSCA is not in the sequence.
            for (int i = 0; i < 8; ++i) {
                visited.append(QApplication::focusWidget()->objectName());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            Q_UNUSED(focused);
            QCOMPARE(visited, QStringList({"edbusca1", "SpeedButton2", "DBGrid1", "dxButton1", "dxButton2", "dxButton3",
                                           "dxButton4", "edbusca1"}));
            // "Último" goes to 30 and "Anterior" to 20; "Primeiro" then "Próximo" ends on 20
            // again, by way of 10.
            QTest::mouseClick(fixture.control<QPushButton>("dxButton4"), Qt::LeftButton);
            QCOMPARE(fixture.current(), QStringLiteral("30"));
            QTest::mouseClick(fixture.control<QPushButton>("dxButton2"), Qt::LeftButton);
            QCOMPARE(fixture.current(), QStringLiteral("20"));
            QTest::mouseClick(fixture.control<QPushButton>("dxButton1"), Qt::LeftButton);
            QTest::mouseClick(fixture.control<QPushButton>("dxButton3"), Qt::LeftButton);
            QCOMPARE(fixture.current(), QStringLiteral("20"));
            auto* grid = fixture.control<DataGrid>("DBGrid1");
            // The grid shows 11 columns of the proposal record, with PR_UNITA at index 5, and its
            // first column can be resized by the user.
            QCOMPARE(grid->model()->columnCount(), 11);
            QCOMPARE(grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("PR_UNITA"));
            QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
            QTest::keyClick(grid, Qt::Key_Return); // Enter in the grid moves on
            QVERIFY(fixture.control<QPushButton>("dxButton1")->hasFocus());
            // Closes the window through the "&Confirmar" access key so that whileShown returns
            // true.
            QTest::keyClick(&fixture.search, Qt::Key_C, Qt::AltModifier);
        }));
    }
};

RUZODA_TEST(ItemSearchTest)
#include "ItemSearchTest.moc"
