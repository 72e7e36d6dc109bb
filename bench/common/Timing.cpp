/*
 * Measuring helpers for the benchmarks: the wall time of each repeated run, the median of those
 * times, and the peak memory of this process or of a child run of the same executable.
 */
#include "Timing.h"

#include "PeakMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>

QList<double> timeRuns(int runs, const std::function<void()>& action)
{
    QList<double> samples;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        action();
        // Nanoseconds divided by 1e6 give fractional milliseconds.
        samples.append(double(timer.nsecsElapsed()) / 1e6);
    }
    return samples;
}

double median(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    // For an even count this takes the upper middle value: {3,1,4,2} sorts to index 2, which is 3.
    // An empty list gives 0.
    return samples.isEmpty() ? 0.0 : samples.at(samples.size() / 2);
}

double peakMemoryMiB()
{
    return std::max<qint64>(PeakMemory::peak(), 0) / (1024.0 * 1024.0);
}

double childPeakMemoryMiB(const QStringList& arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // This waits with no timeout. Output that is not a number reads as 0.
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble();
}
