// One start-up and one opening of the top ten, headless, with the shipped languages and either
// normal files or one hostile file: a best-time name of 2 MiB, or a language text of 1 MiB.
// Prints the milliseconds to the main screen, to the open top ten, and the peak memory (VmHWM).
// bench/hostile_files runs it once per process for each case, interleaved, and compares.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/dispatch.h"
#include "app/startup.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "storage/best_time_file.h"

namespace {

namespace fs = std::filesystem;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long PeakKibibytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The files of one case in a fresh program folder and home.
bool Arrange(const std::string& which, const fs::path& gameDir, const fs::path& userDir)
{
    std::error_code error;
    fs::copy(fs::path(ProgramFolder()) / "Dravelock.lang", gameDir / "Dravelock.lang", fs::copy_options::recursive, error);
    if (error) return false;
    fs::create_directories(userDir, error);
    if (which == "long-name") {
        BestTimeTables tables = DefaultBestTimeTables();
        tables[0].slots[0].name = std::string(2 << 20, 'W');
        return ReplaceFile(userDir.string() + "/" + kBestTimeFile, BestTimesBytes(tables));
    }
    if (which == "long-text") {
        const std::string path = (gameDir / "Dravelock.lang" / "en_GB.language").string();
        std::optional<std::string> bytes = ReadWholeFile(path, 1 << 20);
        if (!bytes) return false;
        *bytes += "[LONG]\r\ntMainSTART = " + std::string(1 << 20, 'W') + "\r\n";
        return ReplaceFile(path, *bytes);
    }
    return which == "normal";
}

}  // namespace

int main(int argc, char** argv)
{
    TuneAllocator();
    const std::string which = argc > 1 ? argv[1] : "normal";
    std::string pattern = (fs::temp_directory_path() / "dravelock-hostile-XXXXXX").string();
    const fs::path scratch = mkdtemp(pattern.data());
    const fs::path gameDir = scratch / "game";
    const fs::path home = scratch / "home";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    const fs::path userDir = home / "data" / "brackenwold game studio" / "Dravelock";
    fs::create_directories(gameDir);
    if (!Arrange(which, gameDir, userDir)) {
        std::fprintf(stderr, "unknown case or files not made: %s\n", which.c_str());
        return 2;
    }

    int status = 0;
    {
        Program program;
        program.platform.videoDrivers = "offscreen";
        program.platform.showMessageBoxes = false;
        program.platform.gameDir = gameDir.string() + "/";
        const auto start = std::chrono::steady_clock::now();
        if (!Startup(program)) status = 1;
        Dispatch(program, TimerEvent(kSplashTimer));
        Dispatch(program, TimerEvent(kSplashTimer));
        const double toMainScreen = MillisecondsSince(start);
        const Hotspot topTen = FindHotspot(program.screen.hotspots, HotspotId::TopTen);
        const auto open = std::chrono::steady_clock::now();
        Dispatch(program, CanvasEvent(CanvasEventType::LeftClick, topTen.x + topTen.width / 2, topTen.y + topTen.height / 2));
        const double toTopTen = MillisecondsSince(open);
        if (program.screen.state != ScreenState::TopTenPanel) status = 1;
        std::printf("%s main_screen_ms=%.1f topten_ms=%.1f peak_kib=%ld\n", which.c_str(), toMainScreen, toTopTen,
                    PeakKibibytes());
        ReleasePlatform(program);
    }
    fs::remove_all(scratch);
    return status;
}
