#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Each test class registers itself with the test main of its executable.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory>& registeredTests();

// Extra modes of a test executable, run as a child process by a test (argv[1] names the mode).
using ChildMode = std::function<int(const QStringList& arguments)>;
std::vector<std::pair<QString, ChildMode>>& registeredChildModes();

template <typename T> struct RegisterTest {
    RegisterTest()
    {
        registeredTests().push_back([] { return std::make_unique<T>(); });
    }
};

struct RegisterChildMode {
    RegisterChildMode(const QString& name, ChildMode mode)
    {
        registeredChildModes().emplace_back(name, std::move(mode));
    }
};

#define RUZODA_TEST(Class) static const RegisterTest<Class> registered##Class;
