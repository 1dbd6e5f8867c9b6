// Saving the best-time file as the game does when a new record has its name: the folder locked,
// the file read back and the record entered, written to a temporary, synced, renamed over the old
// file and the folder synced. Measured on disk (/var/tmp), a better record each round so that
// every round writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "storage/best_time_file.h"

namespace {

void BM_SaveBestTimes(benchmark::State& state)
{
    std::string pattern = "/var/tmp/dravelock-bench-saves-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no folder under /var/tmp");
        return;
    }
    const std::string folder = pattern + "/";
    BestTimeTables tables = DefaultBestTimeTables();
    int64_t round = 0;
    for (auto _ : state) {
        const std::vector<ConfirmedBestTime> record{{Difficulty::Easy, {"Ada", 199'999 - round++}}};
        if (!SaveBestTimes(tables, record, folder)) state.SkipWithError("the save failed");
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveBestTimes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
