// Every seed and every input that once broke a reader, fed again through the fuzz targets, so
// that a fault fixed stays fixed. The sanitizer build of the tests catches what the rules do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz_targets.h"
#include "platform/files.h"

namespace {

struct Target {
    const char* name;  // the folder of its inputs under fuzz/corpus and fuzz/crashes
    bool (*run)(const uint8_t*, size_t);
};

constexpr Target kTargets[] = {
    {"preferences", FuzzPreferences},      {"best_times", FuzzBestTimes},
    {"language_text", FuzzLanguageText},   {"language_zip", FuzzLanguageZip},
    {"language_folder", FuzzLanguageFolder},
};

std::vector<std::filesystem::path> InputsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> inputs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    return inputs;
}

TEST(FuzzReplay, EverySeedAndPastCrashInputPassesItsTarget)
{
    const std::filesystem::path root = DRAVELOCK_FUZZ_DIR;
    for (const Target& target : kTargets) {
        SCOPED_TRACE(target.name);
        const std::vector<std::filesystem::path> seeds = InputsIn(root / "corpus" / target.name);
        EXPECT_FALSE(seeds.empty()) << "every target has seeds";
        std::vector<std::filesystem::path> inputs = seeds;
        for (const auto& crash : InputsIn(root / "crashes" / target.name)) inputs.push_back(crash);
        for (const std::filesystem::path& input : inputs) {
            const std::optional<std::string> bytes = ReadWholeFile(input.string(), 16 << 20);
            ASSERT_TRUE(bytes) << input;
            EXPECT_TRUE(target.run(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size())) << input;
        }
    }
}

}  // namespace
