/*
 * Checks the data-bound controls in EntryWindow, a small window over one table that is written to
 * a temporary data file. The tests cover DataEdit display formats and which keys start editing,
 * how numbers are read with Brazilian Portuguese separators, input masks, DataComboBox choices,
 * and FocusMoves' leave and enter handlers working with Enter-as-Tab. init sets the process
 * formats before every test, so numbers show and parse with dot thousands and comma decimals. Each
 * test builds a window, may register onLeave or onEnter handlers that append to events, drives it
 * with simulated keys and clicks, and then compares the table, the shown text, desktop.errors and
 * the focus.
 */
#include "DataFiles.h"
#include "ScriptedDesktop.h"
#include "TestRegistry.h"
#include "records/DataSource.h"
#include "records/Schemas.h"
#include "shared/Formats.h"
#include "windows/controls/DataComboBox.h"
#include "windows/controls/DataEdit.h"
#include "windows/controls/EnterAsTab.h"
#include "windows/controls/FocusMoves.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A small data-entry window over one table: bound edits, a plain edit and a button, with the
// program's focus moves and Enter-as-Tab.
class EntryWindow : public QWidget {
public:
    // Writes the rows to a data file in the temporary folder and opens the table on it, then
    // builds one DataEdit per named field, in order, followed by the plain edit and the OK button.
    // EnterAsTab and FocusMoves are set up only after every control exists; tests that add
    // controls later call watchControls again.
    EntryWindow(const RecordSchema& schema, const QList<QVariantMap>& rows, const QStringList& fields)
        : table(schema, QStringLiteral("IBProposta")), source(table, QStringLiteral("Dataproposta"))
    {
        const QString path = m_dir.filePath(schema.dataFileName());
        writeDataFile(path, schema, rows);
        table.setDataFile(path);
        table.open();
        auto* layout = new QVBoxLayout(this);
        for (const QString& field : fields) {
            auto* edit = new DataEdit(source, desktop, field, this);
            edit->setObjectName(field);
            layout->addWidget(edit);
        }
        plain = new QLineEdit(this);
        plain->setObjectName(QStringLiteral("plain"));
        layout->addWidget(plain);
        button = new QPushButton(QStringLiteral("&OK"), this);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this] { events.append(QStringLiteral("OK")); });
        EnterAsTab::install(this);
        moves = new FocusMoves(*this, desktop);
        moves->watchControls();
        show();
        activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(this));
    }

    DataEdit* edit(const char* field) const { return findChild<DataEdit*>(QString::fromLatin1(field)); }
    // A handler that notes that it ran and names `next`.
    FocusMoves::Handler noting(const QString& name, QWidget* next = nullptr)
    {
        return [this, name, next] {
            events.append(name);
            return next;
        };
    }

    ScriptedDesktop desktop;
    // table is declared before source because source is built on it in the initializer list;
    // reversing them would hand source a table not yet constructed.
    Table table;
    DataSource source;
    FocusMoves* moves = nullptr;
    QLineEdit* plain = nullptr;
    QPushButton* button = nullptr;
    // Names appended by handlers and by the OK button, in the order they ran.
    QStringList events;

private:
    QTemporaryDir m_dir;
};

// A proposal item row with a number, a unit price and a fixed brand.
QVariantMap item(const char* number, double price)
{
    return {{QStringLiteral("Nitem"), QString::fromLatin1(number)},
            {QStringLiteral("PR_UNITA"), price},
            {QStringLiteral("MARCA"), QStringLiteral("ACME")}};
}

} // namespace

class DataControlsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so a price such as 1234.5 shows as 1.234,5000.
    void init() { Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void aBoundEditShowsTheCurrentRowInItsDisplayFormat()
    {
        EntryWindow window(Schemas::proposalItem(), {item("1", 1234.5), item("2", 0.25)}, {"PR_UNITA", "MARCA"});
        DataEdit* price = window.edit("PR_UNITA");
        // PR_UNITA shows four decimals with grouping, so 1234.5 becomes 1.234,5000; the display
        // follows the current row and the row being edited.
        QCOMPARE(price->text(), QStringLiteral("1.234,5000"));
        window.table.next();
        QCOMPARE(price->text(), QStringLiteral("0,2500"));
        window.table.edit();
        window.table.setText(u"PR_UNITA", QStringLiteral("7,5"));
        QCOMPARE(price->text(), QStringLiteral("7,5000")); // also while editing
        window.table.cancel();
        QCOMPARE(price->text(), QStringLiteral("0,2500"));
        QCOMPARE(window.edit("MARCA")->maxLength(), 255);
    }

    void aLongTextIsShownFromItsFirstCharacter()
    {
        const QString longBrand = QStringLiteral("INICIO ") + QString(200, u'X') + QStringLiteral(" FIM");
        QVariantMap second = item("2", 1);
        second[QStringLiteral("MARCA")] = longBrand;
        EntryWindow window(Schemas::proposalItem(), {item("1", 1), second}, {"MARCA"});
        DataEdit* brand = window.edit("MARCA");
        window.table.next();
        QCOMPARE(brand->text(), longBrand);
        // After the move to a row whose brand has 211 characters, the cursor sits at position 0,
        // so the start of the text is in view.
        QCOMPARE(brand->cursorPosition(), 0);
    }

    void keysThatPutTheRowIntoEditing_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("edits");
        QTest::newRow("a letter") << QKeySequence(Qt::Key_X) << true;
        QTest::newRow("backspace") << QKeySequence(Qt::Key_End, Qt::Key_Backspace) << true;
        QTest::newRow("delete") << QKeySequence(Qt::Key_Home, Qt::Key_Delete) << true;
        QTest::newRow("paste") << QKeySequence(QKeySequence::Paste) << true;
        QTest::newRow("cut") << QKeySequence(Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_X) << true;
        // Only keys that change the text start editing; deleting at either end, cutting with no
        // selection, undoing with nothing to undo, cursor moves and copying leave the table
        // browsing.
        QTest::newRow("cut with nothing selected") << QKeySequence(QKeySequence::Cut) << false;
        QTest::newRow("backspace at the start") << QKeySequence(Qt::Key_Home, Qt::Key_Backspace) << false;
        QTest::newRow("delete at the end") << QKeySequence(Qt::Key_End, Qt::Key_Delete) << false;
        QTest::newRow("undo with nothing to undo") << QKeySequence(QKeySequence::Undo) << false;
        QTest::newRow("left") << QKeySequence(Qt::Key_Left) << false;
        QTest::newRow("home") << QKeySequence(Qt::Key_Home) << false;
        QTest::newRow("copy") << QKeySequence(QKeySequence::Copy) << false;
        QTest::newRow("select all") << QKeySequence(QKeySequence::SelectAll) << false;
    }

    void keysThatPutTheRowIntoEditing()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(bool, edits);
        EntryWindow window(Schemas::proposalItem(), {item("1", 1)}, {"MARCA"});
        // The clipboard holds text so that the paste row has something to insert.
        QGuiApplication::clipboard()->setText(QStringLiteral("X"));
        DataEdit* brand = window.edit("MARCA");
        brand->setFocus();
        QTest::keySequence(brand, keys);
        QCOMPARE(window.table.isEditing(), edits);
        // No key adds a row; the table still has its single record.
        QCOMPARE(window.table.recordCount(), 1);
    }

    void typingIntoAnEmptyTableAddsARow()
    {
        EntryWindow window(Schemas::proposalItem(), {}, {"MARCA"});
        window.edit("MARCA")->setFocus();
        QTest::keyClicks(window.edit("MARCA"), QStringLiteral("AB"));
        // Typing into a table with no rows puts it in Insert, and the typed text stays shown.
        QCOMPARE(window.table.state(), TableState::Insert);
        QCOMPARE(window.edit("MARCA")->text(), QStringLiteral("AB"));
    }

    void leavingWritesTheTextBeforeTheLeaveHandler()
    {
        EntryWindow window(Schemas::proposalItem(), {item("1", 1)}, {"PR_UNITA", "MARCA"});
        DataEdit* price = window.edit("PR_UNITA");
        // The handler reads the table when it runs, so the recorded text shows whether the edit
        // wrote its value before the handler.
        window.moves->onLeave(price, [&] {
            window.events.append(window.table.text(u"PR_UNITA"));
            return nullptr;
        });
        price->setFocus();
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("1234,5"));
        QTest::keyClick(price, Qt::Key_Return);
        // The stored text is 1234,5, while the edit, once left, shows it formatted as 1.234,5000.
        QCOMPARE(window.events, QStringList({"1234,5"}));
        QVERIFY(window.edit("MARCA")->hasFocus());
        QCOMPARE(price->text(), QStringLiteral("1.234,5000"));
    }

    void aTextTheFieldRefusesKeepsTheFocus()
    {
        EntryWindow window(Schemas::proposalItem(), {item("1", 1)}, {"PR_UNITA", "MARCA"});
        DataEdit* price = window.edit("PR_UNITA");
        window.moves->onLeave(price, window.noting(QStringLiteral("leave")));
        window.moves->onEnter(window.edit("MARCA"), window.noting(QStringLiteral("enter")));
        price->setFocus();
        price->selectAll();
        // 12.5 uses a dot for the decimals, which the Brazilian format refuses.
        QTest::keyClicks(price, QStringLiteral("12.5"));
        QTest::keyClick(price, Qt::Key_Tab);
        QCOMPARE(window.desktop.errors,
                 QStringList(
                     {"'12.5' is not a valid floating point value.\nUse vírgula para os decimais, por exemplo 12,5."}));
        // On refusal the focus stays, the typed text is kept, neither handler runs, and the field
        // keeps its old value of 1.
        QVERIFY(price->hasFocus());
        QCOMPARE(price->text(), QStringLiteral("12.5"));
        QVERIFY(window.events.isEmpty());
        QCOMPARE(window.table.floatValue(u"PR_UNITA"), 1.0);
    }

    void aNumberIsReadWithTheSeparatorsItIsShownWith_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("stored");
        // 1.234,6 has the dot as a thousands separator and the comma as the decimal one, so it is
        // stored as 1234,6; 12.34 puts the dot where no group of three digits follows and is
        // refused, leaving 1; a text field stores the dot as typed.
        QTest::newRow("in their places") << "PR_UNITA"
                                         << "1.234,6" << QStringList() << "1234,6";
        QTest::newRow("out of place")
            << "PR_UNITA"
            << "12.34"
            << QStringList(
                   {"'12.34' is not a valid floating point value.\nUse vírgula para os decimais, por exemplo 12,5."})
            << "1";
        QTest::newRow("a text field keeps them") << "MARCA"
                                                 << "1.234" << QStringList() << "1.234";
    }

    void aNumberIsReadWithTheSeparatorsItIsShownWith()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, errors);
        QFETCH(QString, stored);
        EntryWindow window(Schemas::proposalItem(), {item("1", 1)}, {"PR_UNITA", "MARCA"});
        DataEdit* edit = window.findChild<DataEdit*>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(window.desktop.errors, errors);
        // The focus stays on the edit exactly when an error was shown.
        QCOMPARE(edit->hasFocus(), !errors.isEmpty());
        QCOMPARE(window.table.text(field), stored);
    }

    void masksYieldTheStoredForms_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // An empty masked field is stored with its literal separators and spaces in the blanks; a
        // partial CPF fills from the left, and a refused letter leaves its place blank, so 1A2
        // gives 12 and then blanks.
        QTest::newRow("empty CPF") << "CPF"
                                   << ""
                                   << "   .   .   -  ";
        QTest::newRow("empty CNPJ") << "CNPJ"
                                    << ""
                                    << "  .   .   /    -  ";
        QTest::newRow("CPF") << "CPF"
                             << "12345678909"
                             << "123.456.789-09";
        QTest::newRow("part of a CPF") << "CPF"
                                       << "1234"
                                       << "123.4  .   -  ";
        QTest::newRow("letters are refused") << "CPF"
                                             << "1A2"
                                             << "12 .   .   -  ";
        QTest::newRow("CEP") << "cep"
                             << "12345678"
                             << "12.345-678";
    }

    void masksYieldTheStoredForms()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        EntryWindow window(Schemas::supplier(), {{{"codigo", 1}, {"Num_pregao", "1"}}}, {field});
        DataEdit* edit = window.findChild<DataEdit*>(field);
        edit->setFocus();
        // Home puts the cursor at the mask's first position before typing.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->fieldText(), stored);
        // Only rows with typed text leave the edit and check the table.
        if (!typed.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Tab);
            QCOMPARE(window.table.text(field), stored);
        }
    }

    void theFocusEndsOnTheLastControlNamed()
    {
        EntryWindow window(Schemas::proposalItem(), {item("1", 1)}, {"Nitem", "MARCA", "QTD"});
        QWidget* number = window.edit("Nitem");
        QWidget* brand = window.edit("MARCA");
        QWidget* quantity = window.edit("QTD");
        // The handlers chain: leaving Nitem names QTD, entering QTD names plain, and entering
        // plain names QTD again. The events show that the chain stops after plain's handler with
        // the focus on QTD, and that MARCA, next in Tab order, is never entered.
        window.moves->onLeave(number, window.noting(QStringLiteral("leave Nitem"), quantity));
        window.moves->onEnter(quantity, window.noting(QStringLiteral("enter QTD"), window.plain));
        window.moves->onEnter(window.plain, window.noting(QStringLiteral("enter plain"), quantity));
        window.moves->onEnter(brand, window.noting(QStringLiteral("enter MARCA")));
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Tab);
        QCOMPARE(window.events, QStringList({"leave Nitem", "enter QTD", "enter plain"}));
        QVERIFY(quantity->hasFocus());
    }

    void aHandlerThatOpensAWindowRunsOnce()
    {
        EntryWindow window(Schemas::proposalItem(), {item("1", 1)}, {"MARCA"});
        QDialog other(&window);
        // The handler opens a modal dialog that a zero-delay timer accepts, so the dialog's event
        // loop runs in the middle of the focus move.
        window.moves->onLeave(window.edit("MARCA"), [&]() -> QWidget* {
            window.events.append(QStringLiteral("leave"));
            QTimer::singleShot(0, &other, &QDialog::accept);
            other.exec();
            return nullptr;
        });
        window.moves->onEnter(window.plain, window.noting(QStringLiteral("enter")));
        window.edit("MARCA")->setFocus();
        QTest::keyClick(window.edit("MARCA"), Qt::Key_Tab);
        // QTRY_VERIFY processes events until the timer has closed the dialog.
        QTRY_VERIFY(!other.isVisible());
        // The focus coming back with the window's activation is no move: no handler runs again.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Each handler ran once, and the focus ends on plain, where the Tab from MARCA led.
        QCOMPARE(window.events, QStringList({"leave", "enter"}));
        QCOMPARE(window.focusWidget(), window.plain);
    }

    void aComboBoxChoiceIsTakenLikeTyping_data()
    {
        QTest::addColumn<QList<QVariantMap>>("rows");
        QTest::newRow("a row") << QList<QVariantMap>{{{"codigo", 1}, {"Num_pregao", "1"}}};
        QTest::newRow("an empty table") << QList<QVariantMap>{};
    }

    void aComboBoxChoiceIsTakenLikeTyping()
    {
        QFETCH(QList<QVariantMap>, rows);
        EntryWindow window(Schemas::supplier(), rows, {});
        auto* person = new DataComboBox(window.source, window.desktop, QStringLiteral("Pessoa"), {"F", "J"}, &window);
        window.layout()->addWidget(person);
        person->show();
        // The combo box was added after the window was built, so watchControls runs again to cover
        // it.
        window.moves->watchControls();
        // Neither the empty table nor the row, which has no Pessoa value, selects a choice at
        // first.
        QCOMPARE(person->currentText(), QString());
        person->setFocus();
        // The row is already being edited when the choice reaches the text.
        connect(person, &QComboBox::currentTextChanged, &window, [&] { QVERIFY(window.table.isEditing()); });
        // The first Down picks F from the empty text; the second picks J, which Tab then writes to
        // Pessoa.
        QTest::keyClick(person, Qt::Key_Down);
        QCOMPARE(person->currentText(), QStringLiteral("F"));
        QVERIFY(window.table.isEditing());
        QTest::keyClick(person, Qt::Key_Down);
        QTest::keyClick(person, Qt::Key_Tab);
        QCOMPARE(window.table.text(u"Pessoa"), QStringLiteral("J"));
        window.table.post();
        window.table.edit();
        // Changing the field in the table updates the box, so the binding works in both
        // directions.
        window.table.setText(u"Pessoa", QStringLiteral("F"));
        QCOMPARE(person->currentText(), QStringLiteral("F"));
    }

    void aButtonIsPressedOnlyAfterACleanMove_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("showsMessage");
        QTest::addColumn<bool>("byAccessKey");
        QTest::addColumn<QStringList>("events");
        // The button is pressed only when leaving the edit went cleanly: a conversion error stops
        // both the leave handler and the press, and a message shown by the leave handler stops the
        // press after the handler has run. A click and the access key behave the same.
        QTest::newRow("clean click") << "5" << false << false << QStringList({"leave", "OK"});
        QTest::newRow("clean access key") << "5" << false << true << QStringList({"leave", "OK"});
        QTest::newRow("conversion error, click") << "5.0" << false << false << QStringList();
        QTest::newRow("conversion error, access key") << "5.0" << false << true << QStringList();
        QTest::newRow("message shown, click") << "5" << true << false << QStringList({"leave"});
        QTest::newRow("message shown, access key") << "5" << true << true << QStringList({"leave"});
    }

    void aButtonIsPressedOnlyAfterACleanMove()
    {
        QFETCH(QString, price);
        QFETCH(bool, showsMessage);
        QFETCH(bool, byAccessKey);
        QFETCH(QStringList, events);
        EntryWindow window(Schemas::proposalItem(), {item("1", 1)}, {"PR_UNITA"});
        DataEdit* edit = window.edit("PR_UNITA");
        window.moves->onLeave(edit, [&]() -> QWidget* {
            window.events.append(QStringLiteral("leave"));
            if (showsMessage)
                window.desktop.showMessage(QStringLiteral("CPF inválido"));
            return window.plain; // a handler that sends the focus elsewhere does not stop the press
        });
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, price);
        // Alt+O matches the access key in the &OK caption.
        if (byAccessKey)
            QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
        else
            QTest::mouseClick(window.button, Qt::LeftButton);
        QCOMPARE(window.events, events);
    }
};

RUZODA_TEST(DataControlsTest)
#include "DataControlsTest.moc"
