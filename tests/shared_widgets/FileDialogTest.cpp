/*
 * Runs the program's open and save dialogs, shown through QtDesktop as QFileDialog windows,
 * against a temporary folder of sample files that is also made the current folder. Each test arms
 * whenModal with the keys a user would give, then calls runOpenDialog or runSaveDialog, which
 * return only once the dialog has closed. It then checks the FileDialogSettings that the call
 * filled in, chiefly the chosen file as a full path and the chosen filter index. The helpers reach
 * the dialog's inner widgets through the object names Qt gives them.
 */
#include "TestRegistry.h"
#include "WhenModal.h"
#include "shared/widgets/QtDesktop.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A filter is given as description|pattern pairs joined by '|', with ';' between the patterns of
// one pair; the tests expect Qt's form, such as "Página da Web (*.htm *.html)".
const QString returnFiles = QStringLiteral("Arquivos de Fornecedores|*.for");
const QString reportFormats = QStringLiteral("Documento PDF|*.pdf|Planilha Excel|*.xls|Página da Web|*.htm;*.html");

// The main window's open dialog, as the import and the re-import show it.
FileDialogSettings openDialog(const QString& filter = returnFiles)
{
    // The fields are title, filter, default extension and an empty file name, so the dialog starts
    // with no name offered.
    return {QStringLiteral("Selecione o Arquivo INI"), filter, QStringLiteral("*.for"), {}};
}

QLineEdit* fileNameEdit(QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Picks the filter `index` places below the first with the arrow key.
void chooseFilter(QDialog& dialog, int index)
{
    auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // Each Down arrow moves one entry, so index 2 on the report filters reaches the web-page
    // entry.
    for (int step = 0; step < index; ++step)
        QTest::keyClick(filters, Qt::Key_Down);
}

// The file-name field's completion list may open while typing; Escape closes it, as it would for
// the user.
void closeCompletionList(QDialog& dialog)
{
    // Escape is sent only while a popup is active, since an Escape without one would cancel the
    // whole dialog.
    if (QApplication::activePopupWidget())
        press(dialog, Qt::Key_Escape);
}

// Types `name` over whatever the file-name field holds, as the user would.
void typeFileName(QDialog& dialog, const QString& name)
{
    QLineEdit* edit = fileNameEdit(dialog);
    QTRY_VERIFY(edit->hasFocus());
    // Ctrl+A selects the field's contents so that the typed name replaces them instead of being
    // appended.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    closeCompletionList(dialog);
}

// The names the dialog lists in its folder, once it has read it.
QStringList listedNames(QDialog& dialog)
{
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    // The rows under the view's root are the entries of the folder shown; sorting makes the
    // comparison independent of the order in which the dialog lists them.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_startFolder;

    QString inFolder(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("sub")));
        // The names cover .for files in both cases, a name without extension beside the same name
        // with .for, other types, and a subfolder holding its own .for file; empty files suffice
        // because only names matter.
        const QStringList files{QStringLiteral("a.for"),       QStringLiteral("B.FOR"),
                                QStringLiteral("PREFEITURA"),  QStringLiteral("PREFEITURA.for"),
                                QStringLiteral("notas.txt"),   QStringLiteral("rel. 1.pdf"),
                                QStringLiteral("pagina.html"), QStringLiteral("sub/c.for")};
        for (const QString& name : files) {
            QFile file(inFolder(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The previous working folder is kept so cleanupTestCase can restore it.
        m_startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder.path()));
    }

    void cleanupTestCase() { QDir::setCurrent(m_startFolder); }

    // A dialog given no folder opens in the one last visited in the process; every test starts from
    // the fixture's.
    void init() { QFileDialog().setDirectory(m_folder.path()); }

    // A test must leave no modal dialog open, since one left behind would receive the next test's
    // whenModal action.
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void filterListsOnlyItsFiles_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("qtFilters");
        QTest::addColumn<QStringList>("listed");
        const QStringList formats{QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("Planilha Excel (*.xls)"),
                                  QStringLiteral("Página da Web (*.htm *.html)")};
        // "*.for" also matches "B.FOR", so the filter ignores case; the subfolder stays listed
        // under every filter.
        QTest::newRow("return files, any case")
            << returnFiles << 0 << QStringList{QStringLiteral("Arquivos de Fornecedores (*.for)")}
            << QStringList{"B.FOR", "PREFEITURA.for", "a.for", "sub"};
        QTest::newRow("report, first format") << reportFormats << 0 << formats << QStringList{"rel. 1.pdf", "sub"};
        QTest::newRow("report, web page") << reportFormats << 2 << formats << QStringList{"pagina.html", "sub"};
    }

    void filterListsOnlyItsFiles()
    {
        QFETCH(QString, filter);
        QFETCH(int, choice);
        QFETCH(QStringList, qtFilters);
        QFETCH(QStringList, listed);
        QtDesktop desktop;
        FileDialogSettings settings = openDialog(filter);
        whenModal([&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Selecione o Arquivo INI"));
            QCOMPARE(static_cast<QFileDialog&>(dialog).nameFilters(), qtFilters);
            chooseFilter(dialog, choice);
            QTRY_COMPARE(listedNames(dialog), listed);
            press(dialog, Qt::Key_Escape);
        });
        // Escape cancels, so runOpenDialog returns false.
        QVERIFY(!desktop.runOpenDialog(settings));
    }

    void saveAddsTheDefaultExtension_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        const QString dotFor = QStringLiteral("*.for");
        const QString dotPdf = QStringLiteral(".pdf");
        // The extension is added unless the name already ends in it, in any case. "PREFEITURA MUN.
        // DE X" keeps its full stop and gains ".for", and "retorno.txt" becomes "retorno.txt.for".
        // Both "*.for" and ".pdf" forms work as the default extension.
        QTest::newRow("name with a full stop") << returnFiles << dotFor << 0 << "PREFEITURA MUN. DE X"
                                               << "PREFEITURA MUN. DE X.for";
        QTest::newRow("name without one") << returnFiles << dotFor << 0 << "retorno"
                                          << "retorno.for";
        QTest::newRow("ends in .for") << returnFiles << dotFor << 0 << "retorno.for"
                                      << "retorno.for";
        QTest::newRow("ends in .FOR") << returnFiles << dotFor << 0 << "RETORNO.FOR"
                                      << "RETORNO.FOR";
        QTest::newRow("another extension") << returnFiles << dotFor << 0 << "retorno.txt"
                                           << "retorno.txt.for";
        QTest::newRow("into a folder") << returnFiles << dotFor << 0 << "sub/PREF. X"
                                       << "sub/PREF. X.for";
        QTest::newRow("report, first format") << reportFormats << dotPdf << 0 << "relatorio 10.2025"
                                              << "relatorio 10.2025.pdf";
        // Choosing filter 1 saves with ".xls" instead of the default ".pdf". A name already ending
        // in another listed filter's extension, such as ".HTML", is kept as typed.
        QTest::newRow("report, format chosen") << reportFormats << dotPdf << 1 << "relatorio 10.2025"
                                               << "relatorio 10.2025.xls";
        QTest::newRow("report, another format's extension") << reportFormats << dotPdf << 1 << "relatorio.HTML"
                                                            << "relatorio.HTML";
    }

    void saveAddsTheDefaultExtension()
    {
        QFETCH(QString, filter);
        QFETCH(QString, extension);
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QtDesktop desktop;
        FileDialogSettings settings{{}, filter, extension, {}};
        whenModal([&](QDialog& dialog) {
            chooseFilter(dialog, choice);
            typeFileName(dialog, typed);
            press(dialog, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(desktop.runSaveDialog(settings));
        // fileName comes back as a full path in the dialog's folder, and selectedFilter holds the
        // index that was chosen.
        QCOMPARE(settings.fileName, inFolder(saved));
        QCOMPARE(settings.selectedFilter, choice);
    }

    void openKeepsTheChosenName_data()
    {
        QTest::addColumn<QString>("typed");
        // Open adds no extension: "PREFEITURA" is returned as typed even though "PREFEITURA.for"
        // also exists.
        QTest::newRow("name without an extension") << QStringLiteral("PREFEITURA");
        QTest::newRow("name with one") << QStringLiteral("B.FOR");
    }

    void openKeepsTheChosenName()
    {
        QFETCH(QString, typed);
        QtDesktop desktop;
        FileDialogSettings settings = openDialog();
        whenModal([&](QDialog& dialog) {
            typeFileName(dialog, typed);
            press(dialog, Qt::Key_Return);
        });
        QVERIFY(desktop.runOpenDialog(settings));
        QCOMPARE(settings.fileName, inFolder(typed));
    }

    void offersTheGivenNameSelected_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        const QString offered = QStringLiteral("1_Ret_Pregao_045_2015PREFEITURA MUNICIPAL DE EXEMPLO");
        QTest::newRow("taken as offered") << QString() << offered + QStringLiteral(".for");
        QTest::newRow("replaced by typing") << QStringLiteral("outro") << QStringLiteral("outro.for");
    }

    void offersTheGivenNameSelected()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        const QString offered = QStringLiteral("1_Ret_Pregao_045_2015PREFEITURA MUNICIPAL DE EXEMPLO");
        QtDesktop desktop;
        FileDialogSettings settings{{}, returnFiles, QStringLiteral("*.for"), offered};
        whenModal([&](QDialog& dialog) {
            QLineEdit* edit = fileNameEdit(dialog);
            QTRY_VERIFY(edit->hasFocus());
            // The given name fills the field and is wholly selected, so typing replaces it, while
            // Enter alone takes it with ".for" added.
            QCOMPARE(edit->text(), offered);
            QCOMPARE(edit->selectedText(), offered);
            QTest::keyClicks(edit, typed);
            closeCompletionList(dialog);
            press(dialog, Qt::Key_Return);
        });
        QVERIFY(desktop.runSaveDialog(settings));
        QCOMPARE(settings.fileName, inFolder(saved));
    }

    // After a file is picked in a subfolder, a second open with the same settings starts in that
    // subfolder with the bare name filled in, so Enter alone picks it again.
    void remembersTheChosenName()
    {
        QtDesktop desktop;
        FileDialogSettings settings = openDialog();
        whenModal([&](QDialog& dialog) {
            typeFileName(dialog, QStringLiteral("sub/c.for"));
            press(dialog, Qt::Key_Return);
        });
        QVERIFY(desktop.runOpenDialog(settings));
        QCOMPARE(settings.fileName, inFolder(QStringLiteral("sub/c.for")));
        whenModal([&](QDialog& dialog) {
            QCOMPARE(static_cast<QFileDialog&>(dialog).directory(), QDir(inFolder(QStringLiteral("sub"))));
            QTRY_COMPARE(fileNameEdit(dialog)->text(), QStringLiteral("c.for"));
            press(dialog, Qt::Key_Return);
        });
        QVERIFY(desktop.runOpenDialog(settings));
        QCOMPARE(settings.fileName, inFolder(QStringLiteral("sub/c.for")));
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void cancelChangesNothing()
    {
        QFETCH(bool, save);
        QtDesktop desktop;
        // The settings start with a file name and filter index 2. Changing the filter and typing a
        // name, then pressing Escape, must leave both untouched for open and for save alike.
        const FileDialogSettings before{{}, reportFormats, QStringLiteral(".pdf"), QStringLiteral("relatorio"), 2};
        FileDialogSettings settings = before;
        whenModal([&](QDialog& dialog) {
            chooseFilter(dialog, 1);
            typeFileName(dialog, QStringLiteral("a.for"));
            press(dialog, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(!(save ? desktop.runSaveDialog(settings) : desktop.runOpenDialog(settings)));
        QCOMPARE(settings.fileName, before.fileName);
        QCOMPARE(settings.selectedFilter, before.selectedFilter);
    }

    void asksBeforeReplacingOnlyWhenTold_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("asksAbout"); // empty: no question, the file is chosen
        // With confirmation off, typing "PREFEITURA" resolves to the existing PREFEITURA.for,
        // which is taken without a question.
        QTest::newRow("return file replaced without a question")
            << returnFiles << "*.for" << false << "PREFEITURA" << QString();
        QTest::newRow("report asks, name with its extension") << reportFormats << ".pdf" << true << "rel. 1.pdf"
                                                              << "rel. 1.pdf";
        QTest::newRow("report asks for the name it completes") << reportFormats << ".pdf" << true << "rel. 1"
                                                               << "rel. 1.pdf";
        QTest::newRow("report, a new name") << reportFormats << ".pdf" << true << "rel. 2" << QString();
    }

    void asksBeforeReplacingOnlyWhenTold()
    {
        QFETCH(QString, filter);
        QFETCH(QString, extension);
        QFETCH(bool, confirm);
        QFETCH(QString, typed);
        QFETCH(QString, asksAbout);
        QtDesktop desktop;
        FileDialogSettings settings{{}, filter, extension, {}, 0, confirm};
        QString question;
        whenModal([&](QDialog& dialog) {
            typeFileName(dialog, typed);
            // boxOpenedBy answers any question box with Escape and returns its text; an empty text
            // means Return chose the file at once.
            question = boxOpenedBy(dialog, [&] { press(dialog, Qt::Key_Return); });
            // Escape answers "No": the dialog stays open for another name; Escape again cancels it.
            if (dialog.isVisible())
                press(dialog, Qt::Key_Escape);
        });
        // A question means no file was chosen, because it was answered No and the dialog was then
        // cancelled; without one, runSaveDialog returns true.
        const bool chosen = desktop.runSaveDialog(settings);
        QCOMPARE(question.isEmpty(), asksAbout.isEmpty());
        QVERIFY2(question.contains(asksAbout), qPrintable(question));
        QCOMPARE(chosen, asksAbout.isEmpty());
    }
};

RUZODA_TEST(FileDialogTest)
#include "FileDialogTest.moc"
