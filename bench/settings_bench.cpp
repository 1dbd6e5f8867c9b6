// The settings panel's OK, measured from the click to the presented screen: a new box size (fonts,
// tiles, window, canvas and a full redraw) on the default board and on the largest board, and a new
// language alone (the status bar redrawn into the restored picture). Opening the panel and the
// steps before each OK are not timed.
#include <benchmark/benchmark.h>

#include "bench_program.h"

namespace {

// Each round opens the panel, steps one way (every other round back again), then times the OK.
void OkAfterSteps(benchmark::State& state, const std::string& preferences, HotspotId there,
                  HotspotId back)
{
    BenchProgram bench("dravelock-bench-settings", "Language = en_GB\n" + preferences);
    if (!bench.idle || bench.program.languages.list.size() < 2) {
        state.SkipWithError("the program could not be set up");
        return;
    }
    bool forth = true;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Click(HotspotId::Settings);
        bench.Click(forth ? there : back);
        forth = !forth;
        state.ResumeTiming();
        bench.Click(HotspotId::SettingsOk);
    }
    state.counters["width"] = bench.program.screen.canvas.width;
}

void BM_OkNewBoxSizeDefaultBoard(benchmark::State& state)
{
    OkAfterSteps(state, "", HotspotId::SettingsBoxSizePlus, HotspotId::SettingsBoxSizeMinus);
}
void BM_OkNewBoxSizeLargestBoard(benchmark::State& state)
{
    OkAfterSteps(state, "Boxsize = 6\nDifficulty = 3\nColumns = 58\nRows = 30\n", HotspotId::SettingsBoxSizeMinus,
                 HotspotId::SettingsBoxSizePlus);
}
void BM_OkNewLanguageOnly(benchmark::State& state)
{
    OkAfterSteps(state, "", HotspotId::SettingsLanguageMinus, HotspotId::SettingsLanguagePlus);
}

BENCHMARK(BM_OkNewBoxSizeDefaultBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkNewBoxSizeLargestBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkNewLanguageOnly)->Unit(benchmark::kMillisecond);

}  // namespace
