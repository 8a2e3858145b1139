// SPDX-License-Identifier: GPL-3.0-or-later
// How long the reward pictures take to decode: the game's DecodeJpeg on bytes already in
// memory, into the 32-bit words the game shows, and beside each picture djpeg decoding the same
// file as a separate process. djpeg's run on a tiny 8 x 8 picture shows how much of its time is
// only starting the process. The pictures are found in ZIBRAC_PICTURES_DIR, or else beside this
// source file.
#include "ui/pictures/jpeg_picture.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path PicturesDirectory()
{
    const char* configured = std::getenv("ZIBRAC_PICTURES_DIR");
    if (configured != nullptr && *configured != '\0')
        return configured;
    return fs::path(__FILE__).parent_path() / ".." / "resources" / "pictures";
}

std::vector<uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// Runs a program to its end with its output thrown away; false unless it ran and succeeded.
bool RunQuietly(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DecodeWithTheGame(benchmark::State& state, const char* fileName)
{
    const std::vector<uint8_t> bytes = ReadAll(PicturesDirectory() / fileName);
    if (bytes.empty()) {
        state.SkipWithError("picture not found; set ZIBRAC_PICTURES_DIR");
        return;
    }
    const zibrac::JpegHeader header = zibrac::ReadJpegHeader(bytes.data(), bytes.size());
    for (auto _ : state) {
        zibrac::DecodedJpeg picture
            = zibrac::DecodeJpeg(bytes.data(), bytes.size(), zibrac::JpegPixels::Rgb32);
        benchmark::DoNotOptimize(picture.Rgb.data());
    }
    state.counters["pixels"] = benchmark::Counter(
        double(header.Width) * header.Height, benchmark::Counter::kIsIterationInvariantRate);
}

// Wall time of one whole djpeg process per iteration: start-up, reading, decoding, writing.
void TimeDjpeg(benchmark::State& state, const fs::path& picture)
{
    if (!fs::exists(picture)) {
        state.SkipWithError("picture not found; set ZIBRAC_PICTURES_DIR");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunQuietly({ "djpeg", "-outfile", "/dev/null", picture.string() })) {
            state.SkipWithError("djpeg did not run (libjpeg-turbo-progs installed?)");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void DecodeWithDjpeg(benchmark::State& state, const char* fileName)
{
    TimeDjpeg(state, PicturesDirectory() / fileName);
}

// An 8 x 8 JPEG made once with cjpeg from a plain PPM, removed when the program ends.
class TinyJpeg {
public:
    TinyJpeg()
    {
        const fs::path base
            = fs::temp_directory_path() / ("zibrac_bench_" + std::to_string(getpid()));
        ppm_ = base.string() + ".ppm";
        jpeg_ = base.string() + ".jpg";
        std::ofstream(ppm_, std::ios::binary) << "P6 8 8 255\n" << std::string(8 * 8 * 3, '\x80');
        made_ = RunQuietly({ "cjpeg", "-outfile", jpeg_.string(), ppm_.string() });
    }
    ~TinyJpeg()
    {
        std::error_code ignored;
        fs::remove(ppm_, ignored);
        fs::remove(jpeg_, ignored);
    }
    bool Made() const { return made_; }
    const fs::path& Path() const { return jpeg_; }

private:
    fs::path ppm_, jpeg_;
    bool made_ = false;
};

void DjpegStartUp(benchmark::State& state)
{
    static const TinyJpeg tiny;
    if (!tiny.Made()) {
        state.SkipWithError("cjpeg could not make the tiny picture");
        return;
    }
    TimeDjpeg(state, tiny.Path());
}

#define ZIBRAC_JPEG_BENCHMARKS(level)                                                              \
    BENCHMARK_CAPTURE(DecodeWithTheGame, level, #level ".jpg")->Unit(benchmark::kMillisecond);     \
    BENCHMARK_CAPTURE(DecodeWithDjpeg, level, #level ".jpg")                                       \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)

ZIBRAC_JPEG_BENCHMARKS(level1);
ZIBRAC_JPEG_BENCHMARKS(level2);
ZIBRAC_JPEG_BENCHMARKS(level3);
ZIBRAC_JPEG_BENCHMARKS(level4);
ZIBRAC_JPEG_BENCHMARKS(level5);
BENCHMARK(DjpegStartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
