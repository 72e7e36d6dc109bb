#include "DBGrid.h"
#include "MainWindowFixture.h"
#include "TCadastro01.h"
#include "TestRegistry.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>

namespace {

QList<QVariantMap> threeTenders()
{
    return {{{"NUM_PREGAO", "001/2015"}, {"PREFEITURA", "A"}},
            {{"NUM_PREGAO", "002/2015"}, {"PREFEITURA", "B"}},
            {{"NUM_PREGAO", "ABC"}, {"PREFEITURA", "C"}}};
}

QPoint rowCentre(DBGrid* grid, int row)
{
    return grid->visualRect(grid->model()->index(row, 0)).center();
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void typingANumberLocatesTheTender()
    {
        MainWindowFixture fixture(threeTenders());
        Tmenuprincipal& menu = fixture.start();
        auto* number = fixture.control<QLineEdit>("numpreg");
        QVERIFY(!number->isVisible());
        QTest::mouseClick(fixture.control<QPushButton>("dxButton2"), Qt::LeftButton);
        QVERIFY(number->isVisible());
        QTRY_VERIFY(number->hasFocus());

        QTest::keyClicks(number, QStringLiteral("002/2015"));
        QCOMPARE(menu.IBpregao().text(u"PREFEITURA"), QStringLiteral("B"));
        QCOMPARE(fixture.control<DBGrid>("DBGrid1")->currentIndex().row(), 1);
        QTest::keyClicks(number, QStringLiteral("9"));
        QCOMPARE(menu.IBpregao().text(u"PREFEITURA"), QStringLiteral("B"));
        number->clear();
        QTest::keyClicks(number, QStringLiteral("abc"));
        QCOMPARE(number->text(), QStringLiteral("ABC"));
        QCOMPARE(menu.IBpregao().text(u"PREFEITURA"), QStringLiteral("C"));
    }

    void doubleClickingATenderTakesItsNumber()
    {
        MainWindowFixture fixture(threeTenders());
        Tmenuprincipal& menu = fixture.start();
        auto* grid = fixture.control<DBGrid>("DBGrid1");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 1));
        QCOMPARE(menu.IBpregao().text(u"PREFEITURA"), QStringLiteral("B"));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, 1));
        auto* number = fixture.control<QLineEdit>("numpreg");
        QVERIFY(number->isVisible());
        QCOMPARE(number->text(), QStringLiteral("002/2015"));
        QTRY_VERIFY(number->hasFocus());
        QCOMPARE(menu.IBpregao().currentIndex(), 1);
    }

    void leavingTheNumberBoxOpensTheSupplierWindowThenTheEditor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        for (const char* how : {"Enter", "Tab", "click"}) {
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
        auto* number = fixture.control<QLineEdit>("numpreg");
        QTest::mouseClick(fixture.control<QPushButton>("dxButton2"), Qt::LeftButton);
        QTRY_VERIFY(number->hasFocus());
        QTest::keyClicks(number, typed);

        ModalCloser closer;
        if (how == u"Enter")
            QTest::keyClick(number, Qt::Key_Return);
        else if (how == u"Tab")
            QTest::keyClick(number, Qt::Key_Tab);
        else
            QTest::mouseClick(fixture.control<QLineEdit>("arqvorkel"), Qt::LeftButton);
        QTRY_COMPARE(closer.seen, QStringList({"Tcadastro_fornecedor", "TCadastro01"}));
        QVERIFY(number->isVisible());
        QCOMPARE(number->text(), typed);
        // Closing the editor leads on to the return files.
        auto* copy = fixture.control<QPushButton>("JvXPButton1");
        QVERIFY(copy->isVisible());
        QCOMPARE(fixture.menu().focusWidget(), copy);
    }

    void escapeEndsTheProgramOnlyFromTheNumberBox()
    {
        MainWindowFixture fixture(threeTenders());
        Tmenuprincipal& menu = fixture.start();
        auto* grid = fixture.control<DBGrid>("DBGrid1");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Escape);
        QTest::keyClick(fixture.control<QPushButton>("dxButton4"), Qt::Key_Escape);
        QVERIFY(menu.isVisible());
        QVERIFY(fixture.desktop.errors.isEmpty());

        QTest::mouseClick(fixture.control<QPushButton>("dxButton2"), Qt::LeftButton);
        QTest::keyClick(fixture.control<QLineEdit>("numpreg"), Qt::Key_Escape);
        QVERIFY(!menu.isVisible());
        QVERIFY(!menu.IBpregao().isOpen());
    }

    void theEditorsButtonsFollowTheProposalTable()
    {
        MainWindowFixture fixture({}, {{{"Nitem", "1"}, {"NUM_PREGAO", "1"}}});
        ProgramWindows& windows = fixture.create();
        TCadastro01& editor = windows.editor();
        fixture.start();
        const auto check = [&](bool editing) {
            QCOMPARE(editor.OkBtn->isEnabled(), editing);
            QCOMPARE(editor.CancelaBtn->isEnabled(), editing);
            QCOMPARE(editor.FechaBtn->isEnabled(), !editing);
            for (QPushButton* button : {editor.dxButton1, editor.dxButton2, editor.dxButton3, editor.dxButton4, editor.dxButton6})
                QCOMPARE(button->isEnabled(), !editing);
            QVERIFY(editor.SpeedButton1->isEnabled());
        };
        check(false);
        Table& items = windows.menu().IBProposta();
        items.edit();
        check(true);
        items.cancel();
        check(false);
        items.insert();
        check(true);
        items.close();
        check(false);
        QVERIFY(!editor.isVisible());
    }

    void theExchangeButtons()
    {
        MainWindowFixture fixture;
        Tmenuprincipal& menu = fixture.start();
        QTemporaryDir files;
        const auto write = [&](const char* name, const QByteArray& bytes) {
            QFile file(files.filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        const QString tenders = write("pregao.for", "045/2015|10/03/2015|EXEMPLO|98.765.432/0001-98|20/03/2015\r\n");
        const QString items = write("itens.for", "045/2015|1|000123|CANETA||500|UN\r\n");
        fixture.desktop.openAnswers = {tenders, items};
        QTest::mouseClick(fixture.control<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(fixture.control<QLineEdit>("arqvorkel")->text(), items.toUpper());
        QCOMPARE(menu.IBpregao().recordCount(), 1);
        QCOMPARE(menu.IBProposta().recordCount(), 1);
        QCOMPARE(menu.focusWidget(), fixture.control<QPushButton>("dxButton2"));
        QCOMPARE(fixture.desktop.dialogsShown.first().title, QStringLiteral("Selecione o Arquivo INI"));

        auto* copy = fixture.control<QPushButton>("JvXPButton1");
        copy->show();
        fixture.desktop.saveAnswers = {files.filePath(QStringLiteral("1.for")), files.filePath(QStringLiteral("2.for")),
                                       files.filePath(QStringLiteral("3.for"))};
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(fixture.desktop.messages.last(), QStringLiteral("Pregão Transferido."));

        fixture.desktop.answers = {QStringLiteral("S")};
        fixture.desktop.openAnswers = {files.filePath(QStringLiteral("1.for")), files.filePath(QStringLiteral("2.for")),
                                       files.filePath(QStringLiteral("3.for"))};
        QTest::mouseClick(fixture.control<QPushButton>("FlatButton1"), Qt::LeftButton);
        QCOMPARE(fixture.control<QLineEdit>("ArqRetorno")->text(), files.filePath(QStringLiteral("3.for")).toUpper());
        QCOMPARE(fixture.desktop.messages.last(), QStringLiteral("Arquivo de Fornecedor Importado com Sucesso!"));
        QCOMPARE(menu.IBProposta().text(u"DESCRICAO"), QStringLiteral("CANETA"));
        QVERIFY(fixture.desktop.errors.isEmpty());
    }

    void theNavigationButtonsMoveThroughTheTenders()
    {
        MainWindowFixture fixture(threeTenders());
        Tmenuprincipal& menu = fixture.start();
        const auto click = [&](const char* name) {
            QTest::mouseClick(fixture.control<QPushButton>(name), Qt::LeftButton);
            return menu.IBpregao().text(u"PREFEITURA");
        };
        QCOMPARE(click("dxButton11"), QStringLiteral("C"));
        QCOMPARE(click("dxButton9"), QStringLiteral("B"));
        QCOMPARE(click("dxButton1"), QStringLiteral("A"));
        QCOMPARE(click("dxButton10"), QStringLiteral("B"));
        QCOMPARE(fixture.control<DBGrid>("DBGrid1")->currentIndex().row(), 1);
    }
};

RUZODA_TEST(MainWindowTest)
#include "MainWindowTest.moc"
