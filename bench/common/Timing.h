#pragma once

#include <QList>
#include <QStringList>
#include <functional>

// Runs `action` `runs` times and returns each run's wall time in milliseconds.
QList<double> timeRuns(int runs, const std::function<void()>& action);
double median(QList<double> samples);
// The process's peak resident memory so far, in MiB.
double peakMemoryMiB();
// The peak memory that this benchmark program prints when run again with `arguments`: a child's
// figure is its own, untouched by what this process has already used.
double childPeakMemoryMiB(const QStringList& arguments);
