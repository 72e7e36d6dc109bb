/*
 * Tests the proposal editor that the main window shows modally over a tender's items: how it looks
 * and where it sits, the order Enter and Tab visit its controls, how OK derives the status from
 * the prices, which price texts are refused, navigation, access keys, and how an item left in
 * editing is written on Escape, on a search and at the program's end. EditorFixture starts the
 * program over tender 7/2026 and its items, and each test drives the editor inside whileShown and
 * then checks the items table and its data file. init applies Brazilian Portuguese formats before
 * every test, and every comma-decimal text here depends on that.
 */
#include "windows/editor/ProposalEditor.h"
#include "DataFiles.h"
#include "FileSizeLimit.h"
#include "FocusedKeys.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"
#include "shared/Formats.h"
#include "windows/controls/DataComboBox.h"
#include "windows/controls/DataEdit.h"
#include "windows/search/ItemSearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

namespace {

// An invalid quantity leaves QTD out of the row altogether; the code is "C" followed by the
// number, which anItemPostedByTheSearchGetsItsStatus searches for.
QVariantMap item(const char* number, const QVariant& quantity, const char* status = "")
{
    QVariantMap values{
        {"Nitem", number},       {"NUM_PREGAO", "7/2026"}, {"CODITEM", QStringLiteral("C%1").arg(number)},
        {"DESCRICAO", "CANETA"}, {"UNIDADE", "CX"},        {"STATUS", status}};
    if (quantity.isValid())
        values.insert("QTD", quantity);
    return values;
}

// Quantities 3, 2 and 1; item 1's quantity 3 is what the totals below multiply, such as 12,5 × 3 =
// 37,5.
QList<QVariantMap> threeItems()
{
    return {item("1", 3), item("2", 2), item("3", 1)};
}

// The program started over a tender and its items, and the proposal editor shown modally from it.
class EditorFixture : public MainWindowFixture {
public:
    // The base class is built first, so create() can run in the initializer list and windows is
    // bound before start() runs in the body.
    explicit EditorFixture(const QList<QVariantMap>& items = threeItems())
        : MainWindowFixture({{{"NUM_PREGAO", "7/2026"}}}, items), windows(create())
    {
        start();
    }

    ProposalEditor& editor() const { return windows.editor(); }
    Table& items() const { return windows.book().items(); }
    // Looks a control up by object name and returns null when the editor has none, which
    // theWindowAsItIsShown relies on for JvXPButton1.
    template <typename T = QWidget> T* control(const char* name) const
    {
        return editor().findChild<T*>(QString::fromLatin1(name));
    }
    // Tests whose steps close the editor expect true; okDerivesTheStatusFromThePrices, whose steps
    // end with the editor still up, expects false.
    bool whileShown(const std::function<void()>& steps) { return ::whileShown(editor(), steps); }

    ProgramWindows& windows;
};

// The data file's bytes as UTF-8 text, to check that a status such as "NÃO COTOU" really reached
// the file.
QString storedItems(const EditorFixture& fixture)
{
    return QString::fromUtf8(fileBytes(fixture.dataFile(Schemas::proposalItem())));
}

} // namespace

class ProposalEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Comma decimals and dot grouping, so "1.234,5" reads as 1234,5 and prices show as "37,5000".
    void init() { Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void theWindowAsItIsShown()
    {
        EditorFixture fixture;
        fixture.desktop.screen = QSize(1000, 800);
        ProposalEditor& editor = fixture.editor();
        QVERIFY(fixture.whileShown([&] {
            QCOMPARE(editor.windowFlags() & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
                     Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            QCOMPARE(editor.size(), QSize(700, 388));
            // Centred on the 1000 × 800 screen: (1000 − 700) / 2 = 150 and (800 − 388) / 2 = 206.
            QCOMPARE(editor.pos(), QPoint(150, 206));
            QCOMPARE(editor.windowTitle(), QStringLiteral("Propostas"));
            QCOMPARE(editor.findChild<QLabel*>("BannerTitle")->text(),
                     QStringLiteral("Compor a(s) Proposta(s) do Pregão"));
            auto* tabs = editor.findChild<QTabBar*>();
            QCOMPARE(tabs->count(), 1);
            QCOMPARE(tabs->tabText(0), QStringLiteral("Pr&incipal"));
            QCOMPARE(QApplication::focusWidget(), tabs);
            QCOMPARE(fixture.control<QLabel>("Panel2")->text(),
                     QStringLiteral("Cotados: 0 · Não cotados: 3 · Total: R$ 0,00"));
            QVERIFY(!fixture.control("DBEdit2")->isEnabled());
            QCOMPARE(fixture.control<QLineEdit>("DBEdit2")->text(), QStringLiteral("7/2026"));
            QCOMPARE(fixture.control<QLineEdit>("DBEdit5")->text(), QStringLiteral("3,00"));
            // Collects the labels styled red, which must be exactly the four price and status
            // captions.
            QStringList red;
            for (QLabel* label : editor.findChildren<QLabel*>())
                if (label->styleSheet().contains(QStringLiteral("red")))
                    red.append(label->text());
            QCOMPARE(red, QStringList({"Marca:", "Preço Unitário:", "Preço Total:", "Status:"}));
            press(Qt::Key_Escape);
        }));
        // JvXPButton1 is not in the editor at all but in the main window, where it stays visible.
        QVERIFY(fixture.control<QPushButton>("JvXPButton1") == nullptr);
        QVERIFY(fixture.mainWindow().findChild<QPushButton*>("JvXPButton1")->isVisible());
    }

    // Enter visits the fields, leaving the status box while browsing goes on past the disabled
    // "OK" and "Cancelar"; Tab goes on through the buttons and back to the tab row.
    void theVisitingOrder()
    {
        EditorFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            // Eight Returns walk the fields from the tab row; from the status box focus goes on to
            // "Fechar", skipping the disabled "OK" and "Cancelar", and nine Tabs go through the
            // buttons back to the tab row.
            QStringList visited{focused()};
            for (int i = 0; i < 8; ++i) {
                press(Qt::Key_Return);
                visited.append(focused());
            }
            for (int i = 0; i < 9; ++i) {
                press(Qt::Key_Tab);
                visited.append(focused());
            }
            QCOMPARE(visited, QStringList({"qt_tabwidget_tabbar", "EDCADCLICODIGO", "EDCADCLIFANTASIA", "DBEdit3",
                                           "EDCADCLIENDE", "DBEdit5", "EDCADCLICIDADE", "DBEdit6", "DBComboBox1",
                                           "FechaBtn", "dxButton1", "dxButton2", "dxButton3", "dxButton4", "dxButton6",
                                           "SpeedButton1", "priceGridButton", "qt_tabwidget_tabbar"}));
            // Leaving the status box while browsing neither starts editing nor writes a status.
            QCOMPARE(fixture.items().state(), TableState::Browse);
            QCOMPARE(fixture.items().text(u"STATUS"), QString());
            press(Qt::Key_Escape);
        }));
    }

    void okDerivesTheStatusFromThePrices_data()
    {
        // Each row gives the unit price typed, a total typed by hand, a status chosen, the total
        // expected in the table and the status expected there.
        QTest::addColumn<QString>("unitPrice");
        QTest::addColumn<QString>("total"); // typed by hand after the computed one; empty keeps it
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<double>("storedTotal");
        QTest::addColumn<QString>("status");
        // Zero unit price and zero total derive "NÃO COTOU" over the "COTOU" chosen; a total of 15
        // by hand is enough for "COTOU" even with a zero unit price; 12,5 × 3 = 37,5 and 1.234,5 ×
        // 3 = 3703,5 override or fill in the chosen status.
        QTest::newRow("0 and 0, COTOU chosen") << "0"
                                               << "0"
                                               << "COTOU" << 0.0 << "NÃO COTOU";
        QTest::newRow("0 and a total by hand") << "0"
                                               << "15"
                                               << "" << 15.0 << "COTOU";
        QTest::newRow("12,5 x 3") << "12,5"
                                  << ""
                                  << "NÃO COTOU" << 37.5 << "COTOU";
        QTest::newRow("as shown, 1.234,5 x 3") << "1.234,5"
                                               << ""
                                               << "" << 3703.5 << "COTOU";
    }

    void okDerivesTheStatusFromThePrices()
    {
        QFETCH(QString, unitPrice);
        QFETCH(QString, total);
        QFETCH(QString, chosen);
        QFETCH(double, storedTotal);
        QFETCH(QString, status);
        EditorFixture fixture;
        QVERIFY(!fixture.whileShown([&] {
            // dxButton6 starts editing with the focus on the brand, and the search button is
            // disabled until the item is confirmed.
            click(fixture.control("dxButton6"));
            QCOMPARE(focused(), QStringLiteral("DBEdit3"));
            QVERIFY(!fixture.control("SpeedButton1")->isEnabled());
            type(QStringLiteral("bic"));
            // Three Returns go from the brand through EDCADCLIENDE and DBEdit5 to the unit price.
            for (int i = 0; i < 3; ++i)
                press(Qt::Key_Return);
            QCOMPARE(focused(), QStringLiteral("EDCADCLICIDADE"));
            type(unitPrice);
            // Leaving the unit price computes the total, which retype then replaces when the row
            // gives one.
            press(Qt::Key_Return);
            if (!total.isEmpty())
                retype(total);
            press(Qt::Key_Return);
            QCOMPARE(focused(), QStringLiteral("DBComboBox1"));
            if (!chosen.isEmpty())
                retype(chosen);
            press(Qt::Key_Return); // leaving the status box leads to "OK"
            QCOMPARE(focused(), QStringLiteral("OkBtn"));
            // Pressing "OK" posts the item, returns the focus to dxButton6 and enables the search
            // again.
            press(Qt::Key_Return);
            QCOMPARE(focused(), QStringLiteral("dxButton6"));
            QVERIFY(fixture.control("SpeedButton1")->isEnabled());
        }));
        Table& items = fixture.items();
        QCOMPARE(items.state(), TableState::Browse);
        // The brand typed as "bic" is stored in capitals.
        QCOMPARE(items.text(u"MARCA"), QStringLiteral("BIC"));
        QCOMPARE(items.floatValue(u"PR_TOTAL"), storedTotal);
        QCOMPARE(items.text(u"STATUS"), status);
        QVERIFY(storedItems(fixture).contains(status));
        QVERIFY(fixture.desktop.messages.isEmpty());
    }

    // A hand-typed total stays until the total is entered again while the item is being edited.
    void theTotalIsRecomputedOnEnteringIt()
    {
        EditorFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            auto* total = fixture.control<QLineEdit>("DBEdit6");
            fixture.control("EDCADCLICIDADE")->setFocus();
            // Typing into the unit price while browsing starts editing without pressing any
            // button.
            type(QStringLiteral("12,5")); // starts editing by itself
            QCOMPARE(fixture.items().state(), TableState::Edit);
            press(Qt::Key_Tab);
            // The total is computed on leaving the unit price: 12,5 × 3 = 37,5000, shown with four
            // decimals.
            QCOMPARE(total->text(), QStringLiteral("37,5000"));
            retype(QStringLiteral("40"));
            press(Qt::Key_Tab);
            press(Qt::Key_Tab); // the status box leads to "OK"
            QCOMPARE(focused(), QStringLiteral("OkBtn"));
            QCOMPARE(fixture.items().floatValue(u"PR_TOTAL"), 40.0);
            // Entering the total again while editing replaces the hand-typed 40 with the computed
            // 37,5000.
            QTest::mouseClick(total, Qt::LeftButton);
            QCOMPARE(focused(), QStringLiteral("DBEdit6"));
            QCOMPARE(total->text(), QStringLiteral("37,5000"));
            press(Qt::Key_Escape);
        }));
    }

    void aPriceThatIsNotANumberKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("letters")
            << "12x"
            << "'12x' is not a valid floating point value.\nUse vírgula para os decimais, por exemplo 12,5.";
        // The dot is the grouping separator in these formats, so "12.34" is refused rather than
        // read as 12,34.
        QTest::newRow("misplaced separator")
            << "12.34"
            << "'12.34' is not a valid floating point value.\nUse vírgula para os decimais, por exemplo 12,5.";
        // With quantity 1e10, 1E300 would give a total of about 1e310, beyond what a double can
        // hold, so the text is refused with its own explanation.
        QTest::newRow("a total too large to hold")
            << "1E300"
            << "'1E300' is not a valid floating point value.\nO Preço Total (Quantidade × Preço "
               "Unitário) seria grande demais para ser guardado.";
    }

    void aPriceThatIsNotANumberKeepsTheFocus()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        // The single item's quantity of 1e10 is what makes 1E300 overflow.
        EditorFixture fixture({item("1", 1e10)});
        QVERIFY(fixture.whileShown([&] {
            click(fixture.control("dxButton6"));
            fixture.control("EDCADCLICIDADE")->setFocus();
            type(typed);
            press(Qt::Key_Return);
            QCOMPARE(fixture.desktop.errors, QStringList({error}));
            QCOMPARE(focused(), QStringLiteral("EDCADCLICIDADE"));
            // A refused text sets no unit price and computes no total.
            QVERIFY(fixture.items().isNull(u"PR_UNITA"));
            QCOMPARE(fixture.control<QLineEdit>("DBEdit6")->text(), QString());
            // After Escape the error count is still one, so closing drops the refused text without
            // a second message.
            press(Qt::Key_Escape); // the refused text is dropped and the window closes
        }));
        QCOMPARE(fixture.desktop.errors, QStringList({error}));
        QVERIFY(fixture.items().isNull(u"PR_UNITA"));
        QCOMPARE(fixture.control<QLineEdit>("EDCADCLICIDADE")->text(), QString());
    }

    void anItemWithoutQuantityCannotBeConfirmed()
    {
        // With no items, dxButton6 inserts a new item instead of editing one.
        EditorFixture fixture(QList<QVariantMap>{});
        QVERIFY(fixture.whileShown([&] {
            click(fixture.control("dxButton6"));
            QCOMPARE(fixture.items().state(), TableState::Insert);
            fixture.control("EDCADCLICIDADE")->setFocus();
            type(QStringLiteral("5"));
            press(Qt::Key_Return);
            // While inserting, leaving the unit price computes no total.
            QCOMPARE(fixture.control<QLineEdit>("DBEdit6")->text(), QString()); // not computed while inserting
            click(fixture.control("OkBtn"));
            // OK refuses the item without a quantity, moves the focus to the quantity and stays in
            // Insert.
            QCOMPARE(fixture.desktop.messages, QStringList({"Informe o Campo Quantidade!"}));
            QCOMPARE(focused(), QStringLiteral("DBEdit5"));
            QCOMPARE(fixture.items().state(), TableState::Insert);
            QVERIFY(!fixture.control("SpeedButton1")->isEnabled());
            // "Cancelar" drops the new item and re-enables the search and "Fechar", so no item is
            // stored.
            click(fixture.control("CancelaBtn"));
            QVERIFY(fixture.control("SpeedButton1")->isEnabled());
            QVERIFY(fixture.control("FechaBtn")->isEnabled());
            QCOMPARE(focused(), QStringLiteral("dxButton6"));
            click(fixture.control("FechaBtn"));
        }));
        QCOMPARE(fixture.items().recordCount(), 0);
    }

    void okNamesTheFirstMissingPrice_data()
    {
        QTest::addColumn<QString>("unitPrice");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("status");
        // The unit price is set straight on the table, without its leave step, so no total is
        // computed; the status is derived first either way, "NÃO COTOU" without a unit price and
        // "COTOU" with one.
        QTest::newRow("no unit price") << ""
                                       << "Informe o Preço Unitário!"
                                       << "EDCADCLICIDADE"
                                       << "NÃO COTOU";
        QTest::newRow("no total") << "2"
                                  << "Informe o Preço Total!"
                                  << "DBEdit6"
                                  << "COTOU";
    }

    // The status is derived before the checks; the item stays in editing with its changes.
    void okNamesTheFirstMissingPrice()
    {
        QFETCH(QString, unitPrice);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, status);
        EditorFixture fixture({item("1", 3)});
        QVERIFY(fixture.whileShown([&] {
            fixture.items().edit();
            if (!unitPrice.isEmpty())
                fixture.items().setText(u"PR_UNITA", unitPrice);
            click(fixture.control("OkBtn"));
            QCOMPARE(fixture.desktop.messages, QStringList({message}));
            QCOMPARE(focused(), focus);
            QCOMPARE(fixture.items().state(), TableState::Edit);
            QCOMPARE(fixture.items().text(u"STATUS"), status);
            // The table is cancelled by hand because OK left it in editing.
            fixture.items().cancel();
            press(Qt::Key_Escape);
        }));
    }

    void navigationStopsAtTheEnds()
    {
        EditorFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            QStringList shown;
            const auto note = [&] { shown.append(fixture.control<QLineEdit>("EDCADCLICODIGO")->text()); };
            // From item 1, dxButton2 stays on 1 and dxButton3 steps to 2, then 3, then stays;
            // dxButton1 then lands on 1 and dxButton4 on 3.
            for (const char* button : {"dxButton2", "dxButton3", "dxButton3", "dxButton3", "dxButton1", "dxButton4"}) {
                click(fixture.control(button));
                note();
            }
            QCOMPARE(shown, QStringList({"1", "2", "3", "3", "1", "3"}));
            press(Qt::Key_Escape);
        }));
    }

    // Each press of a shared access key moves the focus to the next of its buttons, pressing none.
    void aSharedAccessKeyOnlyMovesTheFocus()
    {
        EditorFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            QStringList visited;
            for (int i = 0; i < 2; ++i) {
                press(Qt::Key_A, Qt::AltModifier);
                visited.append(focused());
            }
            // Sorted because the test does not fix which of the two buttons Alt+A reaches first.
            visited.sort();
            QCOMPARE(visited, QStringList({"dxButton2", "dxButton6"}));
            // Still browsing on the first item, so neither press clicked a button.
            QCOMPARE(fixture.items().state(), TableState::Browse);
            QCOMPARE(fixture.items().currentIndex(), 0);
            fixture.control("dxButton6")->setFocus();
            // Return presses the focused dxButton6, which starts editing.
            press(Qt::Key_Return);
            QCOMPARE(fixture.items().state(), TableState::Edit);
            click(fixture.control("CancelaBtn"));
            // Two presses of Alt+L leave the first item current, so they only moved the focus too.
            press(Qt::Key_L, Qt::AltModifier);
            press(Qt::Key_L, Qt::AltModifier);
            QCOMPARE(fixture.items().currentIndex(), 0);
            press(Qt::Key_Escape);
        }));
    }

    void escapeInTheStatusListOnlyClosesTheList()
    {
        EditorFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            auto* status = fixture.control<DataComboBox>("DBComboBox1");
            status->setFocus();
            status->showPopup();
            QVERIFY(QTest::qWaitForWindowExposed(status->view()->window()));
            QVERIFY(status->view()->isVisible());
            // The key goes to the popup's view, which closes; the editor stays up until the next
            // Escape.
            QTest::keyClick(status->view(), Qt::Key_Escape);
            QVERIFY(!status->view()->isVisible());
            QVERIFY(fixture.editor().isVisible());
            press(Qt::Key_Escape);
        }));
    }

    // Escape leaves the item in editing for the next showing, which starts with "OK" enabled.
    void escapeWhileEditingKeepsTheItemForTheNextShowing()
    {
        EditorFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            click(fixture.control("dxButton6"));
            type(QStringLiteral("bic"));
            press(Qt::Key_Escape);
        }));
        // Escape closed the editor without posting or cancelling, so the item is still in Edit.
        QCOMPARE(fixture.items().state(), TableState::Edit);
        QVERIFY(fixture.whileShown([&] {
            // The next showing starts in the editing layout: "OK" and "Cancelar" enabled,
            // dxButton3 and "Fechar" disabled, and the brand shows the text typed.
            QVERIFY(fixture.control("OkBtn")->isEnabled());
            QVERIFY(fixture.control("CancelaBtn")->isEnabled());
            QVERIFY(!fixture.control("dxButton3")->isEnabled());
            QVERIFY(!fixture.control("FechaBtn")->isEnabled());
            QCOMPARE(fixture.control<QLineEdit>("DBEdit3")->text(), QStringLiteral("BIC"));
            press(Qt::Key_Escape);
        }));
    }

    // An access key presses its button and leaves the focus where it was; one whose button is
    // disabled does nothing, and types no letter; a leave step that fails keeps the button up,
    // and "Cancelar" drops what was typed without a word.
    void accessKeysLeaveTheFocusWhereItIs()
    {
        EditorFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            click(fixture.control("dxButton6"));
            QCOMPARE(focused(), QStringLiteral("DBEdit3"));
            type(QStringLiteral("SIL"));
            // Alt+F while "&Fechar" is disabled neither closes the editor nor types an "f" into
            // the brand.
            press(Qt::Key_F, Qt::AltModifier); // "&Fechar" is disabled while the item is edited
            QCOMPARE(fixture.control<QLineEdit>("DBEdit3")->text(), QStringLiteral("SIL"));
            QVERIFY(fixture.editor().isVisible());
            click(fixture.control("EDCADCLICIDADE"));
            type(QStringLiteral("2"));
            press(Qt::Key_O, Qt::AltModifier);
            QCOMPARE(fixture.items().state(), TableState::Browse);
            QCOMPARE(fixture.items().text(u"MARCA"), QStringLiteral("SIL"));
            // Alt+O ran the unit price's leave step before posting: 2 × 3 = 6.
            QCOMPARE(fixture.items().floatValue(u"PR_TOTAL"), 6.0); // the unit price's leave step ran
            QCOMPARE(focused(), QStringLiteral("dxButton6"));       // OK's own rule
            // Alt+R moves to item 2 and leaves the focus on dxButton6.
            press(Qt::Key_R, Qt::AltModifier);
            QCOMPARE(fixture.items().text(u"Nitem"), QStringLiteral("2"));
            QCOMPARE(focused(), QStringLiteral("dxButton6"));
            press(Qt::Key_Return); // "&Alterar", still focused
            QCOMPARE(fixture.items().state(), TableState::Edit);
            QCOMPARE(focused(), QStringLiteral("DBEdit3"));

            fixture.control("EDCADCLICIDADE")->setFocus();
            type(QStringLiteral("12x"));
            // A refused unit price stops "OK": one error, still in Edit and the focus kept on the
            // price.
            press(Qt::Key_O, Qt::AltModifier);
            QCOMPARE(
                fixture.desktop.errors,
                QStringList{
                    "'12x' is not a valid floating point value.\nUse vírgula para os decimais, por exemplo 12,5."});
            QCOMPARE(fixture.items().state(), TableState::Edit);
            QCOMPARE(focused(), QStringLiteral("EDCADCLICIDADE"));
            // Alt+C cancels without another message and clears the refused text.
            press(Qt::Key_C, Qt::AltModifier);
            QCOMPARE(fixture.desktop.errors.size(), 1);
            QCOMPARE(fixture.items().state(), TableState::Browse);
            QCOMPARE(fixture.control<QLineEdit>("EDCADCLICIDADE")->text(), QString());
            press(Qt::Key_Escape);
        }));
        // Item 2 kept no unit price from the cancelled edit, which reads as 0,0.
        QCOMPARE(fixture.items().floatValue(u"PR_UNITA"), 0.0);
    }

    // Escape (or any close) writes the text typed into the focused control and runs its leave
    // step first; a text that is not a number is dropped without a word and the window closes.
    void escapeWritesTheFocusedEditFirst()
    {
        EditorFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            fixture.control("EDCADCLICIDADE")->setFocus();
            type(QStringLiteral("2"));
            press(Qt::Key_Escape);
        }));
        // The leave step ran before the close: 2 × 3 = 6.
        QCOMPARE(fixture.items().floatValue(u"PR_UNITA"), 2.0);
        QCOMPARE(fixture.items().floatValue(u"PR_TOTAL"), 6.0);
        // The refused text is dropped before the unit price's leave step, which would have put
        // quantity × unit price over the total typed by hand.
        QVERIFY(fixture.whileShown([&] {
            click(fixture.control("DBEdit6"));
            // The total is typed by hand, and the unit price then becomes "2,0000x", which cannot
            // be read.
            retype(QStringLiteral("999"));
            click(fixture.control("EDCADCLICIDADE"));
            press(Qt::Key_End);
            type(QStringLiteral("x"));
            QVERIFY(fixture.editor().close()); // the window manager's close the same way
        }));
        QCOMPARE(fixture.desktop.errors, QStringList());
        // The unit price stays 2 and the hand-typed 999 stays, because the refused text is dropped
        // before any leave step; the edit shows the stored 2,0000 again.
        QCOMPARE(fixture.items().floatValue(u"PR_UNITA"), 2.0);
        QCOMPARE(fixture.items().floatValue(u"PR_TOTAL"), 999.0);
        QCOMPARE(fixture.control<QLineEdit>("EDCADCLICIDADE")->text(), QStringLiteral("2,0000"));
    }

    // An item changed by typing is posted with its derived status when the search moves off it;
    // an edit started elsewhere (an import) is posted as it is.
    void anItemPostedByTheSearchGetsItsStatus()
    {
        // Item 1 starts as "NÃO COTOU" so that the posted status is seen to change.
        EditorFixture fixture({item("1", 3, "NÃO COTOU"), item("2", 2)});
        QVERIFY(fixture.whileShown([&] {
            fixture.control("EDCADCLICIDADE")->setFocus();
            type(QStringLiteral("4"));
            // Unlike an edit started by dxButton6, typing keeps the search button enabled.
            QVERIFY(fixture.control("SpeedButton1")->isEnabled());
            // Queued before the click, which does not return while the search is up; it waits for
            // the search window, searches "C2" and confirms, moving the editor to item 2.
            QTimer::singleShot(0, [] {
                QVERIFY(QTest::qWaitFor([] { return qobject_cast<ItemSearch*>(QApplication::activeModalWidget()); }));
                QWidget* search = QApplication::activeModalWidget();
                QTest::keyClicks(search->findChild<QLineEdit*>("edbusca1"), QStringLiteral("C2"));
                QTest::mouseClick(search->findChild<QPushButton*>("SpeedButton2"), Qt::LeftButton);
            });
            click(fixture.control("SpeedButton1"));
            QCOMPARE(fixture.control<QLineEdit>("EDCADCLICODIGO")->text(), QStringLiteral("2"));
            // Waits for the editor to be the active window again before Escape is sent to it.
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &fixture.editor(); }));
            press(Qt::Key_Escape);
        }));
        Table& items = fixture.items();
        items.first();
        QCOMPARE(items.floatValue(u"PR_UNITA"), 4.0);
        QCOMPARE(items.text(u"STATUS"), QStringLiteral("COTOU"));
        QVERIFY(storedItems(fixture).contains(QStringLiteral("COTOU")));
        // A change made straight on the table to a typed item keeps the status "COTOU" when moving
        // off and back.
        items.edit();
        items.setText(u"MARCA", QStringLiteral("X"));
        items.next();
        items.prior();
        QCOMPARE(items.text(u"STATUS"), QStringLiteral("COTOU"));
        items.next();
        items.edit();
        // An edit on item 2 started by code and posted directly is stored as it is, with its
        // status still empty.
        items.setText(u"PR_UNITA", QStringLiteral("1"));
        items.post();
        QCOMPARE(items.text(u"STATUS"), QString());
    }

    // The program's end posts an item left in editing, with its status; a failing post is shown.
    void theProgramsEndKeepsAnItemLeftInEditing()
    {
        EditorFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            fixture.control("EDCADCLICIDADE")->setFocus();
            type(QStringLiteral("7"));
            press(Qt::Key_Escape);
        }));
        // Closing the main window posts item 1, left in Edit by Escape, with its derived status.
        fixture.mainWindow().close();
        const QList<QVariantMap> stored =
            readDataFile(fixture.dataFile(Schemas::proposalItem()), Schemas::proposalItem());
        QCOMPARE(stored.first().value("PR_UNITA").toDouble(), 7.0);
        QCOMPARE(stored.first().value("STATUS").toString(), QStringLiteral("COTOU"));

        EditorFixture full;
        QVERIFY(full.whileShown([&] {
            full.control("EDCADCLICIDADE")->setFocus();
            type(QStringLiteral("7"));
            press(Qt::Key_Escape);
        }));
        const QByteArray before = fileBytes(full.dataFile(Schemas::proposalItem()));
        {
            // The file may grow by only 10 bytes while the limit is in scope, so writing the
            // posted item fails; the limit ends after the close.
            FileSizeLimit limit(before.size() + 10);
            full.mainWindow().close();
        }
        // The price catalogue beside the data file cannot be written either, and says so once.
        const QStringList saveErrors = full.desktop.errors.filter(QStringLiteral("arquivo de dados"));
        // Exactly one error names the data file, at most one other comes from the catalogue, and
        // the data file keeps its earlier bytes.
        QCOMPARE(saveErrors.size(), 1);
        QVERIFY(full.desktop.errors.size() - saveErrors.size() <= 1);
        QCOMPARE(fileBytes(full.dataFile(Schemas::proposalItem())), before);
    }
};

RUZODA_TEST(ProposalEditorTest)
#include "ProposalEditorTest.moc"
