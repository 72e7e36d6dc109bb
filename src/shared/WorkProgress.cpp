/*
 * Keeps one shared progress state that Operation objects open and close and that report reads. The
 * outermost Operation starts the clock. From then on, report formats and shows text only once the
 * delay has passed, and afterwards at most once every refreshMs. The outermost destructor calls
 * finish only when something was shown.
 */
#include "shared/WorkProgress.h"

#include "shared/Formats.h"

#include <QElapsedTimer>

namespace WorkProgress {
namespace {

// How often a shown progress is brought up to date: often enough to look alive.
constexpr qint64 refreshMs = 100;

struct State {
    Display* display = nullptr;
    int delayMs = 500;
    int depth = 0;
    QElapsedTimer clock;
    qint64 nextShowMs = 0;
    bool shown = false;
};

State& state()
{
    static State current;
    return current;
}

} // namespace

void setDisplay(Display* display, int delayMs)
{
    state().display = display;
    state().delayMs = delayMs;
}

Operation::Operation()
{
    State& s = state();
    if (s.depth++ > 0)
        return;
    s.clock.start();
    s.nextShowMs = s.delayMs;
    s.shown = false;
}

Operation::~Operation()
{
    State& s = state();
    if (--s.depth > 0 || !s.shown)
        return;
    s.shown = false;
    if (s.display)
        s.display->finish();
}

void report(const QString& step, qint64 done, qint64 total)
{
    State& s = state();
    // With the default 500 ms delay, reports before 500 ms return at once; one at 530 ms is shown,
    // and the next can show at 630 ms.
    if (!s.display || s.depth == 0 || s.clock.elapsed() < s.nextShowMs)
        return;
    s.nextShowMs = s.clock.elapsed() + refreshMs;
    s.shown = true;
    s.display->show(QStringLiteral("%1: %2 de %3").arg(step, Formats::formatCount(done), Formats::formatCount(total)),
                    done, total);
}

} // namespace WorkProgress
