// Every text the program shows fits the rectangle it is drawn in, at the program's own fonts and
// style: each window and box, with the longest texts the program puts into them, and the Qt
// dialogs and boxes it opens.
#include "MainWindowFixture.h"
#include "TestRegistry.h"
#include "WhenModal.h"
#include "catalogue/PriceCatalogue.h"
#include "quotes/sheet/PricePlan.h"
#include "report/preview/ReportPreview.h"
#include "shared/Desktop.h"
#include "shared/Formats.h"
#include "shared/WorkProgress.h"
#include "shared/widgets/FileDialog.h"
#include "shared/widgets/MessageBox.h"
#include "shared/widgets/QtDesktop.h"
#include "shared/widgets/QuestionBox.h"
#include "windows/catalogue/PriceCatalogueWindow.h"
#include "windows/controls/ProgressWindow.h"
#include "windows/controls/Translations.h"
#include "windows/controls/VisualStyle.h"
#include "windows/grid/SuggestionPreview.h"
#include "windows/letter/LetterTermsDialog.h"
#include "windows/report/ReportWindow.h"
#include "windows/sheet/SheetPreview.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTranslator>
#include <QTreeView>
#include <QtMath>

namespace {

// A caption as drawn: "&&" is an ampersand, a single "&" marks the access key.
QString shownCaption(QString text)
{
    // "&&" is parked on a control character so that the next step removes only access-key marks.
    // For example, "A&&B &Sair" becomes "A\x01B &Sair", then "A\x01B Sair", then "A&B Sair".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

QString where(const QWidget& widget, const QString& text)
{
    // Each report line reads as window name, then control name (or class name when it has none),
    // then the quoted text.
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(widget.window()->objectName(),
             widget.objectName().isEmpty() ? widget.metaObject()->className() : widget.objectName(), text);
}

// Its text and icon within the contents of the button as the style draws it, focused or not (a
// focused button's frame is drawn differently).
void checkButton(const QPushButton& button, QStringList& cut)
{
    // Icon-only buttons have nothing to cut.
    if (button.text().isEmpty())
        return;
    // The option copies the button's own features, so the style gives the contents rectangle the
    // button really draws in.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    option.features.setFlag(QStyleOptionButton::Flat, button.isFlat());
    option.features.setFlag(QStyleOptionButton::DefaultButton, button.isDefault());
    option.features.setFlag(QStyleOptionButton::AutoDefaultButton, button.autoDefault());
    const QFontMetrics metrics = button.fontMetrics();
    // The caption's advance plus, when there is an icon, its width and a 4-pixel gap; "&Fechar" is
    // measured as "Fechar", and a 16-pixel icon adds 20.
    const int needed = metrics.horizontalAdvance(shownCaption(button.text()))
                       + (button.icon().isNull() ? 0 : option.iconSize.width() + 4);
    for (bool focused : {false, true}) {
        option.state.setFlag(QStyle::State_HasFocus, focused);
        const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        // Height is checked too, against one line of the button's font.
        if (needed > room.width() || metrics.height() > room.height())
            cut.append(where(button, button.text())
                       + QStringLiteral(" needs %1 × %2, has %3 × %4%5")
                             .arg(needed)
                             .arg(metrics.height())
                             .arg(room.width())
                             .arg(room.height())
                             .arg(focused ? QStringLiteral(" focused") : QString()));
    }
}

QRect labelRoom(const QLabel& label)
{
    // The margin is removed from all four sides of the contents rectangle.
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    // A negative indent means the default. With a frame, QLabel's default is half the width of
    // "x"; without one it is none.
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(u'x') / 2;
    // The indent only narrows the side the text is aligned to.
    if (indent > 0 && (label.alignment() & Qt::AlignLeft))
        room.setLeft(room.left() + indent);
    if (indent > 0 && (label.alignment() & Qt::AlignRight))
        room.setRight(room.right() - indent);
    return room;
}

void checkLabel(const QLabel& label, QStringList& cut)
{
    if (label.text().isEmpty())
        return;
    const QRect room = labelRoom(label);
    QSize needed;
    // Rich text, or auto text that looks rich, is laid out as HTML with no document margin and the
    // label's font; it is wrapped to the room only when the label wraps.
    if (label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()))) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(label.font());
        document.setHtml(label.text());
        if (label.wordWrap())
            document.setTextWidth(room.width());
        needed = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
    } else {
        // A label shows access keys only when it has a buddy; otherwise its ampersands are drawn
        // as they are.
        const QString text = label.buddy() ? shownCaption(label.text()) : label.text();
        // boundingRect measures within the room but reports the full size the text needs, which
        // may exceed it.
        needed = label.fontMetrics()
                     .boundingRect(room, (label.wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs, text)
                     .size();
    }
    if (needed.width() > room.width() || needed.height() > room.height())
        cut.append(where(label, label.text().left(60))
                   + QStringLiteral(" needs %1 × %2, has %3 × %4")
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(room.width())
                         .arg(room.height()));
}

void checkHeadings(const QHeaderView& header, QStringList& cut)
{
    // Only horizontal headers with a model have headings to measure.
    if (header.orientation() != Qt::Horizontal || !header.model())
        return;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        // The size hint is the width the heading text needs; a narrower section cuts it.
        const int needed = header.sectionSizeHint(section);
        if (header.sectionSize(section) < needed)
            cut.append(where(header, header.model()->headerData(section, Qt::Horizontal).toString())
                       + QStringLiteral(" needs %1, has %2").arg(needed).arg(header.sectionSize(section)));
    }
}

// A window manager's title bar: the title in bold beside an icon and three buttons.
void checkTitle(const QWidget& window, QStringList& cut)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return;
    QFont font = QApplication::font();
    font.setBold(true);
    // The bold application font is used because the window manager, not the window, draws the
    // title; for example, a title 300 pixels wide needs a window of 420.
    const int needed = QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 120;
    if (needed > window.width())
        cut.append(where(window, window.windowTitle())
                   + QStringLiteral(" title needs %1, has %2").arg(needed).arg(window.width()));
}

// What the window's rectangles cut, one line per text.
QStringList cutTexts(QWidget& window)
{
    QStringList cut;
    checkTitle(window, cut);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Controls on a hidden tab page are not visible to the window and are skipped, which is
        // why cutWhenShown visits every page.
        if (!widget->isVisibleTo(&window))
            continue;
        // QPushButton is tried before QLabel and QHeaderView. A check box is only named in the
        // report, with no sizes, when its size hint is wider than the box.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            checkButton(*button, cut);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(*label, cut);
        else if (auto* header = qobject_cast<QHeaderView*>(widget))
            checkHeadings(*header, cut);
        else if (auto* box = qobject_cast<QCheckBox*>(widget); box && box->sizeHint().width() > box->width())
            cut.append(where(*box, box->text()));
    }
    return cut;
}

// Shows `window` until it is laid out on the screen, and reads what it cuts on each of its pages.
QStringList cutWhenShown(QWidget& window)
{
    window.show();
    // Waiting for exposure lets the layouts give real sizes, and processEvents runs the layout
    // requests still pending.
    if (!QTest::qWaitForWindowExposed(&window))
        return {QStringLiteral("%1 was not shown").arg(window.objectName())};
    QCoreApplication::processEvents();
    QStringList cut = cutTexts(window);
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        for (int page = 0; page < pages->count(); ++page) {
            // Each page is made current in turn and measured. Page 0 is restored afterwards so the
            // window is left as it opens.
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            cut += cutTexts(window);
        }
        pages->setCurrentIndex(0);
    }
    // Controls outside the tab widgets are measured once per page, so their reports repeat.
    cut.removeDuplicates();
    // Hidden again so the next window is measured on its own.
    window.hide();
    return cut;
}

// The modal dialog or box that `open` shows, read and closed.
QStringList cutInModal(const std::function<void()>& open)
{
    QStringList cut;
    // The handler is registered before open(), because open() blocks in the dialog's event loop
    // until the handler rejects it.
    whenModal([&](QDialog& dialog) {
        cut = cutTexts(dialog);
        dialog.reject();
    });
    open();
    return cut;
}

QVariantMap longItem(int number)
{
    // Values at their longest, with number as the item number, so several items can be built.
    return {{"NUM_PREGAO", "045/2026"},
            {"Nitem", QString::number(number)},
            {"CODITEM", "000731"},
            {"DESCRICAO", "DIPIRONA SODICA 500 MG/ML SOLUCAO INJETAVEL, AMPOLA DE 2 ML, VALIDADE MINIMA 12 MESES"},
            {"UNIDADE", "AMPOLA"},
            {"QTD", 99999.0},
            {"MARCA", "LABORATORIO FARMACEUTICO NACIONAL"},
            {"PR_UNITA", 99999.9999},
            {"PR_TOTAL", 9999989999.0},
            {"STATUS", "COTOU"}};
}

// Asked last, after every other translation: notes each Qt text that no translation had.
class UntranslatedQtTexts : public QTranslator {
public:
    // Claims to be non-empty so that it counts as a catalogue, although it holds none.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        // The layout direction is asked of every catalogue; it is no text.
        if (context && context[0] == 'Q' && source && source[0] && qstrcmp(source, "QT_LAYOUT_DIRECTION") != 0)
            m_seen.insert(
                QStringLiteral("%1: \"%2\"%3")
                    .arg(QLatin1String(context), QString::fromUtf8(source),
                         disambiguation ? QStringLiteral(" (%1)").arg(QString::fromUtf8(disambiguation)) : QString()));
        // An empty result means no translation, so Qt falls back to the source text.
        return {};
    }
    QStringList seen() const
    {
        QStringList texts(m_seen.cbegin(), m_seen.cend());
        // Sorted so a failure lists the texts in a stable order.
        texts.sort();
        return texts;
    }

private:
    // mutable because translate() is const yet must record what it was asked.
    mutable QSet<QString> m_seen;
};

// A long path with spaces and accented letters, used wherever the program shows a file name.
const QString longPath = QStringLiteral("/home/fornecedor/Documentos/Pregões 2026/Prefeitura Municipal de "
                                        "Camaçari/1_Ret_Pregao_045-2026_PREFEITURA MUNICIPAL DE CAMAÇARI.for");

} // namespace

class TextsFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Installed before the style and the language are applied; Qt asks translators installed
        // later first, so this one sees only the texts they leave untranslated.
        QCoreApplication::installTranslator(&m_untranslated);
        applyVisualStyle(*qApp);
        useBrazilianPortuguese(*qApp);
        Formats::applyProcessFormats(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // A test that leaves a modal dialog open fails here, after its own checks.
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void theProgramsWindows()
    {
        // A tender with a long city hall name and two long items, so every window opens with long
        // texts.
        MainWindowFixture fixture(
            {{{"NUM_PREGAO", "045/2026"}, {"Prefeitura", "PREFEITURA MUNICIPAL DE SÃO JOSÉ DOS CAMPOS DO NORTE"}}},
            {longItem(1), longItem(2)});
        ProgramWindows& windows = fixture.create();
        QStringList cut;
        for (QWidget* window : windows.inCreationOrder()) {
            // The two boxes are measured in theBoxes, where they are given texts.
            if (window != &windows.questionBox() && window != &windows.messageBox())
                cut += cutWhenShown(*window);
        }
        // The preview is built for a fixed date, and this test deletes it.
        ReportPreview* preview = windows.reportWindow().preview(QDate(2026, 12, 13));
        QVERIFY(preview);
        cut += cutWhenShown(*preview);
        delete preview;
        // A failure prints one cut text per line.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void theProgramsDialogs()
    {
        MainWindowFixture fixture({}, {longItem(1)});
        ProgramWindows& windows = fixture.create();
        fixture.start();
        QStringList cut;
        LetterTermsDialog terms(QStringLiteral("SÃO JOSÉ DOS CAMPOS DO NORTE"));
        cut += cutWhenShown(terms);
        PricePlan plan;
        plan.changes = {{0, QStringLiteral("LABORATORIO FARMACEUTICO NACIONAL"), 99999.9999}};
        // plan.skippedCount is far above the one skipped line listed, so the preview shows a large
        // count.
        plan.changeRows = {2};
        plan.skipped = {{3, QStringLiteral("nenhum item do pregão 045/2026 com Nitem 999999")}};
        plan.skippedCount = 5000;
        SheetPreview sheet(plan, longPath, windows.book().items());
        cut += cutWhenShown(sheet);
        SuggestionPreview suggestions(plan.changes, 999999, windows.book().items());
        // The adjustment is typed with a decimal comma, as the Brazilian formats applied in
        // initTestCase expect.
        QTest::keyClicks(suggestions.adjustment(), QStringLiteral("-99,99"));
        cut += cutWhenShown(suggestions);
        {
            // The progress window and the operation live only in this block. The report uses the
            // largest counts, and the shown window is found among the top-level widgets by its
            // object name and measured as it is.
            ProgressWindow progress(0);
            const WorkProgress::Operation operation;
            WorkProgress::report(QStringLiteral("Gravando o arquivo de retorno"), 999999, 1000000);
            QWidget* shown = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == u"workProgress")
                    shown = window;
            }
            QVERIFY(shown && QTest::qWaitForWindowExposed(shown));
            cut += cutTexts(*shown);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // The catalogue window with more lines than it shows, the longest values in every column.
    void theCatalogueWindow()
    {
        MainWindowFixture fixture;
        ProgramWindows& windows = fixture.create();
        fixture.start();
        QList<CatalogueLine> lines;
        for (int item = 1; item <= PriceCatalogueWindow::shownLimit + 1; ++item)
            lines.append({QStringLiteral("46.068.425/0001-33"), QStringLiteral("045/2026"), QString::number(item),
                          QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DOS CAMPOS DO NORTE"), QDate(2026, 12, 13),
                          QStringLiteral("000731"), longItem(item)["DESCRICAO"].toString(), QStringLiteral("AMPOLA"),
                          99999.0, QStringLiteral("LABORATORIO FARMACEUTICO NACIONAL"), 99999.9999});
        // browse() opens the catalogue window modally, so it is measured through cutInModal.
        windows.book().catalogue()->record(lines);
        const QStringList cut = cutInModal([&] { windows.catalogueWindow().browse(windows.book().catalogue()); });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // The program's own boxes and Qt's, with the longest texts the program gives them.
    void theBoxes()
    {
        MainWindowFixture fixture;
        ProgramWindows& windows = fixture.create();
        // The desktop is given the program's own boxes, so its calls show them instead of Qt's.
        QtDesktop desktop(DataFolder(QDir::tempPath()));
        desktop.useBoxes(windows.messageBox(), windows.questionBox());
        QStringList cut;
        cut += cutInModal([&] { desktop.askQuestion(QStringLiteral("Tem Certeza que Vai Querer Alterar ?")); });
        cut += cutInModal([&] {
            desktop.showMessageBox(
                QStringLiteral("Pregão não encontrado. Verifique o número digitado e tente de novo"));
        });
        cut += cutInModal([&] {
            // Three lines joined by withFollowingLine, the longest being a file name.
            desktop.showError(
                withFollowingLine(withFollowingLine(Formats::invalidFloatText(QStringLiteral("12.5")),
                                                    QStringLiteral("Arquivo %1, linha 12.").arg(longPath)),
                                  QStringLiteral("Nenhum dado foi alterado.")));
        });
        cut += cutInModal([&] { desktop.showMessage(QStringLiteral("Planilha gravada em %1.").arg(longPath)); });
        // The question Qt's save dialog asks before a file is replaced.
        cut += cutInModal([&] {
            // Built here with the same title and wording as the question that follows.
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Exportar Planilha"),
                            QStringLiteral("%1 já existe.\nVocê deseja substituí-lo?").arg(longPath),
                            QMessageBox::Yes | QMessageBox::No);
            box.exec();
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void qtsDialogs()
    {
        QTemporaryDir folder;
        const QString longName = QStringLiteral("1_Ret_Pregao_045-2026_PREFEITURA MUNICIPAL DE CAMAÇARI.for");
        // One empty file with the long name and one folder, so the list must end up with exactly
        // two rows.
        QFile(folder.filePath(longName)).open(QIODevice::WriteOnly);
        QDir(folder.path()).mkdir(QStringLiteral("Propostas"));
        QStringList cut;
        FileDialogSettings open{QStringLiteral("Selecione o Arquivo INI"),
                                QStringLiteral("Arquivos de Fornecedores|*.for"), QStringLiteral("for"),
                                folder.path() + u'/'};
        // The list names a folder's kind in Portuguese and shows a return file's long name whole.
        whenModal([&](QDialog& dialog) {
            cut += cutTexts(dialog);
            auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
            // The file model fills its rows asynchronously, so QTRY_COMPARE waits for them.
            QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 2);
            QMap<QString, QString> kinds;
            for (int row = 0; row < 2; ++row)
                kinds.insert(list->model()->index(row, 0, list->rootIndex()).data().toString(),
                             list->model()->index(row, 2, list->rootIndex()).data().toString());
            QCOMPARE(kinds.value(QStringLiteral("Propostas")), QStringLiteral("Pasta"));
            // The name column must show the long file name whole, with 40 pixels to spare.
            QVERIFY(list->columnWidth(0) > list->fontMetrics().horizontalAdvance(longName) + 40);
            dialog.reject();
        });
        runFileDialog(open, QFileDialog::AcceptOpen);
        FileDialogSettings save{QStringLiteral("Exportar Planilha"),
                                QStringLiteral("Planilha do Excel|*.xlsx"),
                                QStringLiteral("xlsx"),
                                folder.filePath(QStringLiteral("cotacao.xlsx")),
                                0,
                                true};
        cut += cutInModal([&] { runFileDialog(save, QFileDialog::AcceptSave); });
        QPrinter printer;
        cut += cutInModal([&] {
            QPrintDialog dialog(&printer);
            dialog.exec();
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // After Qt's own dialogs have run, any Qt text looked up without a translation fails the
        // test.
        QVERIFY2(m_untranslated.seen().isEmpty(), qPrintable(m_untranslated.seen().join(u'\n')));
    }

private:
    UntranslatedQtTexts m_untranslated;
};

RUZODA_TEST(TextsFitTest)
#include "TextsFitTest.moc"
