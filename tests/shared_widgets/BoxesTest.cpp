/*
 * Drives the program's message box and yes/no question box through real modal dialogs. Each test
 * arms whenModal before the call that shows the box, because showText and ask block in a modal
 * loop until the box closes; values captured inside are checked afterwards. The checks cover the
 * box's parent and stay-on-top flag when another on-top window is active, its width, height and
 * button positions for a given text, and the keys and clicks that answer "S" or "N". They also
 * check that the message box ignores Escape and that a box keeps its first position while growing
 * wider.
 */
#include "TestRegistry.h"
#include "WhenModal.h"
#include "shared/widgets/MessageBox.h"
#include "shared/widgets/QtDesktop.h"
#include "shared/widgets/QuestionBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

using Keys = QList<QKeyCombination>;

// The frame's top-left that centres a box of `outer` size in the work area, inside the desktop.
QPoint centredInWorkArea(QSize outer)
{
    // The box is centred in the primary screen's available area, and std::max keeps the top-left
    // inside it when the box is larger: an 800-wide work area at 0 and a 2870-wide box give left 0
    // rather than -1035.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    return {std::max(work.left(), work.left() + (work.width() - outer.width()) / 2),
            std::max(work.top(), work.top() + (work.height() - outer.height()) / 2)};
}

} // namespace

class BoxesTest : public QObject {
    Q_OBJECT

private slots:
    // A window that stays on top of the others (the proposal editor) must not hide the standard
    // message dialog and the error box that it opens; they are centred on the screen all the same.
    void theStandardBoxesStandOverTheWindowInUse()
    {
        // A modal dialog flagged to stay on top stands for the window in use; it must be active
        // before the boxes open so the test can check that they take it as their parent.
        QDialog onTop(nullptr, Qt::WindowStaysOnTopHint);
        onTop.setModal(true);
        onTop.show();
        onTop.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&onTop));
        QtDesktop desktop;
        for (const auto& show : QList<std::function<void()>>{[&] { desktop.showMessage(QStringLiteral("a")); },
                                                             [&] { desktop.showError(QStringLiteral("b")); }}) {
            QWidget* parent = nullptr;
            Qt::WindowFlags flags;
            QPoint centre;
            // whenModal must be armed before show(), since show() returns only after the box has
            // closed; parent, flags and centre are captured while it is still open.
            whenModal([&](QDialog& box) {
                parent = box.parentWidget();
                flags = box.windowFlags();
                centre = box.geometry().center();
            });
            show();
            QCOMPARE(parent, &onTop);
            QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
            const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
            // The box centre must lie within 4 pixels, measured as Manhattan distance, of the
            // screen centre.
            QVERIFY2((centre - screenCentre).manhattanLength() <= 4,
                     qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
        }
    }

    void widthAndButtons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        // The frame width never falls below 250 and otherwise follows the text: 26 characters give
        // 252 and 400 give 2870, beyond the screen.
        QTest::newRow("CPF message") << QStringLiteral("Campo CPF está em branco.") << 250;
        QTest::newRow("26 characters") << QString(26, u'x') << 252;
        QTest::newRow("question") << QStringLiteral("Tem Certeza que Vai Querer Alterar ?") << 322;
        QTest::newRow("empty") << QString() << 250;
        QTest::newRow("wider than the screen") << QString(400, u'x') << 2870;
    }

    void widthAndButtons()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        MessageBox message;
        int beeps = 0;
        whenModal([&](QDialog&) {
            QTRY_COMPARE(message.frameGeometry().width(), width);
            QCOMPARE(message.height(), 144);
            // The 75-wide OK button is placed by centring 80: for width 250 its left edge is (250
            // - 80) / 2 = 85, at y 92 in a 144-high box.
            QCOMPARE(message.okButton()->geometry(), QRect((width - 80) / 2, 92, 75, 25));
            QCOMPARE(message.textLabel()->text(), text);
            QVERIFY(message.textLabel()->width() >= message.textLabel()->sizeHint().width());
            QTest::keyClick(&message, Qt::Key_Return);
        });
        // The callback given to showText must run exactly once per message shown.
        message.showText(text, [&] { ++beeps; });
        QCOMPARE(beeps, 1);

        QuestionBox question;
        whenModal([&](QDialog&) {
            QTRY_COMPARE(question.frameGeometry().width(), width);
            // Two 75-wide buttons 90 apart are centred using 170: for width 322, Sim sits at 76
            // and Não at 166, both at y 117.
            QCOMPARE(question.yesButton()->geometry(), QRect((width - 170) / 2, 117, 75, 25));
            QCOMPARE(question.noButton()->geometry(), QRect((width - 170) / 2 + 90, 117, 75, 25));
            QTRY_VERIFY(question.yesButton()->hasFocus());
            // Return goes to the focused widget, which the check above makes Sim, so ask returns
            // "S".
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(question.ask(text), QStringLiteral("S"));
    }

    // Every way out other than Sim (Escape, clicking Não, closing the window, Alt+N) must answer
    // "N". A Sim answer before each one shows that the same box object answers "S" again after an
    // "N".
    void everyOtherWayOutAnswersN()
    {
        QuestionBox question;
        const QList<std::function<void()>> ways{
            [&] { QTest::keyClick(&question, Qt::Key_Escape); },
            [&] { QTest::mouseClick(question.noButton(), Qt::LeftButton); },
            [&] { question.close(); },
            [&] { QTest::keyClick(&question, Qt::Key_N, Qt::AltModifier); },
        };
        // An access key reaches its button only once the box is the active window, and the
        // button answers a moment later: each step waits for those states, not for time.
        const auto whenReady = [&](const std::function<void()>& step) {
            whenModal([&, step](QDialog& box) {
                QTRY_COMPARE(QApplication::activeWindow(), &box);
                QTRY_VERIFY(question.yesButton()->hasFocus());
                step();
                QTRY_VERIFY(!box.isVisible());
            });
        };
        for (const auto& way : ways) {
            whenReady([&] { QTest::mouseClick(question.yesButton(), Qt::LeftButton); });
            QCOMPARE(question.ask(QStringLiteral("Antes?")), QStringLiteral("S"));
            whenReady(way);
            QCOMPARE(question.ask(QStringLiteral("Tem Certeza que Vai Querer Alterar ?")), QStringLiteral("N"));
        }
        // Alt+S is Sim's access key and answers "S".
        whenReady([&] { QTest::keyClick(&question, Qt::Key_S, Qt::AltModifier); });
        QCOMPARE(question.ask(QStringLiteral("Sim?")), QStringLiteral("S"));
    }

    void theMessageBoxIgnoresEscape()
    {
        MessageBox message;
        bool stillShown = false;
        whenModal([&](QDialog&) {
            // Escape leaves the message box open; only its access key Alt+O closes it here, and
            // the beep callback still runs once.
            QTest::keyClick(&message, Qt::Key_Escape);
            stillShown = message.isVisible();
            QTest::keyClick(&message, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(!message.isVisible());
        });
        int beeps = 0;
        message.showText(QString(), [&] { ++beeps; });
        QVERIFY(stillShown);
        QCOMPARE(beeps, 1);
        QCOMPARE(message.windowTitle(), QStringLiteral("Mensagem"));
    }

    // The first show centres a 250-wide frame in the work area. A second show with an 80-character
    // text keeps the same top-left and height and widens the frame to 630, so the box grows to the
    // right only.
    void placedOnceThenGrowingToTheRight()
    {
        MessageBox message;
        QRect first;
        whenModal([&](QDialog&) {
            const auto centred = [&] {
                const QMargins frame = message.windowHandle()->frameMargins();
                // The outer size adds the platform's frame margins to the 144-pixel client height,
                // so the expected rectangle matches frameGeometry.
                const QSize outer(250, 144 + frame.top() + frame.bottom());
                return QRect(centredInWorkArea(outer), outer);
            };
            QTRY_COMPARE(message.frameGeometry(), centred());
            first = message.frameGeometry();
            message.accept();
        });
        message.showText(QStringLiteral("curto"), [] {});
        QVERIFY(!first.isNull());
        whenModal([&](QDialog&) {
            QTRY_COMPARE(message.frameGeometry(), QRect(first.topLeft(), QSize(630, first.height())));
            message.accept();
        });
        message.showText(QString(80, u'x'), [] {});
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("answer");
        // Keypad Enter is a different key from Return and carries the keypad modifier; both must
        // press the focused button.
        const QKeyCombination keypadEnter = Qt::KeypadModifier | Qt::Key_Enter;
        QTest::newRow("Enter at once") << Keys{Qt::Key_Return} << QStringLiteral("S");
        QTest::newRow("keypad Enter at once") << Keys{keypadEnter} << QStringLiteral("S");
        QTest::newRow("Tab to Não, Enter") << Keys{Qt::Key_Tab, Qt::Key_Return} << QStringLiteral("N");
        QTest::newRow("Tab to Não, keypad Enter") << Keys{Qt::Key_Tab, keypadEnter} << QStringLiteral("N");
        QTest::newRow("Shift+Tab to Não, Enter")
            << Keys{Qt::ShiftModifier | Qt::Key_Tab, Qt::Key_Return} << QStringLiteral("N");
        // With only two buttons, Shift+Tab from Sim also reaches Não, and two Tabs come back to
        // Sim.
        QTest::newRow("Tab and back to Sim, Enter")
            << Keys{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << QStringLiteral("S");
        QTest::newRow("Escape") << Keys{Qt::Key_Escape} << QStringLiteral("N");
        QTest::newRow("Tab to Não, Escape") << Keys{Qt::Key_Tab, Qt::Key_Escape} << QStringLiteral("N");
        QTest::newRow("Alt+N") << Keys{Qt::AltModifier | Qt::Key_N} << QStringLiteral("N");
        // An access key answers whatever has focus: Alt+S gives "S" even with Não focused.
        QTest::newRow("Tab to Não, Alt+S") << Keys{Qt::Key_Tab, Qt::AltModifier | Qt::Key_S} << QStringLiteral("S");
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(Keys, keys);
        QFETCH(QString, answer);
        QuestionBox question;
        whenModal([&](QDialog& box) {
            QTRY_VERIFY(question.yesButton()->hasFocus());
            // Keys go through press, to the dialog's window, so each one reaches the control that
            // has focus, as a real keypress would.
            for (const QKeyCombination key : keys)
                press(box, key);
            QTRY_VERIFY(!box.isVisible());
        });
        QCOMPARE(question.ask(QStringLiteral("Tem Certeza que Vai Querer Alterar ?")), answer);
    }

    void enterWithNoButtonFocusedPressesSim()
    {
        QuestionBox question;
        whenModal([&](QDialog& box) {
            QTRY_VERIFY(question.yesButton()->hasFocus());
            press(box, Qt::Key_Tab);
            QVERIFY(question.noButton()->hasFocus());
            // With neither button focused, Return still answers "S".
            question.noButton()->clearFocus();
            press(box, Qt::Key_Return);
            QVERIFY(!box.isVisible());
        });
        QCOMPARE(question.ask(QStringLiteral("Tem Certeza que Vai Querer Alterar ?")), QStringLiteral("S"));
    }

    void theMessageBoxClosesOnOk_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::newRow("Enter") << Keys{Qt::Key_Return};
        QTest::newRow("keypad Enter") << Keys{Qt::KeypadModifier | Qt::Key_Enter};
        QTest::newRow("Tab, Enter") << Keys{Qt::Key_Tab, Qt::Key_Return};
        QTest::newRow("Alt+O") << Keys{Qt::AltModifier | Qt::Key_O};
    }

    void theMessageBoxClosesOnOk()
    {
        QFETCH(Keys, keys);
        MessageBox message;
        whenModal([&](QDialog& box) {
            // OK must hold focus before any key is sent, so Tab followed by Enter also lands on
            // OK.
            QTRY_VERIFY(message.okButton()->hasFocus());
            for (const QKeyCombination key : keys)
                press(box, key);
            QTRY_VERIFY(!box.isVisible());
        });
        message.showText(QStringLiteral("Campo CPF está em branco."), [] {});
    }
};

RUZODA_TEST(BoxesTest)
#include "BoxesTest.moc"
