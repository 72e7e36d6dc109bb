// The proposal editor over 10,000 proposal items, saved to their data file after every post as the
// main window has it: "Próximo" with every bound control repainted, "OK" on an item changed through
// "Alterar", and showing the editor until its first paint.
#include "SampleData.h"
#include "Timing.h"
#include "records/DataSource.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/widgets/QtDesktop.h"
#include "windows/controls/VisualStyle.h"
#include "windows/editor/ProposalEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

constexpr int items = 10000;

// Counts the paints the window itself gets; its controls are painted in the same pass.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window) { window.installEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    int m_paints = 0;
};

void showUntilPainted(QWidget& window, const PaintCounter& counter)
{
    const int before = counter.paints();
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (counter.paints() == before) {
        if (waited.elapsed() > 10000)
            qFatal("the editor was never painted");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

QString shown(const ProposalEditor& editor, const char* name)
{
    return editor.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

// Each run shows the hidden editor again. On the offscreen platform a window shown again is not
// made active, so this runs after the timings that type and click.
double reopening(ProposalEditor& editor, const PaintCounter& counter)
{
    QList<double> samples;
    for (int run = 0; run < 11; ++run) {
        editor.hide();
        QCoreApplication::processEvents();
        samples += timeRuns(1, [&] { showUntilPainted(editor, counter); });
    }
    return median(samples);
}

double movingToNext(ProposalEditor& editor, Table& table)
{
    table.moveTo(items / 2 - 1000);
    QCoreApplication::processEvents();
    const QList<double> samples = timeRuns(2000, [&] {
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("dxButton3")), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    if (shown(editor, "EDCADCLICODIGO") != table.text(u"Nitem") || table.currentIndex() != items / 2 + 1000)
        qFatal("the controls did not follow the cursor");
    return median(samples);
}

// Each run changes the unit price of another item as the user does: "Alterar", the price typed,
// Tab to the total; only the click on "OK" is timed.
double confirming(ProposalEditor& editor, Table& table)
{
    auto* unitPrice = editor.findChild<QLineEdit*>(QStringLiteral("EDCADCLICIDADE"));
    QList<double> samples;
    for (int run = 0; run < 31; ++run) {
        table.moveTo(items / 2 + run);
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("dxButton6")), Qt::LeftButton);
        unitPrice->setFocus(Qt::TabFocusReason);
        unitPrice->selectAll();
        QTest::keyClicks(unitPrice, QStringLiteral("%1,50").arg(200 + run));
        QTest::keyClick(unitPrice, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (table.state() != TableState::Edit)
            qFatal("the item is not in editing");
        auto* okButton = editor.findChild<QPushButton*>(QStringLiteral("OkBtn"));
        samples += timeRuns(1, [&] { QTest::mouseClick(okButton, Qt::LeftButton); });
        if (table.state() != TableState::Browse || table.floatValue(u"PR_UNITA") != 200.5 + run
            || table.hasPendingChanges())
            qFatal("OK did not post and save the typed price");
        QCoreApplication::processEvents();
    }
    return median(samples);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyVisualStyle(app);
    QTemporaryDir dir;
    const QString path = dir.filePath(Schemas::proposalItem().dataFileName());
    writeProposalItems(path, items);
    const std::unique_ptr<Table> opened = openProposalItems(path);
    Table& table = *opened;
    DataSource source(table, QStringLiteral("Dataproposta"));
    QtDesktop desktop;
    ProposalEditor editor(source, desktop);
    const PaintCounter counter(editor);

    // The first showing also polishes every control under the style sheet.
    const double firstOpening = timeRuns(1, [&] { showUntilPainted(editor, counter); }).first();
    editor.activateWindow();
    if (!QTest::qWaitForWindowActive(&editor))
        qFatal("the editor never became the active window");
    const double next = movingToNext(editor, table);
    const double ok = confirming(editor, table);
    const double opening = reopening(editor, counter);
    std::printf("proposal editor over %d items, saved after each post:\n", items);
    std::printf("  \"Próximo\" with the controls repainted: %.2f ms (goal < 2 ms)\n", next);
    std::printf("  \"OK\" on a changed item, posted and saved: %.2f ms (goal < 10 ms)\n", ok);
    std::printf("  opening the editor until painted: %.1f ms, the first time %.1f ms (goal < 50 ms)\n", opening,
                firstOpening);
    return 0;
}
