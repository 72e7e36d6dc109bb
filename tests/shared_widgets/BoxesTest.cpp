#include "TFormMensagem.h"
#include "TFormPergunta.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Runs `action` on `box` once it is on the screen, and makes sure it closes in the end.
void whenShown(QDialog& box, const std::function<void()>& action)
{
    auto* poll = new QTimer(&box);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &box, [&box, poll, action] {
        if (!box.isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action();
        QTimer::singleShot(2000, &box, [&box] { box.done(QDialog::Rejected); });
    });
    poll->start();
}

} // namespace

class BoxesTest : public QObject {
    Q_OBJECT

private slots:
    void widthAndButtons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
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
        TFormMensagem message;
        int beeps = 0;
        whenShown(message, [&] {
            QCOMPARE(message.frameGeometry().width(), width);
            QCOMPARE(message.height(), 144);
            QCOMPARE(message.BtnOk->geometry(), QRect((width - 80) / 2, 92, 75, 25));
            QCOMPARE(message.Frase->text(), text);
            QVERIFY(message.Frase->width() >= message.Frase->sizeHint().width());
            QTest::keyClick(&message, Qt::Key_Return);
        });
        ShowMessageBox(message, text, [&] { ++beeps; });
        QCOMPARE(beeps, 1);

        TFormPergunta question;
        whenShown(question, [&] {
            QCOMPARE(question.frameGeometry().width(), width);
            QCOMPARE(question.BtnSim->geometry(), QRect((width - 170) / 2, 117, 75, 25));
            QCOMPARE(question.BtnNao->geometry(), QRect((width - 170) / 2 + 90, 117, 75, 25));
            QTRY_VERIFY(question.BtnSim->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(AskQuestion(question, text), QStringLiteral("S"));
    }

    void everyOtherWayOutAnswersN()
    {
        TFormPergunta question;
        const QList<std::function<void()>> ways{
            [&] { QTest::keyClick(&question, Qt::Key_Escape); },
            [&] { QTest::mouseClick(question.BtnNao, Qt::LeftButton); },
            [&] { question.close(); },
            [&] { QTest::keyClick(&question, Qt::Key_N, Qt::AltModifier); },
        };
        for (const auto& way : ways) {
            whenShown(question, [&] { QTest::mouseClick(question.BtnSim, Qt::LeftButton); });
            QCOMPARE(AskQuestion(question, QStringLiteral("Antes?")), QStringLiteral("S"));
            whenShown(question, way);
            QCOMPARE(AskQuestion(question, QStringLiteral("Tem Certeza que Vai Querer Alterar ?")), QStringLiteral("N"));
        }
        whenShown(question, [&] { QTest::keyClick(&question, Qt::Key_S, Qt::AltModifier); });
        QCOMPARE(AskQuestion(question, QStringLiteral("Sim?")), QStringLiteral("S"));
    }

    void theMessageBoxIgnoresEscape()
    {
        TFormMensagem message;
        bool stillShown = false;
        whenShown(message, [&] {
            QTest::keyClick(&message, Qt::Key_Escape);
            stillShown = message.isVisible();
            QTest::keyClick(&message, Qt::Key_O, Qt::AltModifier);
        });
        int beeps = 0;
        ShowMessageBox(message, QString(), [&] { ++beeps; });
        QVERIFY(stillShown);
        QCOMPARE(beeps, 1);
        QCOMPARE(message.windowTitle(), QStringLiteral("Mensagem"));
    }

    void placedOnceThenGrowingToTheRight()
    {
        TFormMensagem message;
        QPoint first;
        whenShown(message, [&] {
            first = message.frameGeometry().topLeft();
            message.accept();
        });
        ShowMessageBox(message, QStringLiteral("curto"), [] {});
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize outer = message.frameGeometry().size();
        QCOMPARE(outer.width(), 250);
        QCOMPARE(first, QPoint(work.left() + (work.width() - 250) / 2, work.top() + (work.height() - outer.height()) / 2));
        QPoint second;
        whenShown(message, [&] {
            second = message.frameGeometry().topLeft();
            message.accept();
        });
        ShowMessageBox(message, QString(80, u'x'), [] {});
        QCOMPARE(second, first);
        QCOMPARE(message.frameGeometry().width(), 630);
    }
};

RUZODA_TEST(BoxesTest)
#include "BoxesTest.moc"
