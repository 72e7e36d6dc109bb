/*
 * Drives the supplier registration window through the main window fixture and checks its size and
 * place, focus moves, enabled controls, validation messages and what reaches the supplier data
 * file. Each test builds a RegistrationFixture, optionally seeded with supplier records, and runs
 * its steps inside whileShown; the tests expect true exactly when their steps close the window.
 * fill writes straight into the suppliers table, clicks and keys go through the window, and
 * stored() rereads the file, so a test can tell a table change from a saved one. Each data-driven
 * pair has a _data slot that names rows and a slot that fetches them with QFETCH.
 */
#include "windows/supplier/SupplierRegistration.h"
#include "DataFiles.h"
#include "FocusedKeys.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"
#include "windows/controls/DataComboBox.h"
#include "windows/controls/DataEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// Both numbers are in the punctuated form the masked edits show, so typing "12345678909" into the
// CPF edit must give exactly validCpf.
const QString validCpf = QStringLiteral("123.456.789-09");
const QString validCnpj = QStringLiteral("11.222.333/0001-81");

// The program started with the tender number `7/2026` in the main window's box, and the supplier
// registration shown modally from it.
class RegistrationFixture : public MainWindowFixture {
public:
    // windows is bound to create()'s result in the initialiser, so the windows already exist when
    // start() runs and the tender box is looked up below.
    explicit RegistrationFixture(const QList<QVariantMap>& suppliers = {})
        : MainWindowFixture({{{"NUM_PREGAO", "7/2026"}}}, {}, suppliers), windows(create())
    {
        start();
        // The tender box is filled after start(); when the registration opens, its tender edit
        // DBEdit3 shows this number.
        control<QLineEdit>("numpreg")->setText(QStringLiteral("7/2026"));
    }

    SupplierRegistration& registration() const { return windows.supplierRegistration(); }
    Table& suppliers() const { return windows.book().suppliers(); }
    // findChild searches all descendants and yields nullptr when no child of type T has that name.
    template <typename T = QWidget> T* field(const char* name) const
    {
        return registration().findChild<T*>(QString::fromLatin1(name));
    }
    // The :: prefix is needed because this member of the same name hides the free function it
    // forwards to.
    bool whileShown(const std::function<void()>& steps) { return ::whileShown(registration(), steps); }
    // Reads the file itself with the supplier schema, so the result holds only what was written,
    // never the table's pending edits.
    QList<QVariantMap> stored() const { return readDataFile(dataFile(Schemas::supplier()), Schemas::supplier()); }

    // Bound once in the constructor; every accessor above goes through it.
    ProgramWindows& windows;
};

// Sets the record's fields as if typed, so that a test can start from any state of the form.
void fill(Table& suppliers, const QVariantMap& values)
{
    // QVariantMap is ordered by key, so fields are set in case-sensitive key order, not in the
    // order written. For complete() that is CNPJ, CPF_RPR, Pessoa, RAZAO, REPRESENTANTE. An empty
    // QString value blanks the field.
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        suppliers.setText(value.key(), value.value().toString());
}

// A legal-person record (Pessoa "J") that passes every presence check OK makes; the _data rows
// each blank or change one of its keys.
QVariantMap complete()
{
    return {{"RAZAO", "ACME"}, {"Pessoa", "J"}, {"CNPJ", validCnpj}, {"REPRESENTANTE", "ANA"}, {"CPF_RPR", validCpf}};
}

} // namespace

class SupplierRegistrationTest : public QObject {
    Q_OBJECT

private slots:
    void anEmptyTableGetsANewRecordForTheTender()
    {
        RegistrationFixture fixture;
        // A 719 × 324 window on this 1000 × 800 screen is centred: (1000 − 719) / 2 = 140.5
        // truncates to 140, and (800 − 324) / 2 = 238.
        fixture.desktop.screen = QSize(1000, 800);
        SupplierRegistration& window = fixture.registration();
        QVERIFY(!fixture.whileShown([&] {
            QCOMPARE(window.size(), QSize(719, 324));
            QCOMPARE(window.pos(), QPoint(140, 238));
            // Masking with both flags checks that the window is frameless and stays on top, and
            // ignores the other flags.
            QCOMPARE(window.windowFlags() & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
                     Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            QCOMPARE(window.findChild<QLabel*>("BannerTitle")->text(), QStringLiteral("Cadastro de Fornecedores"));
            QCOMPARE(window.findChild<QTabBar*>()->tabText(0), QStringLiteral("&Principal"));
            QCOMPARE(focused(), QStringLiteral("EDCADFORRAZAO"));
            QCOMPARE(fixture.suppliers().state(), TableState::Insert);
            QCOMPARE(fixture.field<QLineEdit>("DBEdit3")->text(), QStringLiteral("7/2026"));
            QCOMPARE(fixture.field<QLineEdit>("EDCADFORCODIGO")->text(), QStringLiteral("1"));
            QVERIFY(!fixture.field("EDCADFORCODIGO")->isEnabled());
            // While the new record is open, only OK and Cancel work; Close and the four navigation
            // buttons wait for the browse state.
            for (const char* name : {"OkBtn", "CancelaBtn"})
                QVERIFY2(fixture.field(name)->isEnabled(), name);
            for (const char* name : {"FechaBtn", "dxButton2", "dxButton3", "dxButton4", "dxButton5"})
                QVERIFY2(!fixture.field(name)->isEnabled(), name);
            // Collects every non-button control with a tool tip. Buttons are left out because
            // navigation buttons carry hints, as the next check shows, so only one edit may carry
            // one.
            QStringList hinted;
            for (QWidget* control : window.findChildren<QWidget*>())
                if (!control->toolTip().isEmpty() && !qobject_cast<QPushButton*>(control))
                    hinted.append(control->objectName());
            QCOMPARE(hinted, QStringList({"EDCADFORCGC"}));
            // The caption is compared letter for letter, including its capitals.
            QCOMPARE(fixture.field<QPushButton>("dxButton3")->toolTip(), QStringLiteral("REgistro Anterior"));
            QCOMPARE(fixture.field("OkBtn")->cursor().shape(), Qt::PointingHandCursor);
            press(Qt::Key_Escape); // no role here
            QVERIFY(window.isVisible());
            QVERIFY(!window.close()); // nor has the window manager's close while the record is edited
            QVERIFY(window.isVisible());
            // The window is moved while shown; the second showing must keep (30, 40) instead of
            // centring again.
            window.move(30, 40);
        }));
        QVERIFY(!fixture.whileShown([&] { QCOMPARE(window.pos(), QPoint(30, 40)); }));
    }

    void anotherTendersRecordIsRetaggedAndCancelDropsTheTag()
    {
        // The seeded record belongs to another tender. Supplier records use the key Num_pregao,
        // while the tender record uses NUM_PREGAO.
        RegistrationFixture fixture({{{"Num_pregao", "1/2020"}, {"RAZAO", "ACME"}}});
        QVERIFY(fixture.whileShown([&] {
            // On showing, the record is retagged with the current tender and the table is put in
            // Edit state.
            QCOMPARE(fixture.suppliers().state(), TableState::Edit);
            QCOMPARE(fixture.field<QLineEdit>("DBEdit3")->text(), QStringLiteral("7/2026"));
            click(fixture.field("CancelaBtn"));
            QCOMPARE(fixture.field<QLineEdit>("DBEdit3")->text(), QStringLiteral("1/2020"));
            QCOMPARE(focused(), QStringLiteral("FechaBtn"));
            // Return presses the focused Close button, which is why this whileShown call yields
            // true.
            press(Qt::Key_Return);
        }));
        // Cancel discarded the retagging, so the file keeps the old tender.
        QCOMPARE(fixture.stored().first().value("Num_pregao").toString(), QStringLiteral("1/2020"));

        // With an empty table, Cancel drops the record the window inserted on opening, so nothing
        // stays behind after Close.
        RegistrationFixture empty;
        QVERIFY(empty.whileShown([&] {
            click(empty.field("CancelaBtn"));
            click(empty.field("FechaBtn"));
        }));
        QCOMPARE(empty.suppliers().recordCount(), 0);
    }

    // Each row changes one field of the complete record. The message and focus therefore show
    // which check fired first, and the rows follow the order in which OK checks.
    void okChecksPresenceInOrder_data()
    {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The default value is an empty QString, which fill writes as a blank field.
        const auto without = [](const char* field, const QVariant& value = QString()) {
            QVariantMap values = complete();
            values.insert(field, value);
            return values;
        };
        QTest::newRow("no legal name") << without("RAZAO") << "Informe o Campo Razão!"
                                       << "EDCADFORRAZAO";
        // A filled CNPJ does not stand in for the person type; a blank type is still asked for
        // first.
        QTest::newRow("no person type, CNPJ filled") << without("Pessoa") << "Informe o Campo Tipo de Pessoa!"
                                                     << "DBComboBox1";
        // Any type other than F or J counts as missing and gives the same message as a blank one.
        QTest::newRow("a person type other than F or J") << without("Pessoa", "X") << "Informe o Campo Tipo de Pessoa!"
                                                         << "DBComboBox1";
        // complete() has no CPF key, so switching to F alone leaves the CPF blank.
        QTest::newRow("F without CPF") << without("Pessoa", "F") << "Informe o seu CPF!"
                                       << "EDCADFORCPF";
        QTest::newRow("J without CNPJ") << without("CNPJ") << "Informe o seu CNPJ!"
                                        << "EDCADFORCGC";
        QTest::newRow("no representative") << without("REPRESENTANTE") << "Informe o Representante de sua Empresa!"
                                           << "EDCADFORENDE";
        QTest::newRow("no representative's CPF") << without("CPF_RPR") << "Informe o CPF do Representante !"
                                                 << "DBEdit1";
    }

    void okChecksPresenceInOrder()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        RegistrationFixture fixture;
        QVERIFY(!fixture.whileShown([&] {
            fill(fixture.suppliers(), changes);
            click(fixture.field("OkBtn"));
            // Exactly one message is expected, so OK stops at the first failed check.
            QCOMPARE(fixture.desktop.messages, QStringList({message}));
            QCOMPARE(focused(), focus);
            // The record is still being inserted, and the file stays empty, so a failed check
            // neither posts nor saves.
            QCOMPARE(fixture.suppliers().state(), TableState::Insert);
        }));
        QVERIFY(fixture.stored().isEmpty());
    }

    // A missing number found by OK is asked for in an edit that takes it, whatever state the
    // previous visit left the edit in.
    void okMakesTheMissingNumbersEditReady()
    {
        // Person type F with no CPF, under the current tender, so OK must stop at the CPF.
        RegistrationFixture fixture({{{"Num_pregao", "7/2026"},
                                      {"RAZAO", "ACME"},
                                      {"Pessoa", "F"},
                                      {"REPRESENTANTE", "ANA"},
                                      {"CPF_RPR", validCpf}}});
        auto* cpf = fixture.field<QLineEdit>("EDCADFORCPF");
        // The edit is disabled before showing; OK must still focus it and make it writable.
        cpf->setEnabled(false);
        QVERIFY(!fixture.whileShown([&] {
            click(fixture.field("OkBtn"));
            QCOMPARE(fixture.desktop.messages, QStringList({"Informe o seu CPF!"}));
            QCOMPARE(focused(), QStringLiteral("EDCADFORCPF"));
            QVERIFY(!cpf->isReadOnly());
            // home(false) puts the cursor at the first position without selecting, so the digits
            // fill the mask from its start and produce the punctuated form.
            cpf->home(false);
            type(QStringLiteral("12345678909"));
            QCOMPARE(cpf->text(), validCpf);
        }));
    }

    // After OK the file holds the record at once, and the window can be closed and browsed.
    void okSavesAtOnce()
    {
        RegistrationFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            fill(fixture.suppliers(), complete());
            click(fixture.field("OkBtn"));
            // stored() is read while the window is still shown, so OK itself writes the file.
            QCOMPARE(fixture.stored().size(), 1);
            QCOMPARE(fixture.stored().first().value("CNPJ").toString(), validCnpj);
            // The tender comes from the main window's box, not from fill.
            QCOMPARE(fixture.stored().first().value("Num_pregao").toString(), QStringLiteral("7/2026"));
            // After posting, the table browses, so the navigation buttons are enabled again.
            QVERIFY(fixture.field("dxButton2")->isEnabled());
            QCOMPARE(focused(), QStringLiteral("FechaBtn"));
            press(Qt::Key_Return);
        }));
    }

    // Leaving the person type box enables the document edit of that type and moves to it; any
    // type but "F" leads to the CNPJ, which sends anything but "J" back to the box.
    void thePersonTypeChoosesTheDocument_data()
    {
        // typed is what goes into the person type box, and stored is what the table then holds.
        // focus is the control that follows, and messages are what is shown on the way.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("messages");
        // A lowercase "f" is stored as "F".
        QTest::newRow("f") << "f"
                           << "F"
                           << "EDCADFORCPF" << QStringList();
        QTest::newRow("J") << "J"
                           << "J"
                           << "EDCADFORCGC" << QStringList();
        // "X" is kept as typed. Leaving the box for the CNPJ shows the legal-person message and
        // returns the focus to the box.
        QTest::newRow("X") << "X"
                           << "X"
                           << "DBComboBox1" << QStringList{"Ativo Somente para Pessoa Jurídica"};
    }

    void thePersonTypeChoosesTheDocument()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, focus);
        QFETCH(QStringList, messages);
        RegistrationFixture fixture;
        QVERIFY(!fixture.whileShown([&] {
            // The first Return moves the focus from the legal name to the person type box.
            press(Qt::Key_Return);
            QCOMPARE(focused(), QStringLiteral("DBComboBox1"));
            type(typed);
            press(Qt::Key_Return);
            QCOMPARE(fixture.suppliers().text(u"Pessoa"), stored);
            QCOMPARE(focused(), focus);
            QCOMPARE(fixture.desktop.messages, messages);
            // Exactly one document edit is enabled. The CNPJ edit is enabled for every type but F,
            // yet writable only for J.
            const bool naturalPerson = stored == QLatin1String("F");
            QCOMPARE(fixture.field("EDCADFORCPF")->isEnabled(), naturalPerson);
            QCOMPARE(fixture.field("EDCADFORCGC")->isEnabled(), !naturalPerson);
            QCOMPARE(fixture.field<QLineEdit>("EDCADFORCGC")->isReadOnly(), stored != QLatin1String("J"));
        }));
    }

    // Entering a document edit of another person type shows its message and returns to the box;
    // the edit stays read-only, also for the next visit.
    void theOtherPersonTypesDocumentIsRefused_data()
    {
        QTest::addColumn<QString>("personType");
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("message");
        QTest::newRow("CPF for J") << "J" << QByteArray("EDCADFORCPF") << "Ativo Somente para Pessoa Física";
        // An empty person type is treated like a legal one for the CPF and refused.
        QTest::newRow("CPF for none") << "" << QByteArray("EDCADFORCPF") << "Ativo Somente para Pessoa Física";
        QTest::newRow("CNPJ for F") << "F" << QByteArray("EDCADFORCGC") << "Ativo Somente para Pessoa Jurídica";
    }

    void theOtherPersonTypesDocumentIsRefused()
    {
        QFETCH(QString, personType);
        QFETCH(QByteArray, edit);
        QFETCH(QString, message);
        RegistrationFixture fixture;
        // Looked up before showing, so the same edit is checked on both visits.
        auto* document = fixture.field<QLineEdit>(edit.constData());
        QVERIFY(fixture.whileShown([&] {
            fill(fixture.suppliers(), {{"Pessoa", personType}});
            // A mouse click brings the focus in, which is where the refusal happens.
            QTest::mouseClick(document, Qt::LeftButton);
            QCOMPARE(fixture.desktop.messages, QStringList({message}));
            QCOMPARE(focused(), QStringLiteral("DBComboBox1"));
            QVERIFY(document->isReadOnly());
            // The edit is cancelled first because close() is refused while a record is edited. The
            // close then makes this whileShown call yield true.
            fixture.suppliers().cancel();
            fixture.registration().close();
        }));
        // The second visit only checks that the edit is still read-only.
        QVERIFY(!fixture.whileShown([&] { QVERIFY(document->isReadOnly()); }));
    }

    // Leaving a document edit: blank, valid, invalid or partly typed.
    void leavingADocumentNumber_data()
    {
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("personType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // inMessageBox chooses between the desktop's message box list and its plain message list.
        // beeps counts the beeps, and focus is the control the focus ends on.
        QTest::addColumn<bool>("inMessageBox");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("focus");
        // A blank CPF for a natural person is the only blank that goes through a message box and
        // beeps; the focus still moves on.
        QTest::newRow("blank CPF") << QByteArray("EDCADFORCPF") << "F"
                                   << ""
                                   << "Campo CPF está em branco." << true << 1 << "EDCADFORENDE";
        QTest::newRow("blank CNPJ") << QByteArray("EDCADFORCGC") << "J"
                                    << ""
                                    << "Campo CNPJ está em branco." << false << 0 << "EDCADFORENDE";
        QTest::newRow("blank representative's CPF") << QByteArray("DBEdit1") << "J"
                                                    << ""
                                                    << "Campo CPF está em branco." << false << 0 << "DBEdit2";
        QTest::newRow("valid CPF") << QByteArray("EDCADFORCPF") << "F"
                                   << "12345678909"
                                   << "" << false << 0 << "EDCADFORENDE";
        // An invalid or incomplete number beeps, shows its message and keeps the focus in the
        // edit.
        QTest::newRow("invalid CPF") << QByteArray("EDCADFORCPF") << "F"
                                     << "12345678900"
                                     << "Este Número de CPF não é Válido." << false << 1 << "EDCADFORCPF";
        QTest::newRow("partly typed CPF") << QByteArray("EDCADFORCPF") << "F"
                                          << "1234567"
                                          << "Este Número de CPF não é Válido." << false << 1 << "EDCADFORCPF";
        QTest::newRow("partly typed CNPJ") << QByteArray("EDCADFORCGC") << "J"
                                           << "112223"
                                           << "Este Número de CNPJ não é Válido." << false << 1 << "EDCADFORCGC";
        // Letters in the first twelve positions are accepted as a valid CNPJ, with no message.
        QTest::newRow("alphanumeric CNPJ") << QByteArray("EDCADFORCGC") << "J"
                                           << "12abc34501de35"
                                           << "" << false << 0 << "EDCADFORENDE";
        QTest::newRow("invalid representative's CPF") << QByteArray("DBEdit1") << "J"
                                                      << "11111111112"
                                                      << "Este Número de CPF não é Válido." << false << 1 << "DBEdit1";
        // Numbers of one repeated digit pass the check digits but are never issued.
        QTest::newRow("repeated-digit CPF") << QByteArray("EDCADFORCPF") << "F"
                                            << "11111111111"
                                            << "Este Número de CPF não é Válido." << false << 1 << "EDCADFORCPF";
        QTest::newRow("repeated-digit CNPJ") << QByteArray("EDCADFORCGC") << "J"
                                             << "00000000000000"
                                             << "Este Número de CNPJ não é Válido." << false << 1 << "EDCADFORCGC";
        QTest::newRow("repeated-digit representative's CPF")
            << QByteArray("DBEdit1") << "J"
            << "00000000000"
            << "Este Número de CPF não é Válido." << false << 1 << "DBEdit1";
    }

    void leavingADocumentNumber()
    {
        QFETCH(QByteArray, edit);
        QFETCH(QString, personType);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, inMessageBox);
        QFETCH(int, beeps);
        QFETCH(QString, focus);
        RegistrationFixture fixture;
        QVERIFY(!fixture.whileShown([&] {
            fill(fixture.suppliers(), {{"Pessoa", personType}});
            auto* field = fixture.field<QLineEdit>(edit.constData());
            // Writability is set directly, so the person type step is skipped and only the check
            // on leaving is tested.
            field->setReadOnly(false);
            field->setFocus();
            field->home(false);
            type(typed);
            press(Qt::Key_Return);
            // An empty message means both lists must stay empty.
            QCOMPARE(fixture.desktop.messageBoxes, inMessageBox ? QStringList{message} : QStringList());
            QCOMPARE(fixture.desktop.messages,
                     !inMessageBox && !message.isEmpty() ? QStringList{message} : QStringList());
            QCOMPARE(fixture.desktop.beeps, beeps);
            QCOMPARE(focused(), focus);
            // No row may reach the error list.
            QVERIFY(fixture.desktop.errors.isEmpty());
        }));
    }

    // The person type's step gives an edit that was disabled before the focus with its cursor
    // on the first position, so that every digit typed lands.
    void digitsTypedAfterSwitchingThePersonTypeLand()
    {
        RegistrationFixture fixture;
        QVERIFY(!fixture.whileShown([&] {
            click(fixture.field("DBComboBox1"));
            press(Qt::Key_Return); // no person type yet: both edits stay closed
            QCOMPARE(fixture.desktop.messages, QStringList{"Ativo Somente para Pessoa Jurídica"});
            QCOMPARE(focused(), QStringLiteral("DBComboBox1"));
            // The box still has the focus after the refusal, so "F" goes into it.
            type(QStringLiteral("F"));
            press(Qt::Key_Return);
            QCOMPARE(focused(), QStringLiteral("EDCADFORCPF"));
            // No home() call here: the person type step has already placed the cursor at the first
            // position.
            type(QStringLiteral("12345678909"));
            QCOMPARE(fixture.field<QLineEdit>("EDCADFORCPF")->text(), validCpf);
        }));
    }

    // Typed letters become the list's own capitals, and that spelling is what is stored.
    void theMicroEnterpriseAnswerIsStoredAsTheListHasIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("n") << "n"
                           << "NÃO";
        QTest::newRow("s") << "s"
                           << "SIM";
        // A whole word typed also selects the list's item.
        QTest::newRow("sim") << "sim"
                             << "SIM";
    }

    void theMicroEnterpriseAnswerIsStoredAsTheListHasIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        RegistrationFixture fixture;
        QVERIFY(fixture.whileShown([&] {
            fill(fixture.suppliers(), complete());
            // The click focuses the box so the typed letters pick its item. OK then saves and
            // Close ends the visit, before the file is read.
            click(fixture.field("DBComboBox2"));
            type(typed);
            click(fixture.field("OkBtn"));
            click(fixture.field("FechaBtn"));
        }));
        QCOMPARE(fixture.stored().first().value("Empresa").toString(), stored);
    }

    // An access key whose button is disabled types nothing; "Cancelar", clicked or by its access
    // key, abandons a wrong person type without a word.
    void accessKeysAndCancelInTheRegistration()
    {
        // The seeded record already carries the current tender, so showing it puts the table in
        // Edit without retagging.
        QVariantMap record = complete();
        record.insert("Num_pregao", "7/2026");
        RegistrationFixture fixture({record});
        QVERIFY(fixture.whileShown([&] {
            QCOMPARE(focused(), QStringLiteral("EDCADFORRAZAO"));
            press(Qt::Key_F, Qt::AltModifier); // "&Fechar" is disabled while the record is edited
            press(Qt::Key_T, Qt::AltModifier); // no control has Alt+T here
            // The legal name is unchanged, so neither access key typed its letter into the focused
            // edit.
            QCOMPARE(fixture.field<QLineEdit>("EDCADFORRAZAO")->text(), QStringLiteral("ACME"));
            click(fixture.field("DBComboBox1"));
            // Replacing the type with "7" edits the record with a type the form refuses.
            retype(QStringLiteral("7"));
            click(fixture.field("CancelaBtn"));
            QVERIFY(fixture.desktop.messages.isEmpty());
            // Cancel returns the table to Browse and restores "J" in the box, with no message and
            // the focus on Close.
            QCOMPARE(fixture.suppliers().state(), TableState::Browse);
            QCOMPARE(fixture.field<QComboBox>("DBComboBox1")->currentText(), QStringLiteral("J"));
            QCOMPARE(focused(), QStringLiteral("FechaBtn"));
            click(fixture.field("dxButton2")); // "Primeiro": no edit yet
            click(fixture.field("DBComboBox1"));
            // After moving to the first record, the table is browsing again; retyping puts it back
            // in Edit.
            retype(QStringLiteral("7"));
            QCOMPARE(fixture.suppliers().state(), TableState::Edit);
            // Alt+C triggers Cancel and must act like the click above.
            press(Qt::Key_C, Qt::AltModifier);
            QVERIFY(fixture.desktop.messages.isEmpty());
            QCOMPARE(fixture.suppliers().state(), TableState::Browse);
            QCOMPARE(fixture.field<QComboBox>("DBComboBox1")->currentText(), QStringLiteral("J"));
            // Close is enabled now the table browses, so Alt+F closes the window and whileShown
            // yields true.
            press(Qt::Key_F, Qt::AltModifier);
        }));
        // Neither cancelled change reached the file.
        QCOMPARE(fixture.stored().first().value("Pessoa").toString(), QStringLiteral("J"));
    }

    void theCnpjTakesLettersOnlyBeforeItsCheckDigits()
    {
        RegistrationFixture fixture;
        QVERIFY(!fixture.whileShown([&] {
            auto* cnpj = fixture.field<QLineEdit>("EDCADFORCGC");
            cnpj->setReadOnly(false);
            cnpj->setFocus();
            cnpj->home(false);
            type(QStringLiteral("12abc34501deXY"));
            // Letters are raised to capitals in the first twelve positions. X and Y are refused in
            // the last two, which take only digits, and stay as blanks "__".
            QCOMPARE(cnpj->displayText(), QStringLiteral("12.ABC.345/01DE-__"));
            cnpj->home(false);
            // An accented letter and a digit of another script are sent as raw key events; both
            // must be refused, leaving the text as it was.
            for (const QString& typed : {QStringLiteral("ç"), QStringLiteral("٨")})
                QTest::sendKeyEvent(QTest::Click, cnpj, Qt::Key_unknown, typed, Qt::NoModifier);
            QCOMPARE(cnpj->displayText(), QStringLiteral("12.ABC.345/01DE-__"));
            // "12.ABC.345/01DE-" is 16 characters, so position 16 is the first check digit.
            cnpj->setCursorPosition(16);
            type(QStringLiteral("35"));
            // text() keeps the mask's punctuation.
            QCOMPARE(cnpj->text(), QStringLiteral("12.ABC.345/01DE-35"));
        }));
    }
};

// Registers the class with the project's test runner; the .moc include compiles the meta-object
// code for the Q_OBJECT class declared in this .cpp.
RUZODA_TEST(SupplierRegistrationTest)
#include "SupplierRegistrationTest.moc"
