#include "MainWindow.h"
#include "QtDesktop.h"
#include "StartUp.h"
#include "Translations.h"
#include "VisualStyle.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyVisualStyle(app);
    useBrazilianPortuguese(app);
    QApplication::setApplicationName(QStringLiteral("Ruzoda"));
    QtDesktop desktop;
    ProgramWindows windows(desktop);
    desktop.useBoxes(windows.messageBox(), windows.questionBox());
    // Report previews are windows of their own; only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&windows.mainWindow(), &MainWindow::closed, &app, &QApplication::quit);
    windows.mainWindow().show();
    return QApplication::exec();
}
