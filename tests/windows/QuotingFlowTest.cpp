#include "DataFiles.h"
#include "MainWindowFixture.h"
#include "ProposalEditor.h"
#include "SupplierRegistration.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The municipality's files for tender 017/2024, and the return files written by hand for the
// quotes below, named as the program offers them with the save dialog's extension.
const QDir flowFolder(QStringLiteral(RUZODA_SOURCE_DIR "/tests/windows/flow"));
const QDir expectedFolder(flowFolder.filePath(QStringLiteral("expected")));
const QStringList importMessages{"Arquivo de Pregão Importado com Sucesso!",
                                 "Agora Importe o Arquivo de Proposta!",
                                 "Arquivo de Proposta Importado com Sucesso!"};

// Types `text` into whatever control of `window` has the focus, as the keyboard would.
void type(QWidget& window, const QString& text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, window.windowHandle(), Qt::Key(letter.toUpper().unicode()),
                            QString(letter), Qt::NoModifier);
}

void press(QWidget& window, Qt::Key key)
{
    QTest::keyClick(window.windowHandle(), key);
}

// The control of `window` that has the focus, by name (a combo box's own edit goes by the box's).
QString focused(const QWidget& window)
{
    for (const QWidget* control = window.focusWidget(); control; control = control->parentWidget())
        if (!control->objectName().isEmpty())
            return control->objectName();
    return {};
}

QString pressEnter(QWidget& window)
{
    press(window, Qt::Key_Return);
    return focused(window);
}

// Runs `steps` once `window` is shown modally and active. The window is closed afterwards if the
// steps left it open, so that a failed check reports instead of hanging the test.
void whenShown(QDialog& window, const std::function<void()>& steps)
{
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, &window, steps] {
        if (QApplication::activeModalWidget() != &window)
            return;
        window.activateWindow();
        if (!window.isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        const auto close = qScopeGuard([&window] {
            if (window.isVisible())
                window.reject();
        });
        steps();
    });
    poll->start(5);
}

void importTender(MainWindowFixture& fixture)
{
    fixture.desktop.openAnswers = {flowFolder.filePath(QStringLiteral("pregao.for")),
                                   flowFolder.filePath(QStringLiteral("itens.for"))};
    QTest::mouseClick(fixture.control<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(fixture.desktop.messages, importMessages);
    QCOMPARE(fixture.mainWindow().tenders().recordCount(), 1);
    QCOMPARE(fixture.mainWindow().items().recordCount(), 4);
    QCOMPARE(fixture.mainWindow().focusWidget(), fixture.control<QPushButton>("dxButton2"));
}

// What a field of the editor shows.
QString shown(const ProposalEditor& editor, const char* control)
{
    const QWidget* widget = editor.findChild<QWidget*>(QString::fromLatin1(control));
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText();
    return qobject_cast<const QLineEdit*>(widget)->text();
}

// Types the tender's number into the box and leaves it with Enter: the supplier registration
// opens, then the proposal editor, in which `quote` runs.
void chooseTender(MainWindowFixture& fixture, ProgramWindows& windows, const QString& number,
                  const std::function<void(ProposalEditor&)>& quote)
{
    MainWindow& mainWindow = fixture.mainWindow();
    QTest::mouseClick(fixture.control<QPushButton>("dxButton2"), Qt::LeftButton);
    QTRY_COMPARE(focused(mainWindow), QStringLiteral("numpreg"));
    type(mainWindow, number);
    QCOMPARE(mainWindow.tenders().text(u"NUM_PREGAO"), number);

    bool registered = false;
    bool quoted = false;
    SupplierRegistration& registration = windows.supplierRegistration();
    whenShown(registration, [&] {
        press(registration, Qt::Key_Escape);
        QVERIFY(!registration.isVisible());
        registered = true;
    });
    ProposalEditor& editor = windows.editor();
    whenShown(editor, [&] {
        QCOMPARE(shown(editor, "EDCADCLICODIGO"), QStringLiteral("1"));
        quote(editor);
        press(editor, Qt::Key_Escape);
        QVERIFY(!editor.isVisible());
        quoted = true;
    });
    press(mainWindow, Qt::Key_Return);
    QVERIFY(registered);
    QVERIFY(quoted);
}

// "&Alterar", the brand, Enter through the unit and the quantity to the unit price, which gives
// the total; Enter into the status box derives it, Enter leaves it for "&OK", which takes Enter.
void quoteItem(ProposalEditor& editor, const QString& brand, const QString& unitPrice, const QString& total)
{
    QTest::mouseClick(editor.changeButton(), Qt::LeftButton);
    QCOMPARE(focused(editor), QStringLiteral("DBEdit3"));
    type(editor, brand);
    QCOMPARE(shown(editor, "DBEdit3"), brand.toUpper());
    QCOMPARE(pressEnter(editor), QStringLiteral("EDCADCLIENDE"));
    QCOMPARE(pressEnter(editor), QStringLiteral("DBEdit5"));
    QCOMPARE(pressEnter(editor), QStringLiteral("EDCADCLICIDADE"));
    type(editor, unitPrice);
    QCOMPARE(pressEnter(editor), QStringLiteral("DBEdit6"));
    QCOMPARE(shown(editor, "DBEdit6"), total);
    QCOMPARE(pressEnter(editor), QStringLiteral("DBComboBox1"));
    QCOMPARE(shown(editor, "DBComboBox1"), QStringLiteral("COTOU"));
    QCOMPARE(pressEnter(editor), QStringLiteral("OkBtn"));
    QCOMPARE(pressEnter(editor), QStringLiteral("dxButton6"));
    QVERIFY(editor.closeButton()->isEnabled());
}

// "P&róximo", and the number of the item it shows.
QString nextItem(ProposalEditor& editor)
{
    QTest::mouseClick(editor.nextButton(), Qt::LeftButton);
    return shown(editor, "EDCADCLICODIGO");
}

// Named as the program offers them, with the save dialog's extension.
QStringList returnFileNames()
{
    return expectedFolder.entryList(QDir::Files, QDir::Name);
}

// The button that closing the editor revealed; each save dialog is answered with the offered name
// in `folder`.
void writeReturnFiles(MainWindowFixture& fixture, const QDir& folder)
{
    auto* copy = fixture.control<QPushButton>("JvXPButton1");
    QVERIFY(copy->isVisible());
    QCOMPARE(fixture.mainWindow().focusWidget(), copy);
    const qsizetype dialogsBefore = fixture.desktop.dialogsShown.size();
    for (const QString& name : returnFileNames())
        fixture.desktop.saveAnswers.append(folder.filePath(name));
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(fixture.desktop.messages.last(), QStringLiteral("Pregão Transferido."));
    QStringList offered;
    for (const FileDialogSettings& dialog : fixture.desktop.dialogsShown.mid(dialogsBefore))
        offered.append(dialog.fileName + QStringLiteral(".for"));
    QCOMPARE(offered, returnFileNames());
}

void compareWithExpectedFiles(const QDir& folder)
{
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), returnFileNames());
    for (const QString& name : returnFileNames()) {
        const QByteArray written = fileBytes(folder.filePath(name));
        QVERIFY2(written == fileBytes(expectedFolder.filePath(name)),
                 qPrintable(name + QStringLiteral(" holds:\n") + QString::fromLatin1(written)));
    }
}

} // namespace

// The whole way a supplier goes through the program's windows, with real keys and clicks: the
// import of the municipality's files, the choice of the tender, the quotes, the return files.
class QuotingFlowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void aSupplierQuotesATenderAndWritesItsReturnFiles()
    {
        MainWindowFixture fixture;
        ProgramWindows& windows = fixture.create();
        fixture.start();

        importTender(fixture);
        chooseTender(fixture, windows, QStringLiteral("017/2024"), [](ProposalEditor& editor) {
            quoteItem(editor, QStringLiteral("confiança"), QStringLiteral("0,37"),
                      QStringLiteral("444,0000"));
            QCOMPARE(nextItem(editor), QStringLiteral("2"));
            quoteItem(editor, QStringLiteral("fio forte"), QStringLiteral("1,13"), QStringLiteral("42,3750"));
            QCOMPARE(nextItem(editor), QStringLiteral("3"));
            QCOMPARE(nextItem(editor), QStringLiteral("4"));
            quoteItem(editor, QStringLiteral("adere bem"), QStringLiteral("12,5"),
                      QStringLiteral("1.875,0000"));
        });
        QTemporaryDir device;
        writeReturnFiles(fixture, QDir(device.path()));
        compareWithExpectedFiles(QDir(device.path()));

        QCOMPARE(fixture.desktop.messages, importMessages + QStringList{"Pregão Transferido."});
        QVERIFY(fixture.desktop.errors.isEmpty());
    }
};

RUZODA_TEST(QuotingFlowTest)
#include "QuotingFlowTest.moc"
