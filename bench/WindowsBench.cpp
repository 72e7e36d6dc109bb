// Bulk operations timed through the program's real windows, beside the same work on the tables
// alone in the same run. For each size of proposal (1,000, 10,000 and 50,000 items, or the sizes
// given as arguments) the windows are built as the program builds them, on a data folder holding
// one tender, its supplier and that many quoted items, and each operation is timed as the user
// waits for it: from the click or key until its result is there and the repaints it caused are
// done, or, for a window it opens, until that window is first painted. Beside each, the tables
// alone (no window on them, each saved after every post as the program saves them) do the same:
//   start-up       ProgramWindows until the main window is painted / opening the three tables
//   report         "relatório" until the preview's first page is painted / laying the report out
//   letter         "Carta Proposta", the terms accepted, until the first page is painted / the
//                  letter's facts read and its pages laid out
//   editor next    "Próximo" in the proposal editor / Table::next
//   editor OK      "OK" on an item changed through "Alterar" / post and save
//   grid paste     Ctrl+V of a column of prices in the price grid opened from the editor /
//                  the pasted changes read, remembered and quoted in one save
//   grid undo      Ctrl+Z of that paste / the remembered items put back
//   suggestions    the price grid's suggestions looked for again, as showing it does, until the
//                  column is filled, over a catalogue holding an earlier tender of the same items
//                  described alike but with no codes / PriceCatalogue::suggestAll
//   sheet preview  "Importar Planilha" of an .xlsx sheet changing every price until the preview
//                  is painted / PriceSheet::plan
//   sheet apply    "Aplicar" in that preview / PriceSheet::apply
//   return files   the three return files written / writeReturnFiles
//   re-import      the three return files read back / reimportReturnFiles
//   import         the municipality's tender and item files / importMunicipalityFiles
// Medians of three runs. On the offscreen platform unless DISPLAY is set (run it under
// xvfb-run -a to time an X server).
#include "DataFiles.h"
#include "MainWindowFixture.h"
#include "Previews.h"
#include "SampleData.h"
#include "TableFixture.h"
#include "Timing.h"
#include "WhenModal.h"
#include "book/ItemSuggestions.h"
#include "catalogue/PriceCatalogue.h"
#include "catalogue/ProposalLines.h"
#include "documents/ProposalsReport.h"
#include "exchange/ExchangeContext.h"
#include "exchange/ExchangeFile.h"
#include "exchange/Import.h"
#include "exchange/LineLayouts.h"
#include "exchange/Reimport.h"
#include "exchange/ReturnFiles.h"
#include "quotes/ItemOrder.h"
#include "quotes/QuoteBatch.h"
#include "quotes/sheet/PricePlan.h"
#include "quotes/sheet/XlsxWriter.h"
#include "report/ReportLayout.h"
#include "report/preview/PageView.h"
#include "windows/controls/Translations.h"
#include "windows/controls/VisualStyle.h"
#include "windows/editor/ProposalEditor.h"
#include "windows/grid/PasteUndo.h"
#include "windows/grid/PastedColumn.h"
#include "windows/grid/PriceGrid.h"
#include "windows/grid/PriceGridView.h"
#include "windows/letter/LetterTermsDialog.h"
#include "windows/sheet/SheetPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <numeric>

namespace {

const QString tenderNumber = QStringLiteral("045/2015"); // the sample items' tender
const LetterTerms letterTerms{QStringLiteral("60 (sessenta) dias"), QStringLiteral("CAMPINAS")};

struct Timed {
    double windows;
    double tables;
};

// Each run's time through the windows and on the tables alone.
struct Samples {
    QList<double> windows;
    QList<double> tables;
    Timed medians() const { return {median(windows), median(tables)}; }
};

void require(bool holds, const char* what)
{
    if (!holds)
        qFatal("%s", what);
}

// The sample proposal on the data files that `dataFile` names: the tender, its supplier (with
// what the letter needs) and `items` quoted items.
void writeSampleProposal(const std::function<QString(const RecordSchema&)>& dataFile, int items)
{
    writeDataFile(dataFile(Schemas::tender()), Schemas::tender(),
                  {{{"NUM_PREGAO", tenderNumber},
                    {"DATA", QDate(2015, 3, 10)},
                    {"PREFEITURA", "PREFEITURA MUNICIPAL DE EXEMPLO"},
                    {"CNPJ_PREF", "98.765.432/0001-98"},
                    {"prazo_proposta", "20/03/2015"}}});
    writeDataFile(dataFile(Schemas::supplier()), Schemas::supplier(),
                  {{{"Num_pregao", tenderNumber},
                    {"Pessoa", "J"},
                    {"CNPJ", "11.222.333/0001-81"},
                    {"RAZAO", "COMERCIAL EXEMPLO LTDA"},
                    {"REPRESENTANTE", "MARIA DA SILVA"},
                    {"CPF_RPR", "529.982.247-25"},
                    {"RG", "12.345.678-9"},
                    {"Municipio", letterTerms.place}}});
    writeProposalItems(dataFile(Schemas::proposalItem()), items);
}

// The program's three tables on data files of their own, with no window on them.
struct BareTables {
    explicit BareTables(int items)
    {
        writeSampleProposal([this](const RecordSchema& schema) { return files.path(schema); }, items);
        open();
    }
    void open()
    {
        tenders = files.open(Schemas::tender(), QStringLiteral("IBpregao"));
        items = files.open(Schemas::proposalItem(), QStringLiteral("IBProposta"));
        suppliers = files.open(Schemas::supplier(), QStringLiteral("IBFornecedor"));
    }
    void close()
    {
        tenders.reset();
        items.reset();
        suppliers.reset();
    }
    ExchangeContext context()
    {
        return {*tenders, *items, *suppliers, desktop, openDialog, saveDialog, [](const QString&) {}};
    }

    TableFixture files;
    std::unique_ptr<Table> tenders;
    std::unique_ptr<Table> items;
    std::unique_ptr<Table> suppliers;
    ScriptedDesktop desktop;
    FileDialogSettings openDialog;
    FileDialogSettings saveDialog;
};

// One size of proposal: the program's windows started on it, the same proposal on bare tables,
// and a folder for the files the operations read and write.
struct Session {
    explicit Session(int size) : size(size), bare(size)
    {
        writeSampleProposal([this](const RecordSchema& schema) { return program.dataFile(schema); }, size);
        windows = &program.create();
        program.start();
    }
    QString file(const QString& name) const { return folder.filePath(name); }
    QPushButton* button(const char* name) const { return program.control<QPushButton>(name); }
    Table& items() const { return program.book().items(); }

    const int size; // proposal items
    const int runs = 3;
    QTemporaryDir folder;
    MainWindowFixture program;
    ProgramWindows* windows = nullptr;
    BareTables bare;
};

template <typename T> bool isA(const QObject* object)
{
    return qobject_cast<const T*>(object) != nullptr;
}

// The time from its creation until a widget that `wanted` accepts is first painted, wherever it
// is: a window is on the screen once painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(bool (*wanted)(const QObject*)) : m_wanted(wanted)
    {
        qApp->installEventFilter(this);
        m_clock.start();
    }
    // Runs the event loop until that paint; its time in milliseconds.
    double wait()
    {
        while (m_painted < 0) {
            require(m_clock.elapsed() < 30 * 60 * 1000, "the awaited window was never painted");
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_painted < 0 && event->type() == QEvent::Paint && m_wanted(watched))
            m_painted = m_clock.nsecsElapsed() / 1e6;
        return false;
    }

private:
    bool (*m_wanted)(const QObject*);
    QElapsedTimer m_clock;
    double m_painted = -1;
};

// The repaints and updates an action posted: the user waits for them too.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void click(QWidget* button)
{
    require(button->isVisible() && button->isEnabled(), "a button to click is hidden or disabled");
    QTest::mouseClick(button, Qt::LeftButton);
}

void click(const QWidget& window, const char* buttonName)
{
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(buttonName));
    require(button, "a button to click is missing");
    click(button);
}

// The time of `action` and of what it left for the event loop, in milliseconds.
double untilSettled(const std::function<void()>& action)
{
    return timeRuns(1,
                    [&] {
                        action();
                        settle();
                    })
        .first();
}

void print(const char* operation, int items, Timed timed)
{
    std::printf("%-16s %6d: through the windows %9.1f ms, tables only %.*f ms, ratio %.1f\n", operation, items,
                timed.windows, timed.tables < 1 ? 4 : 1, timed.tables, timed.windows / timed.tables);
    std::fflush(stdout);
}

// Each run starts the program anew on the sample proposal.
Timed startUp(Session& s)
{
    QList<double> windows;
    for (int run = 0; run < s.runs; ++run) {
        MainWindowFixture program;
        writeSampleProposal([&](const RecordSchema& schema) { return program.dataFile(schema); }, s.size);
        FirstPaint painted(isA<MainWindow>);
        program.start();
        windows.append(painted.wait());
    }
    QList<double> tables;
    for (int run = 0; run < s.runs; ++run) {
        s.bare.close();
        tables += timeRuns(1, [&] { s.bare.open(); });
    }
    return {median(windows), median(tables)};
}

// Clicks `button` and waits for the first page of the preview it opens; the preview is closed.
double untilPreviewPainted(QPushButton* button)
{
    FirstPaint painted(isA<PageView>);
    click(button);
    const double time = painted.wait();
    require(previews().size() == 1, "no preview opened");
    qDeleteAll(previews());
    return time;
}

Timed report(Session& s)
{
    QList<double> windows;
    for (int run = 0; run < s.runs; ++run)
        windows.append(untilPreviewPainted(s.button("dxButton4")));
    const ReportDefinition definition = proposalsReport(*s.bare.tenders, *s.bare.items);
    const QList<double> tables = timeRuns(s.runs, [&] { ReportLayout(definition, QDate::currentDate()).prepare(); });
    return {median(windows), median(tables)};
}

// The tender chosen in the tender-number box, the validity and place offered accepted with "OK".
Timed letter(Session& s)
{
    s.program.control<QLineEdit>("numpreg")->setText(tenderNumber);
    QList<double> windows;
    for (int run = 0; run < s.runs; ++run) {
        whenModal([](QDialog& terms) { click(static_cast<LetterTermsDialog&>(terms).okButton()); });
        windows.append(untilPreviewPainted(s.button("proposalLetterButton")));
    }
    require(s.program.desktop.messageBoxes.isEmpty(), "the letter was refused");
    const LetterTables tables{*s.bare.tenders, *s.bare.items, *s.bare.suppliers};
    const QList<double> bare = timeRuns(s.runs, [&] {
        const LetterSource source = readLetterSource(tables, tenderNumber);
        require(source.missing.isEmpty(), "the letter lacks its facts");
        prepareProposalLetter(source.facts, letterTerms, QDate::currentDate());
    });
    return {median(windows), median(bare)};
}

Timed nextItem(Session& s, ProposalEditor& editor)
{
    const int start = s.size / 2;
    s.items().moveTo(start);
    settle();
    const QList<double> windows = timeRuns(s.runs, [&] {
        click(editor, "dxButton3");
        settle();
    });
    require(s.items().currentIndex() == start + s.runs, "\"Próximo\" did not move to the next item");
    s.bare.items->moveTo(start);
    const QList<double> tables = timeRuns(s.runs, [&] { s.bare.items->next(); });
    return {median(windows), median(tables)};
}

// Each run changes the unit price of another item as the user does: "Alterar", the price typed,
// Tab to the total; only "OK", and on the tables the post, is timed.
Timed confirmItem(Session& s, ProposalEditor& editor)
{
    auto* unitPrice = editor.findChild<QLineEdit*>(QStringLiteral("EDCADCLICIDADE"));
    QList<double> windows;
    QList<double> tables;
    for (int run = 0; run < s.runs; ++run) {
        const int row = s.size / 2 + run;
        s.items().moveTo(row);
        click(editor, "dxButton6");
        unitPrice->setFocus(Qt::TabFocusReason);
        unitPrice->selectAll();
        QTest::keyClicks(unitPrice, QStringLiteral("%1,50").arg(200 + run));
        QTest::keyClick(unitPrice, Qt::Key_Tab);
        settle();
        require(s.items().state() == TableState::Edit, "\"Alterar\" did not put the item into editing");
        windows.append(untilSettled([&] { click(editor, "OkBtn"); }));
        require(s.items().state() == TableState::Browse && s.items().floatValue(u"PR_UNITA") == 200.5 + run
                    && !s.items().hasPendingChanges(),
                "\"OK\" did not post and save the typed price");

        Table& bare = *s.bare.items;
        bare.moveTo(row);
        bare.edit();
        ItemQuote::apply(bare, {row, {}, 200.5 + run});
        tables += timeRuns(1, [&] { bare.post(); });
    }
    return {median(windows), median(tables)};
}

// Ctrl+V of a whole column into PR_UNITA from the first item, then Ctrl+Z.
std::pair<Timed, Timed> pasteAndUndo(Session& s, PriceGridView& grid)
{
    Samples pasting;
    Samples undoing;
    for (int run = 0; run < s.runs; ++run) {
        const QString column = samplePriceColumn(s.size, run);
        QGuiApplication::clipboard()->setText(column);
        grid.setCurrentIndex(grid.cell(0, u"PR_UNITA"));
        s.items().moveTo(0);
        const double before = s.items().floatValue(u"PR_UNITA");
        pasting.windows.append(untilSettled([&] { QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier); }));
        s.items().moveTo(0);
        require(s.items().floatValue(u"PR_UNITA") == 1000 + run && !s.items().hasPendingChanges()
                    && s.program.desktop.errors.isEmpty(),
                "the paste did not quote and save the items");
        undoing.windows.append(untilSettled([&] { QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier); }));
        s.items().moveTo(0);
        require(s.items().floatValue(u"PR_UNITA") == before, "the paste was not taken back");

        Table& bare = *s.bare.items;
        PasteUndo undo;
        const QList<int> gridOrder = ItemOrder::rows(bare);
        pasting.tables += timeRuns(1, [&] {
            const QList<ItemQuote::Change> changes = PastedColumn::changes(bare, column, gridOrder, u"PR_UNITA");
            QList<int> rows;
            for (const ItemQuote::Change& change : changes)
                rows.append(change.row);
            undo.remember(bare, rows);
            QuoteBatch::apply(bare, changes);
        });
        undoing.tables += timeRuns(1, [&] { undo.restore(bare); });
    }
    return {pasting.medians(), undoing.medians()};
}

// Two sheets of every item, with prices that neither the other sheet nor the sample has: each
// import changes every item, whichever sheet came before.
QStringList writePriceSheets(Session& s)
{
    const QString data = s.file(QStringLiteral("cotacao.xml"));
    writeProposalItems(data, s.size);
    const std::unique_ptr<Table> table = openProposalItems(data);
    QList<int> rows(s.size);
    std::iota(rows.begin(), rows.end(), 0);
    QStringList sheets;
    for (int sheet : {1, 2}) {
        QuoteBatch::apply(*table, rows, [sheet](Table& item, qsizetype i) {
            ItemQuote::apply(item, {int(i), {}, 1000.0 * sheet + i % 100 + 0.5});
        });
        sheets.append(s.file(QStringLiteral("cotacao-%1.xlsx").arg(sheet)));
        writePriceSheet(*table, sheets.last());
    }
    return sheets;
}

// "Importar Planilha" until the preview is painted, then "Aplicar" until the changes are saved
// and shown.
std::pair<Timed, Timed> importSheet(Session& s, PriceGrid& grid)
{
    const QStringList sheets = writePriceSheets(s);
    Samples previewing;
    Samples applying;
    for (int run = 0; run < s.runs; ++run) {
        const QString& sheet = sheets[run % 2];
        const double firstPrice = 1000.0 * (run % 2 + 1) + 0.5;
        s.program.desktop.openAnswers = {sheet};
        FirstPaint painted(isA<SheetPreview>);
        QElapsedTimer clock;
        whenModal([&](QDialog& preview) {
            previewing.windows.append(painted.wait());
            clock.start();
            click(static_cast<SheetPreview&>(preview).applyButton());
        });
        click(grid.findChild<QPushButton*>(QStringLiteral("importSheetButton")));
        settle();
        applying.windows.append(clock.nsecsElapsed() / 1e6);
        s.items().moveTo(0);
        require(s.items().floatValue(u"PR_UNITA") == firstPrice && !s.items().hasPendingChanges(),
                "the sheet's prices were not applied");

        Table& bare = *s.bare.items;
        PricePlan plan;
        previewing.tables += timeRuns(1, [&] { plan = PriceSheet::plan(sheet, bare); });
        require(plan.changes.size() == s.size, "the sheet does not change every item");
        applying.tables += timeRuns(1, [&] { PriceSheet::apply(bare, plan); });
    }
    return {previewing.medians(), applying.medians()};
}

// An earlier tender of the same municipality in the catalogue, every sample item quoted in it
// with no code: each is looked for by its description. The sample's descriptions differ only by
// a number, so that only those among the most recent lines naming the product are found.
void recordEarlierTender(Session& s)
{
    const Table& items = s.items();
    const RecordSchema& schema = items.schema();
    QList<CatalogueLine> lines;
    for (int row = 0; row < items.recordCount(); ++row) {
        const auto text = [&](QStringView field) { return items.displayText(row, schema.fieldIndex(field)).trimmed(); };
        lines.append({QStringLiteral("98.765.432/0001-98"), QStringLiteral("001/2014"), text(u"Nitem"),
                      QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"), QDate(2014, 5, 2), QString(),
                      text(u"DESCRICAO"), text(u"UNIDADE"), 1.0, QStringLiteral("MARCA %1").arg(row % 97),
                      1.0 + row % 300});
    }
    s.program.book().catalogue()->record(lines);
}

// The grid's suggestions looked for again until all are found, the column repainted as they come.
Timed suggestions(Session& s)
{
    ItemSuggestions& suggestions = s.program.book().suggestions();
    QList<double> windows;
    QList<double> tables;
    for (int run = 0; run < s.runs; ++run) {
        windows += timeRuns(1, [&] {
            suggestions.search();
            while (suggestions.isSearching())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            settle();
        });
        require(suggestions.stateText().startsWith(u"Sugestões do catálogo"),
                "the suggestions were not all looked for");
        PriceCatalogue catalogue(s.program.book().catalogue()->path());
        const QList<CatalogueItem> items = ProposalLines::itemsOf(*s.bare.tenders, *s.bare.items);
        tables += timeRuns(1, [&] { catalogue.suggestAll(items); });
    }
    return {median(windows), median(tables)};
}

// The price grid as the user opens it: "Cotação em Planilha" in the proposal editor.
void inPriceGrid(Session& s)
{
    ProposalEditor& editor = s.windows->editor();
    recordEarlierTender(s);
    whenModal([&](QDialog&) {
        PriceGrid& grid = s.windows->priceGrid();
        print("suggestions", s.size, suggestions(s));
        const auto [paste, undo] = pasteAndUndo(s, grid.grid());
        print("grid paste", s.size, paste);
        print("grid undo", s.size, undo);
        const auto [preview, apply] = importSheet(s, grid);
        print("sheet preview", s.size, preview);
        print("sheet apply", s.size, apply);
    });
    click(editor, "priceGridButton");
}

// The proposal editor, shown modally as leaving the tender-number box shows it.
void inEditor(Session& s)
{
    ProposalEditor& editor = s.windows->editor();
    whenModal([&](QDialog&) {
        print("editor next", s.size, nextItem(s, editor));
        print("editor OK", s.size, confirmItem(s, editor));
        inPriceGrid(s);
    });
    editor.exec();
}

// The three return files, as the save dialogs are answered and the open dialogs of a re-import.
QList<std::optional<QString>> returnFiles(const Session& s, const QString& prefix)
{
    QList<std::optional<QString>> files;
    for (int file = 1; file <= 3; ++file)
        files.append(s.file(QStringLiteral("%1%2.for").arg(prefix).arg(file)));
    return files;
}

// The return-files button that closing the editor revealed.
Timed writingReturnFiles(Session& s)
{
    QList<double> windows;
    QList<double> tables;
    for (int run = 0; run < s.runs; ++run) {
        s.program.desktop.saveAnswers = returnFiles(s, {});
        windows.append(untilSettled([&] { click(s.button("JvXPButton1")); }));
        require(s.program.desktop.messages.last() == u"Pregão Transferido.", "the return files were not written");

        s.bare.desktop.saveAnswers = returnFiles(s, QStringLiteral("bare-"));
        ExchangeContext context = s.bare.context();
        tables += timeRuns(1, [&] { require(writeReturnFiles(context), "the bare return files were not written"); });
    }
    return {median(windows), median(tables)};
}

// Both read the files the windows wrote; the question is answered "S".
Timed reimport(Session& s)
{
    QList<double> windows;
    QList<double> tables;
    for (int run = 0; run < s.runs; ++run) {
        s.program.desktop.answers = {QStringLiteral("S")};
        s.program.desktop.openAnswers = returnFiles(s, {});
        windows.append(untilSettled([&] { click(s.button("FlatButton1")); }));
        require(s.program.desktop.messages.last() == u"Arquivo de Fornecedor Importado com Sucesso!"
                    && s.items().recordCount() == s.size,
                "the re-import did not run to its end");

        s.bare.desktop.answers = {QStringLiteral("S")};
        s.bare.desktop.openAnswers = returnFiles(s, {});
        ExchangeContext context = s.bare.context();
        tables += timeRuns(1, [&] { require(reimportReturnFiles(context), "the bare re-import failed"); });
    }
    return {median(windows), median(tables)};
}

void writeExchangeFile(const QString& path, Table& table, const LineLayout& layout)
{
    QStringList lines;
    for (table.first(); !table.eof(); table.next())
        lines.append(LineLayouts::write(layout, table));
    ExchangeFile::writeLines(path, lines);
}

// The municipality's files, written from the sample tender and items by the exchange's own layouts.
Timed import(Session& s)
{
    BareTables sample(s.size);
    const QString tenderFile = s.file(QStringLiteral("pregao.for"));
    const QString itemFile = s.file(QStringLiteral("itens.for"));
    writeExchangeFile(tenderFile, *sample.tenders, LineLayouts::tender());
    writeExchangeFile(itemFile, *sample.items, LineLayouts::item());
    QList<double> windows;
    QList<double> tables;
    for (int run = 0; run < s.runs; ++run) {
        s.program.desktop.openAnswers = {tenderFile, itemFile};
        windows.append(untilSettled([&] { click(s.button("Button1")); }));
        require(s.program.desktop.messages.last() == u"Arquivo de Proposta Importado com Sucesso!"
                    && s.items().recordCount() == s.size,
                "the import did not run to its end");

        s.bare.desktop.openAnswers = {tenderFile, itemFile};
        ExchangeContext context = s.bare.context();
        tables += timeRuns(1, [&] { require(importMunicipalityFiles(context), "the bare import failed"); });
    }
    return {median(windows), median(tables)};
}

// The letter comes before the re-import, which leaves the supplier without the municipality the
// terms dialog offers, and the import comes last, since it drops the supplier.
void measure(int items)
{
    Session s(items);
    std::printf("\n%d proposal items, median of 3 runs:\n", items);
    print("start-up", items, startUp(s));
    print("report", items, report(s));
    print("letter", items, letter(s));
    inEditor(s);
    print("return files", items, writingReturnFiles(s));
    print("re-import", items, reimport(s));
    print("import", items, import(s));
    require(s.program.desktop.errors.isEmpty() && s.bare.desktop.errors.isEmpty(),
            qPrintable(QStringLiteral("an operation reported an error: ")
                       + (s.program.desktop.errors + s.bare.desktop.errors).join(u'\n')));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyVisualStyle(app);
    useBrazilianPortuguese(app);
    QList<int> sizes;
    for (const QString& argument : app.arguments().mid(1))
        sizes.append(argument.toInt());
    if (sizes.isEmpty())
        sizes = {1000, 10000, 50000};
    std::printf("bulk operations through the windows (%s) and on the tables alone; times in ms\n",
                qPrintable(QGuiApplication::platformName()));
    for (int items : sizes)
        measure(items);
    return 0;
}
