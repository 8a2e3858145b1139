// SPDX-License-Identifier: GPL-3.0-or-later
// The motion tick: its rules alone, one whole tick on the real window, and what a running
// round really gets from the event loop: ticks per second and the processor time it costs.
#include "core/round/round.h"
#include "support/game_session.h"
#include "ui/platform/game_timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace zibrac;

// A round ten seconds in, 7 shots and 4 hits, with the target at its start position.
Round RoundUnderWay()
{
    Round round;
    round.ResetForActivation({ 513, 337, 42, 42, 208, 112 });
    round.Start();
    for (int i = 0; i < 4; ++i)
        round.Hit();
    for (int i = 0; i < 3; ++i)
        round.Shot();
    for (int i = 0; i < 10; ++i)
        round.ClockTick();
    return round;
}

// The rules' share of a tick: the move with its two draws, the three statistics and the
// five texts.
void MotionTickRules(benchmark::State& state)
{
    Round round = RoundUnderWay();
    RandomGenerator random;
    for (auto _ : state) {
        LiveReadOut live = round.MotionTick(random);
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(MotionTickRules);

GameTimer* TimerOf(GameSession& game, const char* name)
{
    return game.Main().findChild<GameTimer*>(QLatin1String(name));
}

// One whole Timer1Timer on the main window: the rules, the target moved, five labels set.
// With repaint, the event loop then paints what the tick changed as well.
void WholeTickOnTheWindow(benchmark::State& state)
{
    const bool withRepaint = state.range(0) != 0;
    GameSession game;
    game.Click("Button1");
    GameTimer* motion = TimerOf(game, "Timer1");
    motion->SetEnabled(false); // only the benchmark ticks
    for (auto _ : state) {
        emit motion->OnTimer();
        if (withRepaint)
            QCoreApplication::processEvents();
    }
}
BENCHMARK(WholeTickOnTheWindow)->ArgName("repaint")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double ProcessorSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds
        = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A round left to run for five seconds, at the normal period or in slow motion.
void RunningRound(benchmark::State& state)
{
    const int period = int(state.range(0));
    GameSession game;
    if (period == 100) {
        game.Find<QLineEdit>("Edit1")->setText(QStringLiteral("Vortex sombre"));
        game.Click("Button10");
    }
    game.Click("Button1");
    GameTimer* motion = TimerOf(game, "Timer1");
    long ticks = 0;
    QObject::connect(motion, &GameTimer::OnTimer, [&] { ++ticks; });
    double seconds = 0, processor = 0;
    for (auto _ : state) {
        const double processorBefore = ProcessorSeconds();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(5000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        seconds = double(clock.nsecsElapsed()) / 1e9;
        processor = ProcessorSeconds() - processorBefore;
    }
    state.counters["ticks_per_s"] = double(ticks) / seconds;
    state.counters["cpu_ms_per_s"] = processor * 1000 / seconds;
}
BENCHMARK(RunningRound)
    ->ArgName("period_ms")
    ->Arg(10)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
