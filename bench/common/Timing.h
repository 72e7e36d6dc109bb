#pragma once

#include <QList>
#include <functional>

// Runs `action` `runs` times and returns each run's wall time in milliseconds.
QList<double> timeRuns(int runs, const std::function<void()>& action);
double median(QList<double> samples);
// The process's peak resident memory so far, in MiB.
double peakMemoryMiB();
