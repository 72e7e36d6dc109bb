// Time from process start to the main window on the screen, with an empty schema folder and with
// 10,000 proposal items.
#include "SampleData.h"
#include "Timing.h"
#include "book/ProposalBook.h"
#include "shared/widgets/QtDesktop.h"
#include "windows/ProgramWindows.h"
#include "windows/controls/VisualStyle.h"
#include "windows/main/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int runs = 11;

// Runs in the child process: argv[2], the program folder, is read back through
// app.arguments().at(2).
int startAndReport(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyVisualStyle(app);
    // The program's own start-up, on the schema folder of a chosen program folder.
    QtDesktop desktop(DataFolder(app.arguments().at(2) + QStringLiteral("/schema")));
    ProgramWindows windows(desktop);
    windows.mainWindow().show();
    // Waits until the native window exists and is exposed, blocking up to 10 ms per pass instead
    // of spinning.
    while (!windows.mainWindow().windowHandle() || !windows.mainWindow().windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // One more pass after exposure, so that the first paint is delivered before "shown" is
    // reported.
    QCoreApplication::processEvents();
    std::printf("shown %d items\n", windows.book().items().recordCount());
    // stdout is a pipe to the parent, so without the flush the line could stay buffered until exit
    // and the parent's waitForReadyRead would measure the wrong moment.
    std::fflush(stdout);
    return 0;
}

// The floor: an empty Qt window, shown the same way.
int startEmptyWindow(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
    std::printf("shown an empty window\n");
    std::fflush(stdout);
    return 0;
}

double timeToShown(const QStringList& arguments)
{
    QProcess child;
    // The child gets the offscreen platform through its environment when there is no X display.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
    }
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // The clock stops at the child's first output, the "shown" line, not at its exit; after 30 s
    // it stops anyway and the figure is about 30000 ms.
    child.waitForReadyRead(30000);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished(30000);
    // Both child modes print a line containing "shown", so one check covers both.
    if (!child.readAllStandardOutput().contains("shown"))
        std::printf("the program did not start\n");
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    // The same executable serves as parent and child; these arguments pick the child's mode.
    if (argc == 3 && QByteArray(argv[1]) == "--start")
        return startAndReport(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--empty-window")
        return startEmptyWindow(argc, argv);
    // The parent only starts processes and times them, so it needs no GUI application.
    QCoreApplication app(argc, argv);
    const char* screen = qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "X display";
    QList<double> floor;
    for (int i = 0; i < runs; ++i)
        floor.append(timeToShown({QStringLiteral("--empty-window")}));
    std::printf("floor: process start to an empty Qt window shown (%s): median %.1f ms\n", screen, median(floor));
    QTemporaryDir dir;
    // Each size gets its own folder, "program-0" and "program-10000", written once and used for
    // all runs.
    for (int items : {0, 10000}) {
        const QString folder = dir.filePath(QStringLiteral("program-%1").arg(items));
        writeSampleSchemaFolder(folder, items);
        QList<double> samples;
        for (int i = 0; i < runs; ++i)
            samples.append(timeToShown({QStringLiteral("--start"), folder}));
        std::printf("process start to main window shown (%s), %5d proposal items: median %.1f ms (goal < 80 ms), "
                    "fastest %.1f ms\n",
                    screen, items, median(samples), *std::min_element(samples.cbegin(), samples.cend()));
    }
    return 0;
}
