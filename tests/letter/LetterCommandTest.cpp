/*
 * Drives the main window from the keyboard through MainWindowFixture: a tender is chosen with
 * Alt+B, its number and Tab, and then Alt+T asks for the proposal letter. The tests check what
 * follows: the terms dialog, the preview, the saved PDF, the questions and message boxes recorded
 * by the fixture's desktop. WhenTermsAsked polls for the modal terms dialog, so it must be
 * constructed before Alt+T is pressed. After each test, cleanup deletes the previews and checks
 * that no modal window is left open.
 */
#include "FocusedKeys.h"
#include "LetterFixture.h"
#include "MainWindowFixture.h"
#include "Previews.h"
#include "ReportFixture.h"
#include "TestRegistry.h"
#include "windows/letter/LetterTermsDialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>

namespace {

// The supplier of the tender comes first, so that the registration opens on it unchanged.
QList<QVariantMap> suppliers()
{
    // letterSupplier puts another tender's supplier at index 0 and this tender's at index 1, so at
    // least two rows are needed here.
    QList<QVariantMap> rows = letterSupplier();
    std::swap(rows[0], rows[1]);
    return rows;
}

// Runs `steps` in the terms dialog once it is open with the validity focused; an access key presses its
// button only after a moment, so the dialog is waited for. The dialog is closed afterwards in any case.
class WhenTermsAsked : public QObject {
public:
    explicit WhenTermsAsked(std::function<void(LetterTermsDialog&)> steps) : m_steps(std::move(steps))
    {
        // The timer polls every 5 ms because the dialog appears only later, once the Alt+T press
        // has been handled.
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // A QPointer lets the guard tell whether the dialog still exists when the steps have
            // finished.
            const QPointer dialog = qobject_cast<LetterTermsDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The timer is stopped before waiting, because qWaitFor and the steps run the event
            // loop, and a further timeout would otherwise enter this handler again.
            m_timer.stop();
            ran = true;
            // The guard also runs when a failed check returns early from the steps, so a dialog
            // left open cannot block the test.
            const auto close = qScopeGuard([dialog] {
                if (dialog && dialog->isVisible())
                    dialog->reject();
            });
            // If focus never reaches the validity field before qWaitFor gives up, the steps are
            // skipped, but ran is already true and the dialog is still rejected.
            if (QTest::qWaitFor([] { return focused() == u"validityEdit"; }))
                m_steps(*dialog);
        });
        m_timer.start();
    }
    // Set as soon as the dialog is found, whether or not the steps ran; tests compare it after
    // Alt+T to learn whether the dialog opened.
    bool ran = false;

private:
    std::function<void(LetterTermsDialog&)> m_steps;
    QTimer m_timer;
};

// Chooses the tender as a user does: " Buscar Pregão ", its number typed, the box left with Tab,
// which opens the supplier registration and the editor, closed here at once.
void chooseTender(MainWindowFixture& fixture)
{
    // Focus starts on a main-window button so that the Alt+B press goes to the main window.
    fixture.control<QPushButton>("dxButton2")->setFocus();
    press(Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(focused(), QStringLiteral("numpreg"));
    type(letterTenderNumber);
    // Created before Tab so that it is already watching when the Tab opens the registration and
    // the editor.
    ModalCloser closer;
    press(Qt::Key_Tab);
    // The order counts: the supplier registration first, then the editor.
    QCOMPARE(closer.seen, QStringList({"Tcadastro_fornecedor", "TCadastro01"}));
    // Back in the main window, where closing the editor led on to the return files.
    fixture.mainWindow().activateWindow();
    // Focus returns only after the window is activated, so the comparison is retried until it
    // settles.
    QTRY_COMPARE(focused(), QStringLiteral("JvXPButton1"));
}

} // namespace

class LetterCommandTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Tests that make a letter leave its preview open; deleting it here starts the next test
        // with previews() empty.
        qDeleteAll(previews());
        // A modal window left open would take the next test's key presses.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void theButtonHasAnAccessKeyOfItsOwn()
    {
        MainWindowFixture fixture;
        fixture.start();
        auto* button = fixture.control<QPushButton>("proposalLetterButton");
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Car&ta Proposta"));
        // Each shortcut is checked against those already seen, so the second button that shares an
        // access key fails with its own object name.
        QSet<QKeySequence> keys;
        for (const QPushButton* other : fixture.mainWindow().findChildren<QPushButton*>()) {
            if (other->shortcut().isEmpty())
                continue;
            QVERIFY2(!keys.contains(other->shortcut()), qPrintable(other->objectName()));
            keys.insert(other->shortcut());
        }
        QVERIFY(keys.contains(QKeySequence(Qt::ALT | Qt::Key_T)));
    }

    // Alt+T, the validity and place confirmed or typed in the dialog, the preview, the PDF saved.
    void altTMakesTheLetterForTheChosenTender()
    {
        // One item is quoted at 4 × 2.5 = 10 and one is not, so the letter shows a global value of
        // 10,00 and one item not quoted.
        MainWindowFixture fixture(letterTender(), {letterItem("1", 4, 2.5, 10), letterItem("2", 1, 0, 0, "NÃO COTOU")},
                                  suppliers());
        fixture.start();
        chooseTender(fixture);
        QStringList offered;
        // The steps record the validity and place that were offered, tab to the place, type a new
        // one and accept with Return.
        WhenTermsAsked steps([&](LetterTermsDialog& terms) {
            offered << terms.validityEdit()->text() << terms.placeEdit()->text();
            QCOMPARE(focused(), QStringLiteral("validityEdit"));
            press(Qt::Key_Tab);
            retype(QStringLiteral("Campinas/SP"));
            press(Qt::Key_Return);
        });
        press(Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(previews().size(), 1);
        // CAMPINAS is the Municipio of the tender's supplier in letterSupplier.
        QCOMPARE(offered, QStringList({"60 (sessenta) dias", "CAMPINAS"}));
        ReportPreview* preview = previews().first();
        const QStringList texts = letterTexts(preview->report());
        for (const char* expected :
             {"Pregão nº 045/2026", "Fornecedor: COMERCIAL EXEMPLO LTDA", "PRODUTO 1", "Itens não cotados: 1",
              "Valor global da proposta: R$ 10,00 (dez reais).", "Validade da proposta: 60 (sessenta) dias."})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        // The typed place replaces the offered one in the date line; the date is today's, written
        // in Brazilian Portuguese as the letter writes it.
        QVERIFY(texts.contains(
            "Campinas/SP, "
            + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QDate::currentDate(), "d 'de' MMMM 'de' yyyy.")));

        // The save answer has no extension; the file read back is pdf + ".pdf", so the save adds
        // the extension.
        const QString pdf = fixture.dataFile(Schemas::tender()) + QStringLiteral(".carta");
        fixture.desktop.saveAnswers = {pdf};
        preview->save();
        const QString text = QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf + ".pdf", QStringLiteral("-")}));
        QVERIFY(text.contains(QStringLiteral("R$ 10,00 (dez reais)")));
        QVERIFY(text.contains(QStringLiteral("Página 1 de 1")));
    }

    void whatIsMissingIsSaidInTheMessageBox()
    {
        MainWindowFixture fixture(letterTender(), {letterItem("1", 1, 0, 0, "NÃO COTOU")}, suppliers());
        fixture.start();
        chooseTender(fixture);
        press(Qt::Key_T, Qt::AltModifier);
        // With nothing quoted, the message box carries the missing-data text in place of a letter.
        QTRY_COMPARE(fixture.desktop.messageBoxes,
                     QStringList({"Nenhum item do pregão 045/2026 está cotado: cote ao menos um antes de gerar a "
                                  "carta-proposta."}));
        QVERIFY(previews().isEmpty());
    }

    void aTotalTypedByHandIsAskedAbout_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("mismatched");
        QTest::addColumn<QString>("items");
        QTest::newRow("stop") << "N" << 1 << "no item 01";
        QTest::newRow("go on") << "S" << 1 << "no item 01";
        // The question stays one line: the first ten items, and how many more.
        QTest::newRow("many") << "N" << 12 << "nos itens 01, 02, 03, 04, 05, 06, 07, 08, 09, 10 e mais 2";
    }

    void aTotalTypedByHandIsAskedAbout()
    {
        QFETCH(QString, answer);
        QFETCH(int, mismatched);
        QFETCH(QString, items);
        // Item 13 is quoted with 1 × 2 = 2 and matches, so there is always one valid item. Each
        // mismatched item is 3 × 3.33 = 9.99 against a total of 10, one centavo off, numbered 01,
        // 02 and so on.
        QList<QVariantMap> rows{letterItem("13", 1, 2, 2)};
        for (int i = 1; i <= mismatched; ++i)
            rows.append(letterItem(QString::number(i).rightJustified(2, u'0'), 3, 3.33, 10));
        MainWindowFixture fixture(letterTender(), rows, suppliers());
        fixture.start();
        chooseTender(fixture);
        // The answer is queued before Alt+T. "S" goes on to the terms dialog; "N" stops before it,
        // so steps.ran stays false.
        fixture.desktop.answers = {answer};
        // Return accepts the terms as offered.
        WhenTermsAsked steps([](LetterTermsDialog&) { press(Qt::Key_Return); });
        press(Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(fixture.desktop.questions,
                     QStringList("O total difere de quantidade × preço unitário " + items
                                 + " (corrija no editor). Gerar a carta-proposta assim mesmo?"));
        const bool made = answer == u"S";
        // For "N" the count of zero is reached at once; for "S" the comparison waits for the
        // preview.
        QTRY_COMPARE(previews().size(), made ? 1 : 0);
        QCOMPARE(steps.ran, made);
    }

    void cancellingTheTermsMakesNoLetter()
    {
        MainWindowFixture fixture(letterTender(), {letterItem("1", 1, 2, 2)}, suppliers());
        fixture.start();
        chooseTender(fixture);
        // Escape cancels the dialog. The checks that follow show nothing stays open, no preview is
        // made and no message is shown.
        WhenTermsAsked steps([](LetterTermsDialog&) { press(Qt::Key_Escape); });
        press(Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(steps.ran);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(previews().isEmpty());
        QVERIFY(fixture.desktop.messageBoxes.isEmpty());
    }
};

RUZODA_TEST(LetterCommandTest)
#include "LetterCommandTest.moc"
