#include "DataFiles.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"
#include "windows/editor/ProposalEditor.h"
#include "windows/supplier/SupplierRegistration.h"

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
// supplier and the quotes below, named as the program offers them with the save dialog's extension.
const QDir flowFolder(QStringLiteral(RUZODA_SOURCE_DIR "/tests/windows/flow"));
const QDir expectedFolder(flowFolder.filePath(QStringLiteral("expected")));
const QString tenderNumber = QStringLiteral("017/2024");
const QStringList importMessages{"Arquivo de Pregão Importado com Sucesso!", "Agora Importe o Arquivo de Proposta!",
                                 "Arquivo de Proposta Importado com Sucesso!"};

// Types `text` into whatever control of `window` has the focus, as the keyboard would.
void type(QWidget& window, const QString& text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, window.windowHandle(), Qt::Key(letter.toUpper().unicode()), QString(letter),
                            Qt::NoModifier);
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

// The tender-number box held an earlier tender's number; it holds the imported one's after.
void importTender(MainWindowFixture& fixture)
{
    fixture.control<QLineEdit>("numpreg")->setText(QStringLiteral("999/1999"));
    fixture.desktop.openAnswers = {flowFolder.filePath(QStringLiteral("pregao.for")),
                                   flowFolder.filePath(QStringLiteral("itens.for"))};
    QTest::mouseClick(fixture.control<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(fixture.desktop.messages, importMessages);
    QCOMPARE(fixture.book().tenders().recordCount(), 1);
    QCOMPARE(fixture.book().items().recordCount(), 4);
    QCOMPARE(fixture.mainWindow().focusWidget(), fixture.control<QPushButton>("dxButton2"));
    QCOMPARE(fixture.control<QLineEdit>("numpreg")->text(), tenderNumber);
}

template <typename T = QWidget> T* control(const QWidget& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

// What a field of `window` shows; a masked edit shows its blank positions as "_".
QString shown(const QWidget& window, const char* name)
{
    const QWidget* widget = control(window, name);
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText();
    return qobject_cast<const QLineEdit*>(widget)->displayText();
}

// A supplier's company as the user types it, with the numbers as their masked edits show them.
struct Supplier {
    QString legalName;
    QString cnpjKeys;
    QString cnpj;
    QString representative;
    QString representativeCpfKeys;
    QString representativeCpf;
    QString identityCard;
};

const Supplier papeisRibeirao{QStringLiteral("Comércio de Papéis Ribeirão Ltda"),
                              QStringLiteral("45918263000112"),
                              QStringLiteral("45.918.263/0001-12"),
                              QStringLiteral("João da Conceição"),
                              QStringLiteral("38451762964"),
                              QStringLiteral("384.517.629-64"),
                              QStringLiteral("mg-12.345.678")};

// The registration as it opens for a new record of `tender`: filled in field by field with Enter,
// the company a legal entity ("j"), confirmed with "&OK", closed with "&Fechar".
void registerSupplier(SupplierRegistration& registration, const Table& suppliers, const QString& tender,
                      const Supplier& supplier)
{
    QCOMPARE(suppliers.state(), TableState::Insert);
    QCOMPARE(shown(registration, "DBEdit3"), tender);
    QCOMPARE(focused(registration), QStringLiteral("EDCADFORRAZAO"));
    type(registration, supplier.legalName);
    QCOMPARE(shown(registration, "EDCADFORRAZAO"), supplier.legalName.toUpper());
    QCOMPARE(pressEnter(registration), QStringLiteral("DBComboBox1"));
    type(registration, QStringLiteral("j"));
    QCOMPARE(shown(registration, "DBComboBox1"), QStringLiteral("J"));

    QCOMPARE(pressEnter(registration), QStringLiteral("EDCADFORCGC"));
    QVERIFY(!control(registration, "EDCADFORCPF")->isEnabled());
    QVERIFY(!control<QLineEdit>(registration, "EDCADFORCGC")->isReadOnly());
    type(registration, supplier.cnpjKeys);
    QCOMPARE(shown(registration, "EDCADFORCGC"), supplier.cnpj);
    QCOMPARE(pressEnter(registration), QStringLiteral("EDCADFORENDE"));
    type(registration, supplier.representative);
    QCOMPARE(pressEnter(registration), QStringLiteral("DBEdit3"));
    QCOMPARE(pressEnter(registration), QStringLiteral("DBEdit1"));
    type(registration, supplier.representativeCpfKeys);
    QCOMPARE(shown(registration, "DBEdit1"), supplier.representativeCpf);
    QCOMPARE(pressEnter(registration), QStringLiteral("DBEdit2"));
    type(registration, supplier.identityCard);
    QCOMPARE(pressEnter(registration), QStringLiteral("DBComboBox2"));
    type(registration, QStringLiteral("SIM"));
    QCOMPARE(shown(registration, "DBComboBox2"), QStringLiteral("SIM"));

    QCOMPARE(pressEnter(registration), QStringLiteral("OkBtn"));
    QCOMPARE(pressEnter(registration), QStringLiteral("FechaBtn"));
    QCOMPARE(suppliers.state(), TableState::Browse);
    QVERIFY(control(registration, "FechaBtn")->isEnabled());
    QVERIFY(!control(registration, "OkBtn")->isEnabled());
    press(registration, Qt::Key_Return);
    QVERIFY(!registration.isVisible());
}

// Types the tender's number over what the box kept and leaves it with Enter: the supplier
// registration opens, in which `registration` runs, then the proposal editor, in which `quote` runs.
void chooseTender(MainWindowFixture& fixture, ProgramWindows& windows, const QString& number,
                  const std::function<void(SupplierRegistration&)>& registration,
                  const std::function<void(ProposalEditor&)>& quote)
{
    MainWindow& mainWindow = fixture.mainWindow();
    // The offscreen platform leaves a closed modal window active; a desktop gives the main window
    // back its activation.
    mainWindow.activateWindow();
    QTRY_VERIFY(mainWindow.isActiveWindow());
    QTest::mouseClick(fixture.control<QPushButton>("dxButton2"), Qt::LeftButton);
    QTRY_COMPARE(focused(mainWindow), QStringLiteral("numpreg"));
    QTest::keySequence(mainWindow.windowHandle(), QKeySequence::SelectAll);
    type(mainWindow, number);
    QCOMPARE(shown(mainWindow, "numpreg"), number);
    QCOMPARE(fixture.book().tenders().text(u"NUM_PREGAO"), number);

    bool registered = false;
    bool quoted = false;
    SupplierRegistration& supplierRegistration = windows.supplierRegistration();
    whenShown(supplierRegistration, [&] {
        registration(supplierRegistration);
        QVERIFY(!supplierRegistration.isVisible());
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
    QTest::mouseClick(control<QPushButton>(editor, "dxButton6"), Qt::LeftButton);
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
    QVERIFY(control<QPushButton>(editor, "FechaBtn")->isEnabled());
}

// "P&róximo", and the number of the item it shows.
QString nextItem(ProposalEditor& editor)
{
    QTest::mouseClick(control<QPushButton>(editor, "dxButton3"), Qt::LeftButton);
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

// "Importar" beside the return path, answered "&Sim", each open dialog with the next of the
// three return files in `folder`.
void reimport(MainWindowFixture& fixture, const QDir& folder)
{
    ScriptedDesktop& desktop = fixture.desktop;
    const qsizetype messagesBefore = desktop.messages.size();
    desktop.answers = {QStringLiteral("S")};
    for (const QString& name : returnFileNames())
        desktop.openAnswers.append(folder.filePath(name));
    fixture.control<QLineEdit>("numpreg")->setText(QStringLiteral("999/1999"));
    QTest::mouseClick(fixture.control<QPushButton>("FlatButton1"), Qt::LeftButton);
    QCOMPARE(desktop.questions, QStringList{"Tem Certeza que Vai Querer Alterar ?"});
    const QStringList advice{
        "O Arquivo a Ser Importado aqui, são os que possuem o numero seguido de _ e a palavra Ret_."};
    const QStringList supplierStage{"Agora Importe o Arquivo de Fornecedor!",
                                    "Arquivo de Fornecedor Importado com Sucesso!"};
    QCOMPARE(desktop.messages.mid(messagesBefore), advice + importMessages + supplierStage);
    QCOMPARE(fixture.mainWindow().focusWidget(), fixture.control<QPushButton>("dxButton2"));
    QCOMPARE(fixture.control<QLineEdit>("numpreg")->text(), tenderNumber);
}

// The registration shown again on the supplier record read back, with `cnpj` in its edit. The
// check digits of the CNPJ take digits only. "&Cancelar" keeps the record as it was.
void checkRegisteredCnpj(SupplierRegistration& registration, const Table& suppliers, const QString& cnpj)
{
    QCOMPARE(suppliers.state(), TableState::Edit);
    QCOMPARE(shown(registration, "EDCADFORCGC"), cnpj);
    QCOMPARE(pressEnter(registration), QStringLiteral("DBComboBox1"));
    QCOMPARE(shown(registration, "DBComboBox1"), QStringLiteral("J"));
    QCOMPARE(pressEnter(registration), QStringLiteral("EDCADFORCGC"));

    press(registration, Qt::Key_End);
    press(registration, Qt::Key_Backspace);
    press(registration, Qt::Key_Backspace);
    const QString rootAndBranch = cnpj.left(16);
    QCOMPARE(shown(registration, "EDCADFORCGC"), rootAndBranch + QStringLiteral("__"));
    type(registration, QStringLiteral("z"));
    QCOMPARE(shown(registration, "EDCADFORCGC"), rootAndBranch + QStringLiteral("__"));
    type(registration, cnpj.mid(16, 1));
    type(registration, QStringLiteral("Z"));
    QCOMPARE(shown(registration, "EDCADFORCGC"), cnpj.left(17) + QStringLiteral("_"));
    type(registration, cnpj.mid(17));
    QCOMPARE(shown(registration, "EDCADFORCGC"), cnpj);
    QCOMPARE(pressEnter(registration), QStringLiteral("EDCADFORENDE"));

    QTest::mouseClick(control<QPushButton>(registration, "CancelaBtn"), Qt::LeftButton);
    QCOMPARE(suppliers.state(), TableState::Browse);
    QCOMPARE(focused(registration), QStringLiteral("FechaBtn"));
    press(registration, Qt::Key_Return);
    QVERIFY(!registration.isVisible());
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
// import of the municipality's files, the choice of the tender, the supplier's registration, the
// quotes, the return files and their re-import.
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
        const auto registration = [&windows](SupplierRegistration& window) {
            registerSupplier(window, windows.book().suppliers(), tenderNumber, papeisRibeirao);
        };
        chooseTender(fixture, windows, tenderNumber, registration, [](ProposalEditor& editor) {
            quoteItem(editor, QStringLiteral("confiança"), QStringLiteral("0,37"), QStringLiteral("444,0000"));
            QCOMPARE(nextItem(editor), QStringLiteral("2"));
            quoteItem(editor, QStringLiteral("fio forte"), QStringLiteral("1,13"), QStringLiteral("42,3750"));
            QCOMPARE(nextItem(editor), QStringLiteral("3"));
            QCOMPARE(nextItem(editor), QStringLiteral("4"));
            quoteItem(editor, QStringLiteral("adere bem"), QStringLiteral("12,5"), QStringLiteral("1.875,0000"));
        });
        QTemporaryDir device;
        writeReturnFiles(fixture, QDir(device.path()));
        compareWithExpectedFiles(QDir(device.path()));

        QCOMPARE(fixture.desktop.messages, importMessages + QStringList{"Pregão Transferido."});
        QVERIFY(fixture.desktop.errors.isEmpty());
        QCOMPARE(fixture.desktop.beeps, 0);
    }

    // A CNPJ with capital letters in its root and branch, typed in lower case, goes out in the
    // supplier return file as its edit shows it and comes back with the re-import unchanged.
    void aCnpjWithLettersGoesOutAndComesBack()
    {
        MainWindowFixture fixture;
        ProgramWindows& windows = fixture.create();
        fixture.start();
        Supplier withLetters = papeisRibeirao;
        withLetters.cnpjKeys = QStringLiteral("12abc34501de35");
        withLetters.cnpj = QStringLiteral("12.ABC.345/01DE-35");
        const auto quoteNothing = [](ProposalEditor&) {};

        const Table& suppliers = windows.book().suppliers();
        importTender(fixture);
        chooseTender(
            fixture, windows, tenderNumber,
            [&](SupplierRegistration& window) { registerSupplier(window, suppliers, tenderNumber, withLetters); },
            quoteNothing);
        QTemporaryDir device;
        const QDir deviceFolder(device.path());
        writeReturnFiles(fixture, deviceFolder);
        const QByteArray supplierLine = fileBytes(deviceFolder.filePath(returnFileNames().last()));
        QCOMPARE(supplierLine.split('|').value(3), withLetters.cnpj.toLatin1());

        reimport(fixture, deviceFolder);
        QCOMPARE(suppliers.recordCount(), 1);
        QCOMPARE(suppliers.text(u"CNPJ"), withLetters.cnpj);
        const RecordSchema& schema = Schemas::supplier();
        const QList<QVariantMap> saved = readDataFile(fixture.dataFile(schema), schema);
        QCOMPARE(saved.last().value(QStringLiteral("CNPJ")).toString(), withLetters.cnpj);

        chooseTender(
            fixture, windows, tenderNumber,
            [&](SupplierRegistration& window) { checkRegisteredCnpj(window, suppliers, withLetters.cnpj); },
            quoteNothing);
        QCOMPARE(suppliers.text(u"CNPJ"), withLetters.cnpj);
        QVERIFY(fixture.desktop.errors.isEmpty());
        QCOMPARE(fixture.desktop.beeps, 0);
    }
};

RUZODA_TEST(QuotingFlowTest)
#include "QuotingFlowTest.moc"
