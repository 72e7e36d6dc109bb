/*
 * Checks the main window as MainWindowFixture builds it: its controls' captions, hints and
 * visibility, its frame, size and status bar, the file dialog settings, the focus order and
 * Enter-as-Tab moves, the tender grid's model and row indicator, and how runGuarded completes
 * error texts. Each test makes its own fixture, seeded with tender rows where needed, and calls
 * start before finding controls by object name. Keyboard and mouse input is simulated with QTest,
 * and the focus or the fixture's tables are inspected afterwards. The error texts are read back
 * from a ScriptedDesktop rather than a real message box.
 */
#include "MainWindowFixture.h"
#include "TestRegistry.h"
#include "shared/AppError.h"
#include "shared/ErrorGuard.h"
#include "windows/controls/DataGrid.h"
#include "windows/controls/EnterAsTab.h"
#include "windows/controls/StatusBar.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void theMainWindowsControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("visible");
        // Each row is named after the control's object name, which is also the lookup key;
        // captions and hints go through fromUtf8 because they hold accented letters.
        const auto row = [](const char* name, const char* caption, const char* hint, bool visible) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << QString::fromUtf8(hint)
                                << visible;
        };
        // Captions keep their trailing spaces, and QCOMPARE checks them exactly.
        row("dxButton2", " &Buscar Pregão     ", "Localiza o Pregão a ser Trabalhado", true);
        row("dxButton3", "&Sair                  ", "Sair do Sistema", true);
        // numpreg and JvXPButton1 exist but start hidden; tabOrder shows them before walking the
        // focus chain.
        row("numpreg", "", "", false);
        row("DBGrid1", "", "Duplo Clique Seleciona", true);
        row("dxButton1", "&Primeiro", "Primeiro Registro", true);
        row("dxButton9", "&Anterior", "Registro Anterior", true);
        row("dxButton10", "P&róximo", "Próximo Registro", true);
        row("dxButton11", "Ú&ltimo", "Último Registro", true);
        row("JvXPButton1", "&Copiar os Arquivos Com Pregão para Dispositivo.   ", "Efetua Cópia dos dados", false);
        row("arqvorkel", "", "", true);
        row("Button1", "Importar", "Importar o Arquivo Selecionado", true);
        row("dxButton4", "&relatório", "Relatório de Conferência das Propostas Cadastradas.", true);
        row("proposalLetterButton", "Car&ta Proposta", "Carta Proposta do Pregão, com o valor global por extenso.",
            true);
        row("catalogueButton", "Catálo&go de Preços", "Preços cotados em todos os pregões, por palavras da descrição.",
            true);
        row("ArqRetorno", "", "", true);
        row("FlatButton1", "Importar", "Importar o Arquivo Selecionado", true);
        row("Label10", "Selecione o Arquivo enviado pela Pref.  ser Importado:", "", true);
        row("Label1", "Selecione o Arquivo GERADO  a ser Importado, caso queira ALTERÁ-LO:", "", true);
    }

    void theMainWindowsControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(bool, visible);
        MainWindowFixture fixture;
        fixture.start();
        auto* control = fixture.mainWindow().findChild<QWidget*>(name);
        QVERIFY(control);
        // Only buttons, labels and line edits have a text read; any other control, such as the
        // grid, is compared against an empty caption.
        QString text;
        if (auto* button = qobject_cast<QPushButton*>(control))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            text = edit->text();
        QCOMPARE(text, caption);
        QCOMPARE(control->toolTip(), hint);
        QCOMPARE(control->isVisible(), visible);
    }

    void theWindowItself()
    {
        MainWindowFixture fixture;
        MainWindow& mainWindow = fixture.start();
        // The window is drawn without the system frame.
        QVERIFY(mainWindow.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(mainWindow.size(), QSize(804, 381));
        QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Ruzoda"));
        auto* status = fixture.control<StatusBar>("StatusBar1");
        // Panel 3 holds the version and panel 1 starts empty; panel 0 carries hints, as the next
        // test shows.
        QCOMPARE(status->panelText(3), QStringLiteral("v.2.0.1"));
        QCOMPARE(status->panelText(1), QString());
        QCOMPARE(fixture.book().openDialog().title, QStringLiteral("Selecione o Arquivo INI"));
        // The open and save dialogs share one filter and one default extension.
        for (const FileDialogSettings* dialog : {&fixture.book().openDialog(), &fixture.book().saveDialog()}) {
            QCOMPARE(dialog->filter, QStringLiteral("Arquivos de Fornecedores|*.for"));
            QCOMPARE(dialog->defaultExtension, QStringLiteral("*.for"));
        }
        QCOMPARE(fixture.control<QLineEdit>("numpreg")->font().pixelSize(), 24);
    }

    void theStatusBarShowsTheHintUnderTheMouse()
    {
        MainWindowFixture fixture;
        fixture.start();
        auto* status = fixture.control<StatusBar>("StatusBar1");
        QTest::mouseMove(fixture.control<QPushButton>("dxButton3"));
        // QTRY_COMPARE keeps processing events until the panel matches or the wait times out, so
        // the hint may arrive after mouseMove returns.
        QTRY_COMPARE(status->panelText(0), QStringLiteral("Sair do Sistema"));
        QTest::mouseMove(fixture.control<QPushButton>("dxButton1"));
        QTRY_COMPARE(status->panelText(0), QStringLiteral("Primeiro Registro"));
    }

    void tabOrder()
    {
        MainWindowFixture fixture;
        MainWindow& mainWindow = fixture.start();
        fixture.control<QLineEdit>("numpreg")->show();
        fixture.control<QPushButton>("JvXPButton1")->show();
        QStringList order;
        QWidget* first = fixture.control<QPushButton>("dxButton2");
        QWidget* control = first;
        // Walks the whole focus chain once, from dxButton2 back round to it, keeping only named
        // widgets of this window that accept Tab focus; unnamed inner widgets and other windows'
        // widgets are passed over.
        do {
            if (control->focusPolicy() & Qt::TabFocus && control->window() == &mainWindow
                && !control->objectName().isEmpty())
                order.append(control->objectName());
            control = control->nextInFocusChain();
        } while (control != first);
        // proposalLetterButton and catalogueButton come last, although their rows sit before
        // ArqRetorno in the control list.
        QCOMPARE(order, QStringList({"dxButton2", "dxButton3", "numpreg", "DBGrid1", "dxButton1", "dxButton9",
                                     "dxButton10", "dxButton11", "JvXPButton1", "arqvorkel", "Button1", "dxButton4",
                                     "ArqRetorno", "FlatButton1", "proposalLetterButton", "catalogueButton"}));
    }

    void enterMovesToTheNextControlAndPressesButtons()
    {
        // Two tender rows, so that the last-record button has a row to move to.
        MainWindowFixture fixture({{{"NUM_PREGAO", "1"}}, {{"NUM_PREGAO", "2"}}});
        MainWindow& mainWindow = fixture.start();
        // Focuses the named control, presses Return and reports which widget holds the focus
        // afterwards, or an empty name if none does.
        const auto enterIn = [&](const char* name) {
            auto* control = mainWindow.findChild<QWidget*>(QString::fromLatin1(name));
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Return);
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };
        QCOMPARE(enterIn("arqvorkel"), QStringLiteral("Button1"));
        QCOMPARE(enterIn("ArqRetorno"), QStringLiteral("FlatButton1"));
        QCOMPARE(enterIn("DBGrid1"), QStringLiteral("dxButton1"));
        // With Button1 disabled, Enter from arqvorkel passes it over and lands on dxButton4, the
        // next control that can take the focus.
        fixture.control<QPushButton>("Button1")->setEnabled(false);
        QCOMPARE(enterIn("arqvorkel"), QStringLiteral("dxButton4"));

        // A focused button takes Enter itself; the hidden JvXPButton1 is not visited either.
        QCOMPARE(enterIn("dxButton11"), QStringLiteral("dxButton11"));
        // The press on dxButton11 moved the tenders to the last row, whose number is 2.
        QCOMPARE(fixture.book().tenders().text(u"NUM_PREGAO"), QStringLiteral("2"));
        QTest::keyClick(fixture.control<QPushButton>("dxButton11"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("arqvorkel"));
    }

    void enterOnANotebooksTabRowMovesOn()
    {
        // A bare window outside the fixture, with EnterAsTab installed on it alone, so only the
        // tab widget's own behaviour is exercised.
        QWidget window;
        auto* notebook = new QTabWidget(&window);
        auto* page = new QWidget;
        auto* edit = new QLineEdit(page);
        notebook->addTab(page, QStringLiteral("Pr&incipal"));
        EnterAsTab::install(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTabBar* tabRow = notebook->tabBar();
        tabRow->setFocus();
        // Enter on the tab row moves the focus into the page's line edit instead of leaving it on
        // the bar.
        QTest::keyClick(tabRow, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void theTenderGrid()
    {
        // The date is given as a QDate, so the grid's date column is expected to show it formatted
        // as 10/03/2015.
        MainWindowFixture fixture({{{"NUM_PREGAO", "045/2015"},
                                    {"DATA", QDate(2015, 3, 10)},
                                    {"PREFEITURA", "EXEMPLO"},
                                    {"CNPJ_PREF", "98.765.432/0001-98"},
                                    {"prazo_proposta", "20/03/2015"}}});
        fixture.start();
        auto* grid = fixture.control<DataGrid>("DBGrid1");
        // The tester watches the grid's model for consistency for as long as it lives and reports
        // any breach as a test failure.
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList titles;
        QStringList values;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            titles.append(grid->model()->headerData(column, Qt::Horizontal).toString());
            values.append(grid->model()->index(0, column).data().toString());
        }
        // The last column shows its field name as its title.
        QCOMPARE(titles, QStringList({"Nº Pregão", "Data", "Prefeitura", "CNPJ", "prazo_proposta"}));
        QCOMPARE(values, QStringList({"045/2015", "10/03/2015", "EXEMPLO", "98.765.432/0001-98", "20/03/2015"}));
        QVERIFY(grid->editTriggers() == QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);

        Table& tenders = fixture.book().tenders();
        // Inserting and posting a second tender adds a grid row and makes it the grid's current
        // row.
        tenders.insert();
        tenders.setText(u"NUM_PREGAO", QStringLiteral("046/2015"));
        tenders.post();
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->currentIndex().row(), 1);

        // A click below the last row changes nothing: the grid still shows the current row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, grid->viewport()->height() - 2));
        QCOMPARE(tenders.currentIndex(), 1);
        QCOMPARE(grid->selectionModel()->selectedRows(), QModelIndexList({grid->model()->index(1, 0)}));
    }

    void theRowIndicatorMarksTheCurrentRow()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "1"}}, {{"NUM_PREGAO", "2"}}, {{"NUM_PREGAO", "3"}}});
        fixture.start();
        QHeaderView* indicator = fixture.control<DataGrid>("DBGrid1")->verticalHeader();
        // Rows whose part of the strip holds dark pixels inside its borders.
        const auto markedRows = [indicator] {
            const QImage strip = indicator->viewport()->grab().toImage();
            QList<int> rows;
            for (int row = 0; row < indicator->count(); ++row) {
                const int top = indicator->sectionViewportPosition(row);
                bool dark = false;
                // A two-pixel margin on every side keeps the section borders out of the count; a
                // pixel is taken as dark when its gray level is below 96.
                for (int y = top + 2; y < top + indicator->sectionSize(row) - 2; ++y) {
                    for (int x = 2; x < strip.width() - 2; ++x)
                        dark = dark || qGray(strip.pixel(x, y)) < 96;
                }
                if (dark)
                    rows.append(row);
            }
            return rows;
        };
        QCOMPARE(markedRows(), QList<int>({0}));
        // Moving the table directly, without the grid, also moves the mark.
        fixture.book().tenders().last();
        QCOMPARE(markedRows(), QList<int>({2}));
        // dxButton9 steps back one row, from the third to the second.
        QTest::mouseClick(fixture.control<QPushButton>("dxButton9"), Qt::LeftButton);
        QCOMPARE(markedRows(), QList<int>({1}));
    }

    void theErrorBoxCompletesTheText_data()
    {
        // The rows show the completion rule: a full stop is added after a letter, a digit or a
        // question mark, but not after a full stop, a quote or a closing bracket; an empty text
        // stays empty, and the date message also gains a line with the expected format.
        QTest::addColumn<QString>("raised");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << QStringLiteral("'abc' is not a valid date")
                                << QStringLiteral("'abc' is not a valid date.\nUse o formato dd/mm/aaaa.");
        QTest::newRow("full stop") << QStringLiteral("Fim.") << QStringLiteral("Fim.");
        QTest::newRow("quote") << QStringLiteral("'' is not a valid floating point value'")
                               << QStringLiteral("'' is not a valid floating point value'");
        QTest::newRow("question mark") << QStringLiteral("Onde?") << QStringLiteral("Onde?.");
        QTest::newRow("closing bracket") << QStringLiteral("(x)") << QStringLiteral("(x)");
        QTest::newRow("digit") << QStringLiteral("linha 3") << QStringLiteral("linha 3.");
        QTest::newRow("empty") << QString() << QString();
    }

    void theErrorBoxCompletesTheText()
    {
        QFETCH(QString, raised);
        QFETCH(QString, shown);
        // runGuarded stops the thrown AppError, and the scripted desktop records the text it would
        // show.
        ScriptedDesktop desktop;
        bool after = false;
        runGuarded(desktop, [&] {
            throw AppError(raised);
            after = true;
        });
        // after staying false shows that the throw ended the body before its next statement.
        QVERIFY(!after);
        QCOMPARE(desktop.errors, QStringList({shown}));
    }
};

RUZODA_TEST(ControlsTest)
#include "ControlsTest.moc"
