#pragma once

#include <QFile>
#include <QRegularExpression>
#include <malloc.h>

// The process's memory as the kernel counts it: what is resident now, and the most that was
// since the peak was last reset.
namespace PeakMemory {

inline qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("%1:\\s+(\\d+) kB").arg(QLatin1String(field)));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

// Starts counting the peak from what is resident now; false where the kernel cannot.
inline bool reset()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && statusBytes("VmHWM") > 0;
}

inline qint64 resident()
{
    return statusBytes("VmRSS");
}

inline qint64 peak()
{
    return statusBytes("VmHWM");
}

// How much more than the resident memory at its start `work` held at its peak; -1 where the
// kernel cannot tell. Memory freed earlier is given back first, so that `work` cannot reuse it
// unseen.
template <typename Work> qint64 growthOf(Work work)
{
    malloc_trim(0);
    if (!reset())
        return -1;
    const qint64 before = resident();
    work();
    return peak() - before;
}

} // namespace PeakMemory
