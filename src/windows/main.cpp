#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Ruzoda"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ruzoda"));
    window.resize(804, 381);
    window.show();
    return QApplication::exec();
}
