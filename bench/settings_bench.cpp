// The settings panel's OK, measured from the click to the presented screen: a new box size (fonts,
// tiles, window, canvas and a full redraw) on the default board and on the largest board, and a new
// language alone (the status bar redrawn into the restored picture). Opening the panel and the
// steps before each OK are not timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/dispatch.h"
#include "app/startup.h"
#include "platform/files.h"
#include "settings/settings_panel.h"

namespace {

struct SettingsBench {
    std::filesystem::path home = std::filesystem::temp_directory_path() / "dravelock-bench-settings";
    Program program;
    bool ready = false;

    explicit SettingsBench(const std::string& preferences)
    {
        std::filesystem::remove_all(home);
        const std::string userFolder = (home / "data/brackenwold game studio/Dravelock/").string();
        CreateFolders(userFolder);
        ReplaceFile(userFolder + "Dravelock.prefs", "[General]\nLanguage = en_GB\n" + preferences);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        program.platform.videoDrivers = "offscreen";
        program.platform.showMessageBoxes = false;
        if (!Startup(program)) return;
        Dispatch(program, TimerEvent(kSplashTimer));
        Dispatch(program, TimerEvent(kSplashTimer));
        ready = program.screenState == Idle && program.languages.list.size() > 1;
    }
    ~SettingsBench()
    {
        ReleasePlatform(program);
        std::filesystem::remove_all(home);
    }
    void Click(std::string_view hotspot)
    {
        const Hotspot spot = FindHotspot(program.hotspots, hotspot);
        Dispatch(program, CanvasEvent(CanvasEventType::LeftClick, spot.x + 1, spot.y + 1));
    }
};

// Each round opens the panel, steps one way (every other round back again), then times the OK.
void OkAfterSteps(benchmark::State& state, const std::string& preferences, std::string_view there,
                  std::string_view back)
{
    SettingsBench bench(preferences);
    if (!bench.ready) {
        state.SkipWithError("the program could not be set up");
        return;
    }
    bool forth = true;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Click("settings");
        bench.Click(forth ? there : back);
        forth = !forth;
        state.ResumeTiming();
        bench.Click("settings_ok");
    }
    state.counters["width"] = bench.program.canvas.width;
}

void BM_OkNewBoxSizeDefaultBoard(benchmark::State& state)
{
    OkAfterSteps(state, "", "settings_boxsize_plus", "settings_boxsize_minus");
}
void BM_OkNewBoxSizeLargestBoard(benchmark::State& state)
{
    OkAfterSteps(state, "Boxsize = 6\nDifficulty = 3\nColumns = 58\nRows = 30\n", "settings_boxsize_minus",
                 "settings_boxsize_plus");
}
void BM_OkNewLanguageOnly(benchmark::State& state)
{
    OkAfterSteps(state, "", "settings_language_minus", "settings_language_plus");
}

BENCHMARK(BM_OkNewBoxSizeDefaultBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkNewBoxSizeLargestBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkNewLanguageOnly)->Unit(benchmark::kMillisecond);

}  // namespace
