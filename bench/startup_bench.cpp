// The start-up work that stands between launching the game and its first visible window:
// decoding and fitting the big pictures, cutting the explosion sheet, decoding the sound and
// opening its output, and a whole start-up on SDL's offscreen driver with and without a sound
// device (it includes opening the output, which start-up does just after showing the window).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <filesystem>

#include <SDL.h>

#include "app/startup.h"
#include "platform/ogg_vorbis.h"
#include "platform/sound_output.h"
#include "storage/preferences.h"
#include "ui/artwork.h"

namespace {

// Arguments: the window's width and height.
void DecodeAndFit(benchmark::State& state, AssetBytes EmbeddedAssets::*asset)
{
    const EmbeddedAssets assets = BuiltInAssets();
    const auto width = static_cast<int32_t>(state.range(0));
    const auto height = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        const std::optional<Image> fitted = DecodeFitted(assets.*asset, width, height);
        benchmark::DoNotOptimize(fitted->pixels.data());
    }
}

void BM_DecodeAndFitLogo(benchmark::State& state) { DecodeAndFit(state, &EmbeddedAssets::logo); }
void BM_DecodeAndFitTitle(benchmark::State& state) { DecodeAndFit(state, &EmbeddedAssets::title); }

void BM_DecodeOnlyLogo(benchmark::State& state)
{
    const EmbeddedAssets assets = BuiltInAssets();
    for (auto _ : state) benchmark::DoNotOptimize(DecodeAsset(assets.logo)->pixels.data());
}

void BM_DecodeAndCutExplosion(benchmark::State& state)
{
    const EmbeddedAssets assets = BuiltInAssets();
    for (auto _ : state) benchmark::DoNotOptimize(CutExplosionFrames(*DecodeAsset(assets.explosion)).data());
}

// Start-up to the shown window, with the folders in a scratch home, for a sound driver: "dummy"
// opens a device, "no_such_driver" fails at once (start-up with no sound work at all), and "" is
// SDL's own choice, which on a machine without a sound card probes its drivers and fails.
// Arguments: box size, columns and rows, written into preferences beside the program (0, 0, 0: no
// preferences, the defaults).
void BM_StartupToVisibleWindow(benchmark::State& state, const char* audioDriver)
{
    namespace fs = std::filesystem;
    // Its own folder: benchmarks of other checkouts may run at the same time.
    const fs::path home = fs::temp_directory_path() / ("dravelock-bench-home-" + std::to_string(getpid()));
    const fs::path gameDir = home / "game";
    fs::create_directories(gameDir);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    unsetenv("SDL_AUDIODRIVER");
    if (state.range(1) > 0) {
        GameSettings settings;
        settings.boxSize = static_cast<int32_t>(state.range(0));
        settings.difficulty = Difficulty::Custom;
        settings.columns = static_cast<int32_t>(state.range(1));
        settings.rows = static_cast<int32_t>(state.range(2));
        settings.mines = 100;
        if (!SavePreferences(settings, gameDir.string() + "/")) state.SkipWithError("preferences not written");
    }
    for (auto _ : state) {
        Program program;
        program.platform.videoDrivers = "offscreen";
        program.platform.audioDriver = audioDriver;
        program.platform.showMessageBoxes = false;
        program.platform.gameDir = gameDir.string() + "/";
        if (!Startup(program)) state.SkipWithError("start-up failed");
        state.PauseTiming();
        state.counters["width"] = program.screen.canvas.width;
        state.counters["height"] = program.screen.canvas.height;
        ReleasePlatform(program);
        state.ResumeTiming();
    }
    fs::remove_all(home);
}

// The default window, and 58 x 30 at the largest box size, which enlarges the pictures.
BENCHMARK(BM_DecodeAndFitLogo)->Args({960, 540})->Args({4237, 2285})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndFitTitle)->Args({960, 540})->Args({4237, 2285})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOnlyLogo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndCutExplosion)->Unit(benchmark::kMillisecond);
// Decoding the explosion, which start-up hands to a worker, and opening the sound output, which
// it does once the window shows.
void BM_DecodeExplosionSound(benchmark::State& state)
{
    const AssetBytes stream = BuiltInAssets().sound;
    for (auto _ : state) benchmark::DoNotOptimize(DecodeOggVorbis(stream.data, stream.size)->samples.data());
}

void BM_OpenSoundOutput(benchmark::State& state, const char* audioDriver)
{
    unsetenv("SDL_AUDIODRIVER");
    SDL_SetMainReady();
    SDL_Init(0);
    for (auto _ : state) {
        ChooseAudioDriver(audioDriver);
        SoundOutput output;
        benchmark::DoNotOptimize(OpenSoundOutput(output));
        state.PauseTiming();
        CloseSoundOutput(output);
        state.ResumeTiming();
    }
    SDL_Quit();
}

BENCHMARK_CAPTURE(BM_StartupToVisibleWindow, sound_device, "dummy")
    ->Args({0, 0, 0})
    ->Args({kBoxSizeCount - 1, 29, 15})
    ->Args({kBoxSizeCount - 1, 58, 30})
    ->MeasureProcessCPUTime()  // the pictures are decoded on worker threads
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupToVisibleWindow, no_sound_at_all, "no_such_driver")
    ->Args({0, 0, 0})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupToVisibleWindow, system_sound_choice, "")
    ->Args({0, 0, 0})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeExplosionSound)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSoundOutput, sound_device, "dummy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSoundOutput, system_sound_choice, "")->Unit(benchmark::kMillisecond);

}  // namespace
