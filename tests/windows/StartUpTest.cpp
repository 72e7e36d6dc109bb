/*
 * Tests program start-up and shutdown through MainWindowFixture and its scripted desktop. It
 * covers the hidden windows and their creation order, undoing an interrupted two-file save from
 * its batch record, the screen warning, window sizing and centring, one-time scaling on small
 * screens, sweeping rows with blank tender numbers, and errors from a missing data file, a damaged
 * price catalogue or an uncreatable data folder. Each test builds its own fixture, calls create()
 * to build the windows and start() to show them and open the tables, then checks the desktop's
 * recorded messages and errors and the book's tables.
 */
#include "DataFiles.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/PriceCatalogue.h"
#include "quotes/QuoteBatch.h"
#include "windows/controls/DataGrid.h"
#include "windows/controls/VisualStyle.h"
#include "windows/editor/ProposalEditor.h"
#include "windows/supplier/SupplierRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    // The 640 by 480 screen makes creation show its resolution warning. whileMessageShown runs
    // while that warning is up and records which program windows exist at that moment: only
    // MainWindow. After create(), every window must be hidden and listed in exactly the order
    // given.
    void theWindowsAreCreatedHiddenInOrder()
    {
        const QStringList programWindows{"MainWindow",  "ProposalEditor", "SupplierRegistration",
                                         "QuestionBox", "MessageBox",     "ReportWindow",
                                         "ItemSearch",  "PriceGrid",      "PriceCatalogueWindow"};
        MainWindowFixture fixture;
        fixture.desktop.screen = QSize(640, 480);
        QStringList existingDuringCreation;
        fixture.desktop.whileMessageShown = [&](const QString&) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                const QString name = QString::fromLatin1(window->metaObject()->className());
                if (programWindows.contains(name))
                    existingDuringCreation.append(name);
            }
        };
        ProgramWindows& windows = fixture.create();
        QCOMPARE(existingDuringCreation, QStringList({"MainWindow"}));
        QStringList order;
        for (QWidget* window : windows.inCreationOrder()) {
            order.append(QString::fromLatin1(window->metaObject()->className()));
            QVERIFY(!window->isVisible());
        }
        QCOMPARE(order, programWindows);
    }

    // A save of two files killed after its first rename: the next start puts the old file back
    // before the tables open, and says so.
    void anInterruptedJointSaveIsUndoneBeforeTheTablesOpen()
    {
        // One tender and one item, both numbered "001/2014"; the item row makes the second file of
        // the joint save hold data.
        MainWindowFixture fixture({{{"NUM_PREGAO", "001/2014"}}}, {{{"NUM_PREGAO", "001/2014"}, {"Nitem", "1"}}});
        const QString tenders = fixture.dataFile(Schemas::tender());
        const QString items = fixture.dataFile(Schemas::proposalItem());
        const QByteArray oldTenders = fileBytes(tenders);
        // The ".ruzoda-old-" copies stand for each file's original, moved aside during the save.
        // For the items file a link is tried first, and a copy is made if QFile::link returns
        // false.
        QVERIFY(QFile::copy(tenders, tenders + QStringLiteral(".ruzoda-old-aaaaaa")));
        QVERIFY(QFile::link(items, items + QStringLiteral(".ruzoda-old-bbbbbb"))
                || QFile::copy(items, items + QStringLiteral(".ruzoda-old-bbbbbb")));
        QFile newTenders(tenders);
        QVERIFY(newTenders.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The tender file now holds the new number, as if the save's rename had already replaced
        // it.
        newTenders.write(QByteArray(oldTenders).replace("001/2014", "999/2099"));
        newTenders.close();
        QFile record(tenders + QStringLiteral(".ruzoda-batch"));
        QVERIFY(record.open(QIODevice::WriteOnly));
        // After the header line, each line of the record gives a file name, its old copy and its
        // temporary name, separated by tabs. The temporary files are never created.
        record.write("ruzoda-batch 1\n"
                     "pregao.xml\tpregao.xml.ruzoda-old-aaaaaa\tpregao.xml.ruzoda-tmp-cccccc\n"
                     "itens.xml\titens.xml.ruzoda-old-bbbbbb\titens.xml.ruzoda-tmp-dddddd\n");
        record.close();
        MainWindow& window = fixture.start();
        // The one message names both files in record order. Start must restore the old tender
        // bytes, open the table with "001/2014", and leave no ".ruzoda-" file behind, hidden ones
        // included.
        QCOMPARE(fixture.desktop.messages,
                 QStringList{"A última gravação foi interrompida e foi desfeita: pregao.xml, itens.xml."});
        QCOMPARE(fileBytes(tenders), oldTenders);
        QCOMPARE(fixture.book().tenders().text(u"NUM_PREGAO"), QStringLiteral("001/2014"));
        QCOMPARE(QDir(QFileInfo(tenders).path()).entryList({QStringLiteral("*.ruzoda-*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // For each screen this gives whether the warning appears, the main window size and the search
    // button geometry. The 640 by 480 row scales the 804 by 381 design by 640/800 with truncation:
    // 804 becomes 643 and 381 becomes 304, and the button (8, 73, 196, 42) becomes (6, 58, 156,
    // 33).
    void screenSizes_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("searchButton");
        QTest::newRow("640 x 480") << QSize(640, 480) << true << QSize(643, 304) << QRect(6, 58, 156, 33);
        QTest::newRow("800 x 480") << QSize(800, 480) << false << QSize(804, 381) << QRect(8, 73, 196, 42);
        QTest::newRow("700 x 700") << QSize(700, 700) << false << QSize(703, 444) << QRect(7, 63, 171, 36);
        // A screen larger than the design keeps the design size that 800 by 480 also gets.
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << false << QSize(804, 381) << QRect(8, 73, 196, 42);
    }

    void screenSizes()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, warned);
        QFETCH(QSize, window);
        QFETCH(QRect, searchButton);
        MainWindowFixture fixture;
        fixture.desktop.screen = screen;
        fixture.create();
        QCOMPARE(fixture.desktop.messages,
                 warned ? QStringList({"Este programa foi Para Uma Resulução Mínima de 800 X 600.\n"
                                       "Aconselhamos que altere a resolução de vídeo agora!"})
                        : QStringList());
        QCOMPARE(fixture.mainWindow().size(), window);
        QCOMPARE(fixture.control<QPushButton>("dxButton2")->geometry(), searchButton);
        // The window is centred with integer division, which truncates toward zero: on 640 by 480
        // that gives ((640 - 643) / 2, (480 - 304) / 2) = (-1, 88).
        QCOMPARE(fixture.mainWindow().pos(),
                 QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2));
    }

    // On a small screen every control of the window, with its parts, is scaled once by
    // 640 : 800, and so is every font, under the program's own look.
    void aSmallScreenScalesEverythingOnce()
    {
        // The application font and style are saved first. The scope guard puts them back and
        // clears the style sheet on every exit, including the early returns of a failed QCOMPARE.
        const QFont font = QApplication::font();
        const QString style = QApplication::style()->name();
        applyVisualStyle(*qApp);
        const auto restore = qScopeGuard([&] {
            qApp->setStyleSheet({});
            QApplication::setStyle(style);
            QApplication::setFont(font);
        });
        const QList<QVariantMap> tenders{{{"NUM_PREGAO", "045/2015"}}};
        // Both fixtures get the same tender data. The design one keeps the default screen, so its
        // sizes are the unscaled reference.
        MainWindowFixture design(tenders);
        MainWindowFixture small(tenders);
        small.desktop.screen = QSize(640, 480);
        design.start();
        small.start();
        // Integer arithmetic truncates, so 42 becomes 33, not 34.
        const auto scaled = [](int size) { return size * 640 / 800; };

        // Both windows are built the same way, so their descendants are compared by position in
        // the list once the counts match.
        const QList<QWidget*> designed = design.mainWindow().findChildren<QWidget*>();
        const QList<QWidget*> shown = small.mainWindow().findChildren<QWidget*>();
        QCOMPARE(shown.size(), designed.size());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Names the widget by class, object name and parent in any failure message.
            const QString name = QString::fromLatin1(shown[i]->metaObject()->className()) + QLatin1Char(' ')
                                 + shown[i]->objectName() + QLatin1String(" in ")
                                 + shown[i]->parentWidget()->objectName();
            // Every descendant's font must be scaled, but only the main window's direct children
            // are checked for geometry here.
            QVERIFY2(QFontInfo(shown[i]->font()).pixelSize() == scaled(QFontInfo(designed[i]->font()).pixelSize()),
                     qPrintable(name));
            if (shown[i]->parentWidget() == &small.mainWindow()) {
                const QRect r = designed[i]->geometry();
                QVERIFY2(shown[i]->geometry()
                             == QRect(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height())),
                         qPrintable(name));
            }
        }

        // Grid column widths, the first row's height and the row header width are sized apart from
        // geometry, so each must be scaled too.
        auto* designGrid = design.control<DataGrid>("DBGrid1");
        auto* grid = small.control<DataGrid>("DBGrid1");
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            QCOMPARE(grid->columnWidth(column), scaled(designGrid->columnWidth(column)));
        QCOMPARE(grid->rowHeight(0), scaled(designGrid->rowHeight(0)));
        QCOMPARE(grid->verticalHeader()->width(), scaled(designGrid->verticalHeader()->width()));
        // The four status panels are found by object name in each window, and their widths are
        // compared.
        for (const char* panel : {"Panel0", "Panel1", "Panel2", "Panel3"}) {
            const auto width = [panel](MainWindowFixture& fixture) {
                return fixture.mainWindow().findChild<QLabel*>(QString::fromLatin1(panel))->width();
            };
            QCOMPARE(width(small), scaled(width(design)));
        }
    }

    // The tender " ", the item with "" and the supplier with " " (the third list) all have blank
    // tender numbers. Start must drop each of them, leaving one tender and item "2". The tender
    // file's bytes stay as they were, and no error is recorded.
    void rowsWithABlankTenderNumberAreSweptAtStart()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "  "}}, {{"NUM_PREGAO", "045/2015"}}},
                                  {{{"Nitem", "1"}, {"NUM_PREGAO", ""}}, {{"Nitem", "2"}, {"NUM_PREGAO", "045/2015"}}},
                                  {{{"codigo", 1}, {"Num_pregao", " "}}});
        const QByteArray tendersBefore = fileBytes(fixture.dataFile(Schemas::tender()));
        ProgramWindows& windows = fixture.create();
        fixture.start();
        QCOMPARE(windows.book().tenders().recordCount(), 1);
        QCOMPARE(windows.book().items().recordCount(), 1);
        QCOMPARE(windows.book().items().text(u"Nitem"), QStringLiteral("2"));
        QCOMPARE(windows.book().suppliers().recordCount(), 0);
        QCOMPARE(fileBytes(fixture.dataFile(Schemas::tender())), tendersBefore);
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    // With the tender file deleted, start records one error naming that file. The window still
    // shows, the suppliers table still opens, and the tender and item tables stay closed.
    void aMissingDataFileStopsTheOpeningButTheWindowShows()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "1"}}});
        QFile::remove(fixture.dataFile(Schemas::tender()));
        ProgramWindows& windows = fixture.create();
        fixture.start();
        QVERIFY(fixture.mainWindow().isVisible());
        QCOMPARE(fixture.desktop.errors.size(), 1);
        QVERIFY2(fixture.desktop.errors.first().contains(fixture.dataFile(Schemas::tender())),
                 qPrintable(fixture.desktop.errors.first()));
        QVERIFY(windows.book().suppliers().isOpen());
        QVERIFY(!windows.book().tenders().isOpen());
        QVERIFY(!windows.book().items().isOpen());

        // Later work on a closed table ends in the error box.
        QTest::mouseClick(fixture.control<QPushButton>("dxButton1"), Qt::LeftButton);
        // dxButton1 works on the closed tender table, and its error names that table.
        QCOMPARE(fixture.desktop.errors.last(), QStringLiteral("A tabela IBpregao está fechada."));
    }

    // Quotes go into the price catalogue beside the data files; one that cannot be opened is said
    // once, and the program works on without it.
    void thePriceCatalogue()
    {
        const QList<QVariantMap> tender{{{"NUM_PREGAO", "1"}, {"CNPJ_PREF", "46.068.425/0001-33"}}};
        const QList<QVariantMap> item{
            {{"NUM_PREGAO", "1"}, {"Nitem", "1"}, {"DESCRICAO", "CANETA AZUL"}, {"QTD", 2.0}}};
        {
            // This block ends before the second fixture is built. Applying one quote and waiting
            // for the catalogue writer must leave one line in catalogo.db beside the data files.
            MainWindowFixture fixture(tender, item);
            ProgramWindows& windows = fixture.create();
            fixture.start();
            QuoteBatch::apply(windows.book().items(), {{0, QStringLiteral("BIC"), 1.5}});
            windows.book().catalogueWriter()->waitUntilWritten();
            QVERIFY(fixture.desktop.errors.isEmpty());
            PriceCatalogue catalogue(QFileInfo(fixture.dataFile(Schemas::tender())).dir().filePath("catalogo.db"));
            QCOMPARE(catalogue.lineCount(), 1);
        }
        MainWindowFixture fixture(tender, item);
        const QString damaged = QFileInfo(fixture.dataFile(Schemas::tender())).dir().filePath("catalogo.db");
        QFile file(damaged);
        // 4096 'x' bytes fill the catalogue file, so it exists but cannot be opened as a database.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096);
        file.close();
        ProgramWindows& windows = fixture.create();
        fixture.start();
        QCOMPARE(
            fixture.desktop.errors,
            QStringList{
                QStringLiteral("O catálogo de preços %1 não pôde ser aberto: o arquivo não é um banco de dados SQLite.")
                    .arg(damaged)});
        // After that one error the item table is still open. Applying a quote then adds no second
        // error.
        QVERIFY(windows.book().items().isOpen());
        QuoteBatch::apply(windows.book().items(), {{0, QStringLiteral("BIC"), 1.5}});
        QCOMPARE(fixture.desktop.errors.size(), 1);
    }

    // The error box names the folder; the window opens with every table closed, as for a data
    // file that cannot be read.
    void aDataFolderThatCannotBeCreatedStopsTheOpeningButTheWindowShows()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "1"}}});
        // The data folder is set under the tender data file, which is a regular file, so the
        // folder cannot be created.
        fixture.desktop.folder = fixture.dataFile(Schemas::tender()) + QStringLiteral("/schema");
        ProgramWindows& windows = fixture.create();
        fixture.start();
        QVERIFY(fixture.mainWindow().isVisible());
        QCOMPARE(fixture.desktop.errors.size(), 1);
        const QString& error = fixture.desktop.errors.first();
        const QString expected = QStringLiteral("Não foi possível criar a pasta de dados %1: ");
        // Only the start of the error is fixed; the reason after the colon is not checked.
        QVERIFY2(error.startsWith(expected.arg(fixture.desktop.folder)), qPrintable(error));
        // Unlike the missing-file case, the suppliers table stays closed as well.
        QVERIFY(!windows.book().suppliers().isOpen());
        QVERIFY(!windows.book().tenders().isOpen());
        QVERIFY(!windows.book().items().isOpen());
    }

    void closingTheMainWindowClosesTheTables()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "1"}}});
        ProgramWindows& windows = fixture.create();
        fixture.start();
        // The tender's edit is left pending, not posted, when the window closes.
        windows.book().tenders().edit();
        windows.book().tenders().setText(u"PREFEITURA", QStringLiteral("NAO SALVA"));
        QSignalSpy ended(&windows.mainWindow(), &MainWindow::closed);
        // dxButton3 must emit closed exactly once, hide the main window and close all three
        // tables.
        QTest::mouseClick(fixture.control<QPushButton>("dxButton3"), Qt::LeftButton);
        QCOMPARE(ended.size(), 1);
        QVERIFY(!windows.mainWindow().isVisible());
        QVERIFY(!windows.book().tenders().isOpen());
        QVERIFY(!windows.book().items().isOpen());
        QVERIFY(!windows.book().suppliers().isOpen());
        // PREFEITURA must still be empty in the file, so closing dropped the pending edit instead
        // of saving it.
        QCOMPARE(readDataFile(fixture.dataFile(Schemas::tender()), Schemas::tender()).first().value("PREFEITURA"),
                 QVariant());
    }
};

// The .moc include compiles the meta-object code for the Q_OBJECT class defined in this .cpp file.
RUZODA_TEST(StartUpTest)
#include "StartUpTest.moc"
