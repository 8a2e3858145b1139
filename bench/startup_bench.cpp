// SPDX-License-Identifier: GPL-3.0-or-later
// From start to the main window's first painting, and the peak memory, of the game and of
// a minimal Qt Widgets program with one window of the same size and as many controls, each
// run as a program of its own in the same run. The game starts where its pictures are
// already, as at every start but the first, and in a fresh directory, where it writes them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long MonotonicNow()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

QString ProbePath(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// Starts the probe and reads its report: nanoseconds to first paint, peak resident KiB.
bool RunProbe(const QString& program, const QString& directory, long long& elapsed, long& peak)
{
    QProcess probe;
    probe.setWorkingDirectory(directory);
    probe.start(program, { QString::number(MonotonicNow()) });
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return false;
    const QList<QByteArray> fields = probe.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return false;
    elapsed = fields[0].toLongLong();
    peak = fields[1].toLong();
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One round is the three programs one after the other, so that whatever else the machine
// does weighs on all three alike; the figures are medians over the rounds.
void StartUpSideBySide(benchmark::State& state)
{
    struct Probe {
        const char* name;
        const char* program;
        bool freshDirectory;
        std::vector<double> milliseconds;
        long peakKiB = 0;
    };
    Probe probes[] = { { "minimal", "startup_probe_minimal", false, {} },
        { "game_fresh_dir", "startup_probe_game", true, {} },
        { "game", "startup_probe_game", false, {} } };
    QTemporaryDir directory;
    for (auto _ : state) {
        for (Probe& probe : probes) {
            if (probe.freshDirectory) {
                QFile::remove(directory.filePath(QStringLiteral("balgreen.gif")));
                QFile::remove(directory.filePath(QStringLiteral("Animation1.gif")));
            }
            long long elapsed = 0;
            if (!RunProbe(ProbePath(probe.program), directory.path(), elapsed, probe.peakKiB)) {
                state.SkipWithError("a probe did not report");
                return;
            }
            probe.milliseconds.push_back(double(elapsed) / 1e6);
        }
    }
    const double minimal = Median(probes[0].milliseconds);
    for (const Probe& probe : probes) {
        state.counters[std::string(probe.name) + "_ms"] = Median(probe.milliseconds);
        state.counters[std::string(probe.name) + "_peak_MiB"] = double(probe.peakKiB) / 1024;
    }
    state.counters["game_vs_minimal"] = Median(probes[2].milliseconds) / minimal;
    state.counters["fresh_dir_vs_minimal"] = Median(probes[1].milliseconds) / minimal;
}
BENCHMARK(StartUpSideBySide)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
