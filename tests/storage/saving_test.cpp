/*
 * Checks that saving a player's preferences or best times respects the file already there. A file
 * the user cannot both read and write is left alone. A saved file keeps its mode bits, and a
 * symbolic link in the save folder is written through and not replaced. No temporary file is left
 * behind. Each of the two kinds of file runs against the same table of cases, with a load before
 * each save.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "../support/test_support.h"
#include "game/best_time_insert.h"
#include "platform/files.h"
#include "storage/best_time_file.h"
#include "storage/preferences.h"

namespace {

// One of the two files the shutdown writes: it loads what is there and saves something else.
struct PlayerFile {
    const char* name;
    std::string bytes;                                        // what the player's file holds
    std::function<bool(const std::string& folder)> loadAndSave;  // false when the save failed
    std::string savedBytes;                                   // what a save that happens writes
};

// In each case the bytes already on disk differ from what a save writes: sound goes to 0 in one,
// and Ada's 999 joins the easy table in the other. That lets the test tell whether a save
// happened. The expected best-time bytes come from the same InsertBestTime call that the save path
// makes.
std::vector<PlayerFile> PlayerFiles()
{
    GameSettings mine{"de_DE", 3, Difficulty::Custom, 40, 20, 120, 0, 1};
    GameSettings changed = mine;
    changed.sound = 0;
    BestTimeTables tables = DefaultBestTimeTables();
    tables[0].slots[0] = {"Mira", 1234};
    const ConfirmedBestTime record{Difficulty::Easy, {"Ada", 999}};
    BestTimeTables better = tables;
    InsertBestTime(better[0], record.entry.name, record.entry.time);
    return {
        {kPreferencesFile, PreferencesBytes(mine),
         [changed](const std::string& folder) {
             GameSettings settings;
             // The load's result is ignored. It is there so the save follows a read, as the
             // shutdown does.
             LoadPreferences(settings, folder);
             return SavePreferences(changed, folder);
         },
         PreferencesBytes(changed)},
        {kBestTimeFile, BestTimesBytes(tables),
         [record](const std::string& folder) {
             BestTimeTables loaded = LoadBestTimes(folder);
             InsertBestTime(loaded[0], record.entry.name, record.entry.time);
             return SaveBestTimes(loaded, {record}, folder);
         },
         BestTimesBytes(better)},
    };
}

mode_t ModeOf(const std::string& path)
{
    struct stat facts {};
    // Keeps the permission and special mode bits. A failed stat gives 0.
    return stat(path.c_str(), &facts) == 0 ? facts.st_mode & 07777 : 0;
}

TEST(Saving, APlayersFileIsNeverReplacedByWorseAndKeepsItsLinkAndMode)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        mode_t mode;     // of the player's file
        bool linked;     // the player's file lies elsewhere, the save folder holds a link to it
        bool saved;      // the save happens
    };
    const Case cases[] = {
        {"an unreadable file is not saved over", 0000, false, false},
        {"a write-only file is not saved over", 0200, false, false},
        {"a read-only file is not saved over", 0444, false, false},
        {"a private file is saved and stays private", 0600, false, true},
        {"a shared file is saved and stays shared", 0664, false, true},
        {"a linked file is saved through its link", 0640, true, true},
        {"a linked read-only file is not saved over", 0444, true, false},
    };
    ScratchFolder scratch;
    // The cases run through AsUnprivilegedUser, because root would read and write these files
    // whatever their mode.
    AsUnprivilegedUser(scratch.path, [&] {
        int index = 0;
        for (const PlayerFile& file : PlayerFiles()) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(file.name) + ": " + c.what);
                // Each kind of file and each case gets its own numbered folder, so the fourteen
                // runs never see each other's files.
                const std::string folder = scratch.Folder() + std::to_string(index++) + "/";
                ASSERT_TRUE(CreateFolders(folder + "dotfiles"));
                const std::string holder = c.linked ? folder + "dotfiles/" + file.name : folder + file.name;
                ASSERT_TRUE(ReplaceFile(holder, file.bytes));
                ASSERT_EQ(chmod(holder.c_str(), c.mode), 0);
                // The link is relative and points into "dotfiles", where the real file lies.
                if (c.linked) fs::create_symlink("dotfiles/" + std::string(file.name), folder + file.name);

                EXPECT_EQ(file.loadAndSave(folder), c.saved);
                EXPECT_EQ(ModeOf(holder), c.mode);
                if (c.linked) {
                    EXPECT_TRUE(fs::is_symlink(folder + file.name));
                }
                // Mode 0600 makes even the 0000 and 0200 files readable, so their contents can be
                // compared.
                ASSERT_EQ(chmod(holder.c_str(), 0600), 0);
                EXPECT_EQ(ReadWholeFile(holder, 1 << 16), c.saved ? file.savedBytes : file.bytes);
                // The folder holds only the file or link and "dotfiles", so no temporary file is
                // left behind, whether the save happened or not.
                EXPECT_EQ(FilesIn(folder).size(), 2u);  // the file (or link) and "dotfiles", no temporary
            }
        }
    });
}

}  // namespace
