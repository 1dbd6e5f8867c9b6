// A whole program for a benchmark: start-up on SDL's offscreen driver with the given preferences
// in a scratch home, run through the two splash ticks to the main screen.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/dispatch.h"
#include "app/startup.h"
#include "platform/files.h"

// Shared by the benchmark fixtures: a scratch home named per benchmark, the program started in it,
// and whether the start-up reached the main screen.
struct BenchProgram {
    std::filesystem::path home;
    Program program;
    // Set only when Startup succeeded and the two splash ticks ended in Idle; callers skip the
    // benchmark otherwise.
    bool idle = false;

    BenchProgram(const std::string& name, const std::string& preferences)
        : home(std::filesystem::temp_directory_path() / name)
    {
        // Clears what an earlier run under the same name left, so the program reads only the
        // preferences written here.
        std::filesystem::remove_all(home);
        const std::string userFolder = (home / "data/brackenwold game studio/Dravelock/").string();
        CreateFolders(userFolder);
        ReplaceFile(userFolder + "Dravelock.prefs", "[General]\n" + preferences);
        // Must come before Startup so the program's user folder resolves to the scratch home.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        program.platform.videoDrivers = "offscreen";
        program.platform.showMessageBoxes = false;
        if (!Startup(program)) return;
        Dispatch(program, TimerEvent(kSplashTimer));
        Dispatch(program, TimerEvent(kSplashTimer));
        idle = program.screen.state == ScreenState::Idle;
    }
    ~BenchProgram()
    {
        ReleasePlatform(program);
        std::filesystem::remove_all(home);
    }
    // The destructor removes the home and releases the platform, so a copy would do both twice.
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    void Click(HotspotId hotspot)
    {
        // Clicks one pixel inside the hotspot's top-left corner.
        const Hotspot spot = FindHotspot(program.screen.hotspots, hotspot);
        Dispatch(program, CanvasEvent(CanvasEventType::LeftClick, spot.x + 1, spot.y + 1));
    }
};
