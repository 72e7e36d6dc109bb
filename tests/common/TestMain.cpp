#include "TestRegistry.h"

#ifdef RUZODA_GUI_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QTest>
#include <exception>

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
    // Qt Test reports an exception that escapes a test function as that function's failure and
    // throws it on; the run ends here, failed, instead of aborting.
    int failures = 0;
    for (const TestFactory& factory : registeredTests()) {
        const std::unique_ptr<QObject> test = factory();
        try {
            failures += QTest::qExec(test.get(), arguments);
        } catch (const std::exception& error) {
            qCritical("Exception: %s", error.what());
            return 1;
        } catch (...) {
            return 1;
        }
    }
    return failures == 0 ? 0 : 1;
}
