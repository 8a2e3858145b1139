// SPDX-License-Identifier: GPL-3.0-or-later
// What a banner costs the game in its control: loading it, as every activation of the main
// window does, and playing all its frames once, each decoded as it first shows; with the
// game's own banner and with banners of the player's own.
#include "bench/user_banners.h"
#include "ui/pictures/ani_gif.h"
#include "ui/pictures/embedded_pictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

QByteArray BannerBytes(int frames)
{
    if (frames == 0)
        return EmbeddedBannerBytes();
    const std::vector<uint8_t> bytes
        = frames < 0 ? user_banners::LargeStill() : user_banners::DistinctFrames(frames);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

const char* BannerName(int frames)
{
    return frames == 0 ? "the game's own" : frames < 0 ? "a large still" : "distinct frames";
}

void LoadBanner(benchmark::State& state)
{
    const QByteArray bytes = BannerBytes(int(state.range(0)));
    TAniGIF banner;
    for (auto _ : state)
        banner.LoadGIFData(bytes, QStringLiteral("Animation1.gif"));
    state.SetLabel(BannerName(int(state.range(0))));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(LoadBanner)
    ->Arg(0)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(-1)
    ->Unit(benchmark::kMillisecond);

// Every frame shown once: the control's own timer, with nothing else to wait for, shows
// each one as soon as its delay allows.
void PlayBannerThrough(benchmark::State& state)
{
    const int frames = int(state.range(0));
    const QByteArray bytes = BannerBytes(frames);
    for (auto _ : state) {
        TAniGIF banner;
        banner.LoadGIFData(bytes, QStringLiteral("Animation1.gif"));
        qint64 key = banner.CurrentFrame().cacheKey();
        int shown = 1;
        QElapsedTimer waited;
        waited.start();
        while (shown < frames && waited.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (const qint64 now = banner.CurrentFrame().cacheKey(); now != key)
                key = now, ++shown;
        }
        state.counters["frames"] = shown;
    }
    state.SetLabel(BannerName(frames));
}
BENCHMARK(PlayBannerThrough)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
