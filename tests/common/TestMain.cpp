#include "TestRegistry.h"

#ifdef RUZODA_GUI_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QTest>

std::vector<TestFactory>& registeredTests()
{
    static std::vector<TestFactory> tests;
    return tests;
}

std::vector<std::pair<QString, ChildMode>>& registeredChildModes()
{
    static std::vector<std::pair<QString, ChildMode>> modes;
    return modes;
}

int main(int argc, char* argv[])
{
    TestApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    for (const auto& [name, mode] : registeredChildModes()) {
        if (arguments.size() > 1 && arguments.at(1) == name)
            return mode(arguments.mid(2));
    }
    // "<executable> <TestClass> [Qt Test options]" runs that one class.
    const QString onlyClass = arguments.size() > 1 && !arguments.at(1).startsWith(u'-') ? arguments.at(1) : QString();
    QStringList testArguments = arguments;
    if (!onlyClass.isEmpty())
        testArguments.removeAt(1);
    int failures = 0;
    for (const TestFactory& factory : registeredTests()) {
        const std::unique_ptr<QObject> test = factory();
        if (onlyClass.isEmpty() || onlyClass == QString::fromLatin1(test->metaObject()->className()))
            failures += QTest::qExec(test.get(), testArguments);
    }
    return failures == 0 ? 0 : 1;
}
