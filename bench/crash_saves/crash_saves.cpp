// The saving side of bench/crash_saves/run: writes the two versions of each saved file that the
// run expects ("expect FOLDER"), or saves them in turn into FOLDER until it is killed ("loop
// FOLDER"), through the game's own saves: the preferences as the game saves them, the best times
// as whole tables (the game's save enters its records into what the file holds, which would never
// bring back the other version).
#include <cstdio>
#include <string>

#include "storage/best_time_file.h"
#include "storage/preferences.h"

namespace {

struct Versions {
    BestTimeTables tables[2];
    GameSettings settings[2];
};

Versions MakeVersions()
{
    Versions versions;
    versions.tables[0] = DefaultBestTimeTables();
    versions.tables[1] = DefaultBestTimeTables();
    for (int32_t slot = 0; slot < kBestTimeSlots; ++slot) {
        versions.tables[0][0].slots[static_cast<size_t>(slot)] = {"Old record " + std::to_string(slot), 1000 + slot};
        versions.tables[1][2].slots[static_cast<size_t>(slot)] = {"New record " + std::to_string(slot), 2000 + slot};
    }
    versions.settings[0].language = "en_GB";
    versions.settings[1].language = "de_DE";
    versions.settings[1].boxSize = 4;
    versions.settings[1].mines = 120;
    return versions;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s expect|loop FOLDER\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string folder = std::string(argv[2]) + "/";
    const Versions versions = MakeVersions();
    if (mode == "expect") {
        for (int v = 0; v < 2; ++v) {
            const std::string name = folder + "expected-" + std::to_string(v);
            if (!ReplaceFile(name + ".scores", BestTimesBytes(versions.tables[v])) ||
                !ReplaceFile(name + ".prefs", PreferencesBytes(versions.settings[v]))) {
                return 1;
            }
        }
        return 0;
    }
    if (mode != "loop") return 2;
    for (unsigned long round = 0;; ++round) {
        const int v = static_cast<int>(round % 2);
        if (!ReplaceFile(folder + kBestTimeFile, BestTimesBytes(versions.tables[v])) ||
            !SavePreferences(versions.settings[v], folder)) {
            return 1;
        }
    }
}
