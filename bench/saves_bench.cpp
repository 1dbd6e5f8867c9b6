// Saving the best-time file as the game does when a new record has its name: read back, compared,
// written to a temporary, synced, renamed over the old file and the folder synced. Measured on
// disk (/var/tmp), alternating two tables so that every round writes.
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
    BestTimeTables tables[2] = {DefaultBestTimeTables(), DefaultBestTimeTables()};
    tables[1][0].slots[0] = {"Ada", 4321};
    int64_t round = 0;
    for (auto _ : state) {
        if (!SaveBestTimes(tables[round++ % 2], folder)) state.SkipWithError("the save failed");
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveBestTimes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
