/*
 * Tests the main window over the tenders that MainWindowFixture writes. It covers locating a
 * tender by typing its number, double clicks on the grid, what leaving the number box does, access
 * keys, Escape, the editor's buttons following the proposal table, the exchange-file buttons and
 * the tender navigation buttons. Leaving the box opens the supplier registration and then the
 * editor as modal windows; a ModalCloser closes each one and keeps its name, so the tests can
 * check both opened, and only once each. The cleanup slot fails any test that leaves a modal
 * window open.
 */
#include "MainWindowFixture.h"
#include "TestRegistry.h"
#include "report/preview/ReportPreview.h"
#include "windows/controls/DataGrid.h"
#include "windows/editor/ProposalEditor.h"

#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The PREFEITURA values A, B and C tell which tender is current. The number "ABC" lets letters be
// typed into the box.
QList<QVariantMap> threeTenders()
{
    return {{{"NUM_PREGAO", "001/2015"}, {"PREFEITURA", "A"}},
            {{"NUM_PREGAO", "002/2015"}, {"PREFEITURA", "B"}},
            {{"NUM_PREGAO", "ABC"}, {"PREFEITURA", "C"}}};
}

// Mouse events sent to the grid's viewport need viewport coordinates, which visualRect gives.
QPoint rowCentre(DataGrid* grid, int row)
{
    return grid->visualRect(grid->model()->index(row, 0)).center();
}

// Shows the tender-number box, types `typed` into it and waits until it has the focus.
QLineEdit* enterNumberBox(MainWindowFixture& fixture, const QString& typed)
{
    // dxButton2 shows the number box and moves the focus into it.
    QTest::mouseClick(fixture.control<QPushButton>("dxButton2"), Qt::LeftButton);
    auto* number = fixture.control<QLineEdit>("numpreg");
    // The focus arrives later through the event loop, so the helper waits for it and only warns,
    // letting the test report its own failures.
    if (!QTest::qWaitFor([number] { return number->hasFocus(); }))
        qWarning("numpreg did not get the focus");
    QTest::keyClicks(number, typed);
    return number;
}

// A bool added to an int counts 1 for each visible report preview.
int openPreviews()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<ReportPreview*>(window) && window->isVisible();
    return count;
}

// Leaving the box opened the supplier registration and then the editor, once each, before the
// user's action returned; nothing else ran: no operation, no dialog, no cursor move.
void checkOnlyTheBoxWasLeft(MainWindowFixture& fixture, const ModalCloser& closer, int tenderRow)
{
    // Expected order of the modal windows: the supplier registration first, then the editor.
    const QStringList leaveWindows{"Tcadastro_fornecedor", "TCadastro01"};
    QCOMPARE(closer.seen, leaveWindows);
    // Processing pending events and checking again catches a second opening that was queued
    // instead of run at once.
    QCoreApplication::processEvents();
    QCOMPARE(closer.seen, leaveWindows);
    MainWindow& mainWindow = fixture.mainWindow();
    QVERIFY(mainWindow.isVisible());
    QVERIFY(fixture.book().tenders().isOpen());
    QCOMPARE(fixture.book().tenders().currentIndex(), tenderRow);
    QCOMPARE(openPreviews(), 0);
    QVERIFY(fixture.desktop.dialogsShown.isEmpty());
    QVERIFY(fixture.desktop.questions.isEmpty());
    QVERIFY(fixture.desktop.messages.isEmpty());
    QVERIFY(fixture.desktop.errors.isEmpty());
    // Closing the editor leads on to the return files.
    QCOMPARE(mainWindow.focusWidget(), fixture.control<QPushButton>("JvXPButton1"));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs cleanup after each test; a modal left open would block every later test.
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void typingANumberLocatesTheTender()
    {
        MainWindowFixture fixture(threeTenders());
        MainWindow& mainWindow = fixture.start();
        auto* number = fixture.control<QLineEdit>("numpreg");
        QVERIFY(!number->isVisible());
        QTest::mouseClick(fixture.control<QPushButton>("dxButton2"), Qt::LeftButton);
        QVERIFY(number->isVisible());
        QTRY_VERIFY(number->hasFocus());

        // Typing "002/2015" locates tender B on grid row 1. Adding "9" makes "002/20159", which
        // matches no tender, so B stays current.
        QTest::keyClicks(number, QStringLiteral("002/2015"));
        QCOMPARE(fixture.book().tenders().text(u"PREFEITURA"), QStringLiteral("B"));
        QCOMPARE(fixture.control<DataGrid>("DBGrid1")->currentIndex().row(), 1);
        QTest::keyClicks(number, QStringLiteral("9"));
        QCOMPARE(fixture.book().tenders().text(u"PREFEITURA"), QStringLiteral("B"));
        number->clear();
        // The box turns "abc" into "ABC", which locates tender C.
        QTest::keyClicks(number, QStringLiteral("abc"));
        QCOMPARE(number->text(), QStringLiteral("ABC"));
        QCOMPARE(fixture.book().tenders().text(u"PREFEITURA"), QStringLiteral("C"));
    }

    void doubleClickingATenderTakesItsNumber()
    {
        MainWindowFixture fixture(threeTenders());
        MainWindow& mainWindow = fixture.start();
        auto* grid = fixture.control<DataGrid>("DBGrid1");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 1));
        QCOMPARE(fixture.book().tenders().text(u"PREFEITURA"), QStringLiteral("B"));
        // The first click makes row 1 current; the double click on it then shows the box filled
        // with that row's number.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 1));
        auto* number = fixture.control<QLineEdit>("numpreg");
        QVERIFY(number->isVisible());
        QCOMPARE(number->text(), QStringLiteral("002/2015"));
        QTRY_VERIFY(number->hasFocus());
        QCOMPARE(fixture.book().tenders().currentIndex(), 1);
    }

    void doubleClickingTheGrid_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("taken");
        QTest::newRow("a row") << QStringLiteral("row 0") << QStringLiteral("001/2015");
        QTest::newRow("the last row") << QStringLiteral("row 2") << QStringLiteral("ABC");
        QTest::newRow("the current row") << QStringLiteral("row 1") << QStringLiteral("002/2015");
        // An empty expected number means the double click must change nothing.
        QTest::newRow("below the last row") << QStringLiteral("below") << QString();
        QTest::newRow("a column title") << QStringLiteral("title") << QString();
        QTest::newRow("the row indicator") << QStringLiteral("indicator") << QString();
    }

    // A real double click with nothing before it: on a row it takes that row's number into the
    // box; elsewhere it changes nothing, the grid still showing the current tender.
    void doubleClickingTheGrid()
    {
        QFETCH(QString, where);
        QFETCH(QString, taken);
        MainWindowFixture fixture(threeTenders());
        MainWindow& mainWindow = fixture.start();
        auto* grid = fixture.control<DataGrid>("DBGrid1");
        fixture.book().tenders().moveTo(1);
        grid->setFocus();
        // The row-indicator case clicks at the height of row 0's middle, beside the first row.
        const int firstRowMiddle = rowCentre(grid, 0).y();
        // The row comes from the last character of the label, so "row 2" gives 2.
        if (where.startsWith(u"row"))
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, where.back().digitValue()));
        else if (where == u"below")
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, grid->viewport()->height() - 2));
        else if (where == u"title")
            QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        else
            QTest::mouseDClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, firstRowMiddle));

        auto* number = fixture.control<QLineEdit>("numpreg");
        QCOMPARE(number->text(), taken);
        QCOMPARE(number->isVisible(), !taken.isEmpty());
        // With nothing taken, the cursor must still be on row 1, where moveTo put it; otherwise it
        // must be on the clicked row.
        const int row = taken.isEmpty() ? 1 : where.back().digitValue();
        QCOMPARE(fixture.book().tenders().currentIndex(), row);
        QCOMPARE(grid->selectionModel()->selectedRows(), QModelIndexList({grid->model()->index(row, 0)}));
        // The focus stays on the grid when nothing was taken, and goes to the box when a number
        // was.
        QCOMPARE(mainWindow.focusWidget(), taken.isEmpty() ? static_cast<QWidget*>(grid) : number);
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    void leavingTheNumberBoxOpensTheSupplierWindowThenTheEditor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        // Three inputs (a known number, an unknown one, nothing) times four ways of leaving make
        // twelve rows.
        for (const char* how : {"Enter", "Tab", "click", "grid"}) {
            QTest::newRow(qPrintable(QStringLiteral("known, %1").arg(how))) << QStringLiteral("ABC") << how;
            QTest::newRow(qPrintable(QStringLiteral("unknown, %1").arg(how))) << QStringLiteral("999") << how;
            QTest::newRow(qPrintable(QStringLiteral("empty, %1").arg(how))) << QString() << how;
        }
    }

    void leavingTheNumberBoxOpensTheSupplierWindowThenTheEditor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        MainWindowFixture fixture(threeTenders());
        fixture.start();
        auto* grid = fixture.control<DataGrid>("DBGrid1");
        QLineEdit* number = enterNumberBox(fixture, typed);

        // Created only now, so that it records just the modal windows that leaving the box opens.
        ModalCloser closer;
        if (how == u"Enter")
            QTest::keyClick(number, Qt::Key_Return);
        else if (how == u"Tab")
            QTest::keyClick(number, Qt::Key_Tab);
        else if (how == u"click")
            QTest::mouseClick(fixture.control<QLineEdit>("arqvorkel"), Qt::LeftButton);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 0));
        // At once, and only once.
        QCOMPARE(closer.seen, QStringList({"Tcadastro_fornecedor", "TCadastro01"}));
        QCoreApplication::processEvents();
        QCOMPARE(closer.seen, QStringList({"Tcadastro_fornecedor", "TCadastro01"}));
        // Leaving does not hide the box or change its text.
        QVERIFY(number->isVisible());
        QCOMPARE(number->text(), typed);
        // Closing the editor leads on to the return files.
        auto* copy = fixture.control<QPushButton>("JvXPButton1");
        // After the editor closes, JvXPButton1 is shown and holds the focus.
        QVERIFY(copy->isVisible());
        QCOMPARE(fixture.mainWindow().focusWidget(), copy);
    }

    // Every button the window shows, clicked while the box has the focus: the click leaves the
    // box, and the button is not pressed (the user presses it again).
    void aClickOnAButtonOnlyLeavesTheNumberBox_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name :
             {"dxButton2", "dxButton3", "dxButton1", "dxButton9", "dxButton10", "dxButton11", "JvXPButton1", "Button1",
              "dxButton4", "FlatButton1", "proposalLetterButton", "catalogueButton"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void aClickOnAButtonOnlyLeavesTheNumberBox()
    {
        QFETCH(QString, button);
        MainWindowFixture fixture(threeTenders());
        MainWindow& mainWindow = fixture.start();
        // Shown here so that a click on JvXPButton1 reaches it and so that it can take the focus
        // once the editor closes.
        fixture.control<QPushButton>("JvXPButton1")->show();
        enterNumberBox(fixture, QStringLiteral("002/2015"));
        ModalCloser closer;
        QTest::mouseClick(mainWindow.findChild<QPushButton*>(button), Qt::LeftButton);
        // Tender row 1, which "002/2015" located, must still be current.
        checkOnlyTheBoxWasLeft(fixture, closer, 1);
    }

    void anAccessKeyOnlyLeavesTheNumberBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::newRow("Alt+B") << int(Qt::Key_B) << QStringLiteral("dxButton2");
        QTest::newRow("Alt+S") << int(Qt::Key_S) << QStringLiteral("dxButton3");
        QTest::newRow("Alt+P") << int(Qt::Key_P) << QStringLiteral("dxButton1");
        QTest::newRow("Alt+A") << int(Qt::Key_A) << QStringLiteral("dxButton9");
        QTest::newRow("Alt+L") << int(Qt::Key_L) << QStringLiteral("dxButton11");
        QTest::newRow("Alt+C") << int(Qt::Key_C) << QStringLiteral("JvXPButton1");
        QTest::newRow("Alt+R") << int(Qt::Key_R) << QStringLiteral("dxButton4");
        QTest::newRow("Alt+T") << int(Qt::Key_T) << QStringLiteral("proposalLetterButton");
        QTest::newRow("Alt+G") << int(Qt::Key_G) << QStringLiteral("catalogueButton");
    }

    void anAccessKeyOnlyLeavesTheNumberBox()
    {
        QFETCH(int, key);
        QFETCH(QString, button);
        MainWindowFixture fixture(threeTenders());
        MainWindow& mainWindow = fixture.start();
        fixture.control<QPushButton>("JvXPButton1")->show();
        QLineEdit* number = enterNumberBox(fixture, QStringLiteral("002/2015"));
        ModalCloser closer;
        QTest::keyClick(number, Qt::Key(key), Qt::AltModifier);
        // The access key left its button unpressed; it only moved the focus out of the box.
        QVERIFY(!mainWindow.findChild<QPushButton*>(button)->isDown());
        checkOnlyTheBoxWasLeft(fixture, closer, 1);
    }

    void focusComingBackToTheNumberBoxIsNoLeave()
    {
        MainWindowFixture fixture(threeTenders());
        MainWindow& mainWindow = fixture.start();
        QLineEdit* number = enterNumberBox(fixture, QStringLiteral("ABC"));
        ModalCloser closer;
        // An unrelated modal takes the focus away from the box and the closer ends it; the focus
        // then comes back to the box. Only "box" may be recorded, because a return to the box is
        // no leave.
        QDialog box;
        box.setObjectName(QStringLiteral("box"));
        box.exec();
        mainWindow.activateWindow();
        QTRY_VERIFY(number->hasFocus());
        // Activation moves to another top-level window and back, and that must not count as
        // leaving the box either.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        mainWindow.activateWindow();
        QTRY_VERIFY(number->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(closer.seen, QStringList({"box"}));
    }

    // Nothing of the window may run once its destructor has begun (a sanitizer build reports
    // it): no handler of it hangs on the application's focus changes, which outlive it.
    void theWindowsGoWhileTheNumberBoxHasTheFocus()
    {
        // Held through a unique_ptr so that the windows can be destroyed while the box still has
        // the focus.
        auto fixture = std::make_unique<MainWindowFixture>(threeTenders());
        fixture->start();
        QVERIFY(enterNumberBox(*fixture, QStringLiteral("ABC"))->hasFocus());
        ModalCloser closer;
        fixture.reset();
        QCoreApplication::processEvents();
        // Destroying the windows moves the focus, and that move must not open the leave windows.
        QVERIFY(closer.seen.isEmpty());

        MainWindowFixture again;
        // disconnect returns false when the main window has no connection to the application's
        // focusChanged signal.
        QVERIFY(!QObject::disconnect(qApp, &QApplication::focusChanged, &again.create().mainWindow(), nullptr));
    }

    // "P&róximo" keeps its underlined r, but Alt+R belongs to "&relatório".
    void altRShowsTheReport()
    {
        MainWindowFixture fixture(threeTenders());
        MainWindow& mainWindow = fixture.start();
        auto* grid = fixture.control<DataGrid>("DBGrid1");
        grid->setFocus();
        // Alt+R pressed while the grid has the focus must open the report preview.
        QTest::keyClick(grid, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(openPreviews(), 1);
        // An access key presses its button and leaves the focus where it was.
        QCOMPARE(mainWindow.focusWidget(), grid);
        // "P&róximo" still shows r as its access letter, although Alt+R opens the report.
        QCOMPARE(fixture.control<QPushButton>("dxButton10")->text(), QStringLiteral("P&róximo"));
    }

    void escapeEndsTheProgramOnlyFromTheNumberBox()
    {
        MainWindowFixture fixture(threeTenders());
        MainWindow& mainWindow = fixture.start();
        auto* grid = fixture.control<DataGrid>("DBGrid1");
        grid->setFocus();
        // Escape in the grid and in a button leaves the window open.
        QTest::keyClick(grid, Qt::Key_Escape);
        QTest::keyClick(fixture.control<QPushButton>("dxButton4"), Qt::Key_Escape);
        QVERIFY(mainWindow.isVisible());
        QVERIFY(fixture.desktop.errors.isEmpty());

        QTest::mouseClick(fixture.control<QPushButton>("dxButton2"), Qt::LeftButton);
        // Escape in the number box hides the window and closes the tender table.
        QTest::keyClick(fixture.control<QLineEdit>("numpreg"), Qt::Key_Escape);
        QVERIFY(!mainWindow.isVisible());
        QVERIFY(!fixture.book().tenders().isOpen());
    }

    void theEditorsButtonsFollowTheProposalTable()
    {
        // A single proposal item, so that the table has a record to edit.
        MainWindowFixture fixture({}, {{{"Nitem", "1"}, {"NUM_PREGAO", "1"}}});
        // Built before start so that the editor can be reached first; start reuses these same
        // windows.
        ProgramWindows& windows = fixture.create();
        ProposalEditor& editor = windows.editor();
        fixture.start();
        const auto enabled = [&](const char* name) {
            return editor.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
        };
        // While editing, only OK and Cancel are enabled, and the other listed buttons are
        // disabled; SpeedButton1 is enabled in both states.
        const auto check = [&](bool editing) {
            for (const char* name : {"OkBtn", "CancelaBtn"})
                QCOMPARE(enabled(name), editing);
            for (const char* name :
                 {"FechaBtn", "dxButton1", "dxButton2", "dxButton3", "dxButton4", "dxButton6", "priceGridButton"})
                QCOMPARE(enabled(name), !editing);
            QVERIFY(enabled("SpeedButton1"));
        };
        check(false);
        Table& items = windows.book().items();
        items.edit();
        check(true);
        items.cancel();
        check(false);
        items.insert();
        check(true);
        // Closing the table ends the editing state, and the editor is not visible afterwards.
        items.close();
        check(false);
        QVERIFY(!editor.isVisible());
    }

    void theExchangeButtons()
    {
        MainWindowFixture fixture;
        MainWindow& mainWindow = fixture.start();
        QTemporaryDir files;
        // Returns the written file's path; the QFile closes when it leaves the lambda.
        const auto write = [&](const char* name, const QByteArray& bytes) {
            QFile file(files.filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        // Fields are separated by |, and each line ends in CRLF.
        const QString tenders = write("pregao.for", "045/2015|10/03/2015|EXEMPLO|98.765.432/0001-98|20/03/2015\r\n");
        const QString items = write("itens.for", "045/2015|1|000123|CANETA||500|UN\r\n");
        // The open dialogs take these answers in order: the tenders file first, then the items
        // file.
        fixture.desktop.openAnswers = {tenders, items};
        QTest::mouseClick(fixture.control<QPushButton>("Button1"), Qt::LeftButton);
        // The box shows the items file's path in capitals.
        QCOMPARE(fixture.control<QLineEdit>("arqvorkel")->text(), items.toUpper());
        QCOMPARE(fixture.book().tenders().recordCount(), 1);
        QCOMPARE(fixture.book().items().recordCount(), 1);
        QCOMPARE(mainWindow.focusWidget(), fixture.control<QPushButton>("dxButton2"));
        QCOMPARE(fixture.desktop.dialogsShown.first().title, QStringLiteral("Selecione o Arquivo INI"));

        auto* copy = fixture.control<QPushButton>("JvXPButton1");
        copy->show();
        // The three files the transfer writes, one per save dialog, taken in order.
        fixture.desktop.saveAnswers = {files.filePath(QStringLiteral("1.for")), files.filePath(QStringLiteral("2.for")),
                                       files.filePath(QStringLiteral("3.for"))};
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(fixture.desktop.messages.last(), QStringLiteral("Pregão Transferido."));

        // "S" answers the question asked during the import.
        fixture.desktop.answers = {QStringLiteral("S")};
        fixture.desktop.openAnswers = {files.filePath(QStringLiteral("1.for")), files.filePath(QStringLiteral("2.for")),
                                       files.filePath(QStringLiteral("3.for"))};
        // The import reads back the three files the transfer wrote and shows the last path in
        // capitals.
        QTest::mouseClick(fixture.control<QPushButton>("FlatButton1"), Qt::LeftButton);
        QCOMPARE(fixture.control<QLineEdit>("ArqRetorno")->text(), files.filePath(QStringLiteral("3.for")).toUpper());
        QCOMPARE(fixture.desktop.messages.last(), QStringLiteral("Arquivo de Fornecedor Importado com Sucesso!"));
        QCOMPARE(fixture.book().items().text(u"DESCRICAO"), QStringLiteral("CANETA"));
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    void theNavigationButtonsMoveThroughTheTenders()
    {
        MainWindowFixture fixture(threeTenders());
        MainWindow& mainWindow = fixture.start();
        const auto click = [&](const char* name) {
            QTest::mouseClick(fixture.control<QPushButton>(name), Qt::LeftButton);
            return fixture.book().tenders().text(u"PREFEITURA");
        };
        // dxButton11 goes to the last tender (C), dxButton9 back to B, dxButton1 to the first (A),
        // and dxButton10 on to B, which leaves the grid on row 1.
        QCOMPARE(click("dxButton11"), QStringLiteral("C"));
        QCOMPARE(click("dxButton9"), QStringLiteral("B"));
        QCOMPARE(click("dxButton1"), QStringLiteral("A"));
        QCOMPARE(click("dxButton10"), QStringLiteral("B"));
        QCOMPARE(fixture.control<DataGrid>("DBGrid1")->currentIndex().row(), 1);
    }
};

RUZODA_TEST(MainWindowTest)
#include "MainWindowTest.moc"
