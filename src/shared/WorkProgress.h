#pragma once

#include <QString>

// How far the long operation under way has come, for the window that shows it. Operations mark
// their whole run and report their steps as they go; nothing is formatted unless it is shown.
// One display, installed by the windows, shows the progress once an operation has run for a
// moment, and hears when it ends.
namespace WorkProgress {

class Display {
public:
    virtual ~Display() = default;
    // "Importando itens: 4.000 de 10.000".
    virtual void show(const QString& text, qint64 done, qint64 total) = 0;
    // The operation ended; called only when something was shown.
    virtual void finish() = 0;
};

// Reports go to `display` (none: nowhere) once an operation has run for `delayMs`.
void setDisplay(Display* display, int delayMs = 500);

// Marks an operation's whole run; operations may nest, the outermost counts.
class Operation {
public:
    Operation();
    ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
};

// `done` of the `total` rows of the step named `step` ("Importando itens") are done.
void report(const QString& step, qint64 done, qint64 total);

} // namespace WorkProgress
