#include "QtDesktop.h"
#include "StartUp.h"
#include "Tmenuprincipal.h"
#include "VisualStyle.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyVisualStyle(app);
    QApplication::setApplicationName(QStringLiteral("Ruzoda"));
    QtDesktop desktop;
    ProgramWindows windows(desktop);
    desktop.useBoxes(windows.message(), windows.question());
    windows.menu().show();
    return QApplication::exec();
}
