// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a start-up probe reports once its window is first painted: the time since the
// moment its parent started it (passed as the first argument, CLOCK_MONOTONIC nanoseconds)
// and the process's peak resident size so far (VmHWM: getrusage's maximum would carry the
// parent's over the fork). Then the probe ends.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

inline long PeakResidentKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long peak = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld", &peak) == 1)
            break;
    }
    std::fclose(status);
    return peak;
}

class FirstPaintReporter : public QObject {
public:
    explicit FirstPaintReporter(const char* startedAt)
        : startedAt_(std::strtoll(startedAt, nullptr, 10))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isWindow()) {
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long elapsed = now.tv_sec * 1000000000LL + now.tv_nsec - startedAt_;
            std::printf("%lld %ld\n", elapsed, PeakResidentKiB());
            std::fflush(stdout);
            std::_Exit(0); // the measure is taken; tearing down is not part of it
        }
        return false;
    }

private:
    long long startedAt_;
};
