#include "MainWindowFixture.h"
#include "ReportPreview.h"
#include "TestRegistry.h"
#include "Tfrmrelatorio.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

QList<QVariantMap> items(int count)
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({{"Nitem", QString::number(i).rightJustified(3, u'0')}, {"NUM_PREGAO", "1"}, {"PR_TOTAL", double(i)}});
    return rows;
}

QList<ReportPreview*> previews()
{
    QList<ReportPreview*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<ReportPreview*>(window); preview && preview->isVisible())
            found.append(preview);
    }
    return found;
}

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void thePreviewOpensOnEveryRequest()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "1"}}}, items(80));
        Tmenuprincipal& menu = fixture.start();
        menu.IBProposta().first();
        auto* report = fixture.control<QPushButton>("dxButton4");
        QTest::mouseClick(report, Qt::LeftButton);
        QTest::mouseClick(report, Qt::LeftButton);
        QTRY_COMPARE(previews().size(), 2);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(menu.IBProposta().currentIndex(), 79);
        QCOMPARE(menu.IBpregao().currentIndex(), 0);

        ReportPreview* preview = previews().first();
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(previews().last()->report().pages.size(), preview->report().pages.size());
        auto* pageNumber = preview->findChild<QLabel*>(QStringLiteral("PageNumber"));
        const auto click = [&](const char* name) {
            QTest::mouseClick(preview->findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
            return pageNumber->text();
        };
        QCOMPARE(pageNumber->text(), QStringLiteral("Página 1 de 3"));
        QCOMPARE(click("Next"), QStringLiteral("Página 2 de 3"));
        QCOMPARE(click("Last"), QStringLiteral("Página 3 de 3"));
        QCOMPARE(click("Next"), QStringLiteral("Página 3 de 3"));
        QCOMPARE(click("Prior"), QStringLiteral("Página 2 de 3"));
        QCOMPARE(click("First"), QStringLiteral("Página 1 de 3"));
        const double fitted = preview->zoom();
        click("ZoomIn");
        QVERIFY(preview->zoom() > fitted);
        click("ZoomOut");
        click("ZoomOut");
        QVERIFY(preview->zoom() < fitted);
        click("FitWidth");
        QVERIFY(preview->findChild<QLabel*>(QStringLiteral("Page"))->width() > preview->width() * 0.9);
        for (ReportPreview* window : previews())
            window->close();
    }

    void savingThroughTheThreeFilters()
    {
        MainWindowFixture fixture({{{"NUM_PREGAO", "1"}}}, items(3));
        ProgramWindows& windows = fixture.create();
        fixture.start();
        QCOMPARE(windows.report().filters().size(), 3);
        QStringList names;
        for (const ExportFilter& filter : windows.report().filters())
            names << filter.objectName + u' ' + filter.name + u' ' + filter.extension;
        QCOMPARE(names, QStringList({"RLPDFFilter1 Documento PDF .pdf", "RLXLSFilter1 Planilha Excel .xls",
                                     "RLHTMLFilter1 Página da Web .htm"}));

        ReportPreview* preview = windows.report().preview();
        QTemporaryDir dir;
        const QByteArrayList starts{"%PDF", "\xD0\xCF\x11\xE0", "<!DOCTYPE"};
        const QStringList files{dir.filePath(QStringLiteral("a.pdf")), dir.filePath(QStringLiteral("b.XLS")),
                                dir.filePath(QStringLiteral("c.htm"))};
        for (qsizetype i = 0; i < files.size(); ++i) {
            fixture.desktop.saveAnswers = {files[i]};
            QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("Save")), Qt::LeftButton);
            QFile saved(files[i]);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QVERIFY(saved.read(9).startsWith(starts[i]));
        }
        QCOMPARE(fixture.desktop.dialogsShown.last().filter,
                 QStringLiteral("Documento PDF|*.pdf|Planilha Excel|*.xls|Página da Web|*.htm"));
        QVERIFY(fixture.desktop.dialogsShown.last().confirmOverwrite);
        // A name without an extension takes the one of the chosen filter.
        fixture.desktop.saveAnswers = {dir.filePath(QStringLiteral("sem-extensao"))};
        QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("Save")), Qt::LeftButton);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sem-extensao.pdf"))));
        QVERIFY(fixture.desktop.errors.isEmpty());
        preview->close();
    }
};

RUZODA_TEST(ReportWindowTest)
#include "ReportWindowTest.moc"
