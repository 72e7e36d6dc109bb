#include "shared/Formats.h"
#include "shared/widgets/QtDesktop.h"
#include "windows/CommandLine.h"
#include "windows/ProgramWindows.h"
#include "windows/controls/Translations.h"
#include "windows/controls/VisualStyle.h"
#include "windows/main/MainWindow.h"

#include <QApplication>
#include <QIcon>

namespace {

// The name gives the user's data folder (~/.local/share/Ruzoda); no organisation name, so that
// no folder of its own comes between.
void nameProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Ruzoda"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RUZODA_VERSION));
}

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Help, version and the catalogue's commands need no display: they run with no window system at
// all, numbers written as the exchange files write them.
int printText(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    nameProgram();
    useBrazilianPortuguese(app);
    Formats::applyProcessFormats();
    return CommandLine(QCoreApplication::arguments()).print();
}

} // namespace

int main(int argc, char* argv[])
{
    if (CommandLine(argumentsOf(argc, argv)).asksForText())
        return printText(argc, argv);
    QApplication app(argc, argv);
    nameProgram();
    QGuiApplication::setDesktopFileName(QStringLiteral(RUZODA_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/ruzoda.svg")));
    applyVisualStyle(app);
    useBrazilianPortuguese(app);
    // Qt's own options (-platform, -style, ...) were taken out of the arguments by the application.
    const CommandLine commandLine(QCoreApplication::arguments());
    if (!commandLine.opensWindows())
        return commandLine.print();
    QtDesktop desktop(commandLine.dataFolder());
    ProgramWindows windows(desktop);
    desktop.useBoxes(windows.messageBox(), windows.questionBox());
    // Report previews are windows of their own; only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&windows.mainWindow(), &MainWindow::closed, &app, &QApplication::quit);
    windows.mainWindow().show();
    return QApplication::exec();
}
