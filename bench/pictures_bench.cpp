// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded pictures: unpacking each carried text, writing both files, and the first
// activation of the main window as a whole; and the time from a level button's click to
// its reward window on screen.
#include "core/pictures/hex_unpacker.h"
#include "core/pictures/picture_unpacking.h"
#include "support/game_session.h"
#include "ui/pictures/embedded_pictures.h"
#include "ui/rewards/reward_forms.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace zibrac;

class CountingSink : public ByteSink {
public:
    void WriteByteAt(int64_t offset, uint8_t value) override
    {
        if (size_t(offset) >= bytes.size())
            bytes.resize(size_t(offset) + 1);
        bytes[size_t(offset)] = value;
    }
    std::vector<uint8_t> bytes;
};

void UnpackCarriedText(benchmark::State& state)
{
    const CarriedPictures pictures = EmbeddedPictures();
    const std::string_view text = state.range(0) == 0 ? pictures.Target : pictures.Banner;
    for (auto _ : state) {
        CountingSink sink;
        sink.bytes.reserve(text.size() / 2);
        UnpackPosition position { 1, 1 };
        UnpackHexText(text, position, sink);
        benchmark::DoNotOptimize(sink.bytes.data());
    }
    state.SetLabel(state.range(0) == 0 ? "balgreen.gif" : "Animation1.gif");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(UnpackCarriedText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both files written whole, each to a temporary file synced to disk and renamed in place.
void WriteBothPictureFiles(benchmark::State& state)
{
    QTemporaryDir directory;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(directory.path());
    EmbeddedPictures(); // read once, as the game reads them
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QString::fromLatin1(kTargetPictureFile));
        state.ResumeTiming();
        UnpackPosition position;
        WritePicturesIfMissing(EmbeddedPictures, position);
    }
    QDir::setCurrent(previous);
}
BENCHMARK(WriteBothPictureFiles)->Unit(benchmark::kMillisecond);

// The main window's first showing in a fresh directory: both files written, both loaded,
// the target put at rest.
void FirstActivation(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<GameSession>(false);
        state.ResumeTiming();
        Application().ShowMainForm();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstActivation)->Unit(benchmark::kMillisecond);

QWidget* WindowOfLevel(int level)
{
    const QWidget* const windows[] = { Form2, Form3, Form4, Form5, Form6 };
    return const_cast<QWidget*>(windows[level - 1]);
}

// A level button's click: the old window destroyed, a new one made, its picture decoded
// and the window shown. With "exposed", until the window system has put it on screen.
void LevelButtonToWindowShown(benchmark::State& state)
{
    static const char* const buttons[] = { "Button4", "Button5", "Button7", "Button8", "Button9" };
    const int level = int(state.range(0));
    const bool untilExposed = state.range(1) != 0;
    GameSession game;
    game.Find<QLineEdit>("Edit1")->setText(QStringLiteral("trois chandelle"));
    game.Click("Button10");
    for (auto _ : state) {
        game.Click(buttons[level - 1]);
        if (untilExposed)
            benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(WindowOfLevel(level)));
        state.PauseTiming();
        game.Boxes().TakeTexts();
        state.ResumeTiming();
    }
}
BENCHMARK(LevelButtonToWindowShown)
    ->ArgNames({ "level", "exposed" })
    ->ArgsProduct({ { 1, 2, 3, 4, 5 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond);

} // namespace
