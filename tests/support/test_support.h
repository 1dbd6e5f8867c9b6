// Small helpers shared by the tests: temporary folders, environment overrides, file listings.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/screen_state.h"
#include "game/board.h"
#include "settings/game_settings.h"
#include "ui/hotspots.h"

// Test output names a hotspot as the program's name table does.
inline std::ostream& operator<<(std::ostream& out, HotspotId id) { return out << HotspotName(id); }
inline std::ostream& operator<<(std::ostream& out, ScreenState state) { return out << static_cast<int32_t>(state); }
inline std::ostream& operator<<(std::ostream& out, Difficulty difficulty) { return out << static_cast<int32_t>(difficulty); }
inline std::ostream& operator<<(std::ostream& out, CellState state) { return out << static_cast<int32_t>(state); }

// A fresh folder below the temporary folder, removed with everything in it at the end.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dravelock-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // The folder as the program spells folders: ending in "/".
    std::string Folder() const { return path.string() + "/"; }
};

// Sets (or, with nullopt, removes) an environment variable for the scope.
struct ScopedEnvironment {
    std::string name;
    std::optional<std::string> previous;
    ScopedEnvironment(std::string variable, const std::optional<std::string>& value) : name(std::move(variable))
    {
        if (const char* old = std::getenv(name.c_str())) previous = old;
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    ~ScopedEnvironment()
    {
        if (previous) setenv(name.c_str(), previous->c_str(), 1);
        else unsetenv(name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
};

// Names of the files directly in a folder whose names start with prefix and end with suffix.
inline std::vector<std::string> FilesIn(const std::string& folder, const std::string& prefix = "",
                                        const std::string& suffix = "")
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(suffix)) names.push_back(name);
    }
    return names;
}

// Root reads and writes whatever it likes, so the permission cases run in a child process as an
// unprivileged user when the tests run as root; its failures print there and fail the test here.
inline void AsUnprivilegedUser(const std::filesystem::path& folder, const std::function<void()>& body)
{
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = setgid(kNobody) == 0 && setuid(kNobody) == 0;
        if (dropped) body();
        _exit(dropped && !::testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed";
}

