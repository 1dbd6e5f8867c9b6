// What the game keeps on disk however a run ends: a save refused at any of its steps fails whole
// and says so in the log, and the log itself reaches its file line by line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "../support/game_run.h"
#include "../support/headless_run.h"
#include "game/best_time_insert.h"
#include "storage/best_time_file.h"
#include "storage/preferences.h"

namespace {

struct FaultCase {
    const char* what;
    SaveFault fault;
    bool saved;
};

// Every step of a save made to fail in turn. The writes are cut into calls of 16 bytes, so that the
// first, a middle and the last of them can each fail.
std::vector<FaultCase> FaultCases(size_t bytes)
{
    const auto writes = static_cast<int32_t>((bytes + 15) / 16);
    return {
        {"nothing fails", {}, true},
        {"making the temporary file", {SaveStep::CreateTemporary}, false},
        {"the first write", {SaveStep::Write, 1, 16}, false},
        {"a middle write", {SaveStep::Write, writes / 2, 16}, false},
        {"the last write", {SaveStep::Write, writes, 16}, false},
        {"syncing the file", {SaveStep::SyncFile}, false},
        {"keeping the mode and owner", {SaveStep::KeepModeAndOwner}, false},
        {"the rename", {SaveStep::Rename}, false},
        {"syncing the folder", {SaveStep::SyncFolder}, false},
        {"keeping the old file under a second name", {SaveStep::KeepOldFile}, false},
        {"a folder without hard links", {.noHardLinks = true}, true},
        {"a folder without hard links, syncing the folder", {.step = SaveStep::SyncFolder, .noHardLinks = true}, false},
        {"a folder without locks, syncing the folder", {.step = SaveStep::SyncFolder, .noLocks = true}, false},
    };
}

// One of the files the shutdown saves: what the player's copy holds, and a change in the run that
// gives the save other bytes to write.
struct SavedFile {
    const char* name;
    const char* logLabel;
    std::string playersBytes;
    std::function<void(Program&)> change;
    std::function<std::string(const Program&)> bytesInForce;
};

void ExpectEverySaveStepFailsWhole(const SavedFile& file)
{
    constexpr mode_t kPlayersMode = 0640;
    const size_t newSize = [&] {
        HeadlessRun probe;
        file.change(probe.program);
        return file.bytesInForce(probe.program).size();
    }();
    ASSERT_GT(newSize, 3u * 16) << "too short for a middle write";
    for (const FaultCase& c : FaultCases(newSize)) {
        SCOPED_TRACE(std::string(file.name) + ": " + c.what);
        HeadlessRun run;
        run.program.arguments = {"/LOG"};
        const std::string path = run.UserFolder() + file.name;
        ASSERT_TRUE(CreateFolders(run.UserFolder()));
        ASSERT_TRUE(ReplaceFile(path, file.playersBytes));
        ASSERT_EQ(chmod(path.c_str(), kPlayersMode), 0);
        run.StartToIdle();
        file.change(run.program);
        const std::string newBytes = file.bytesInForce(run.program);
        ASSERT_NE(newBytes, file.playersBytes);
        run.program.platform.saveFault = c.fault;

        Dispatch(run.program, CloseEvent());
        Shutdown(run.program);
        ReleasePlatform(run.program);

        EXPECT_EQ(ReadWholeFile(path, 1 << 16), c.saved ? newBytes : file.playersBytes);
        struct stat facts {};
        ASSERT_EQ(stat(path.c_str(), &facts), 0);
        EXPECT_EQ(facts.st_mode & 07777, kPlayersMode);
        EXPECT_EQ(FilesIn(run.UserFolder(), file.name), std::vector<std::string>{file.name}) << "a temporary is left";
        const std::vector<std::string> logs = FilesIn(run.UserFolder(), "Log ", ".log");
        ASSERT_EQ(logs.size(), 1u);
        const std::string log = ReadWholeFile(run.UserFolder() + logs[0], 1 << 20).value_or("");
        EXPECT_NE(log.find(LogOutcomeText(file.logLabel, c.saved) + "\r\n"), std::string::npos) << log;
        EXPECT_TRUE(log.ends_with("\r\nQUIT\r\n"));
    }
}

TEST(Saves, TheBestTimeFileFailsWholeAtEveryStep)
{
    BestTimeTables players = DefaultBestTimeTables();
    players[0].slots[0] = {"Mira", 1234};
    ExpectEverySaveStepFailsWhole({kBestTimeFile, "Saving TopTen:", BestTimesBytes(players),
                                   [](Program& program) {
                                       InsertBestTime(program.kept.bestTimes[2], "Ada", 999);
                                       program.kept.confirmedBestTimes.push_back({Difficulty::Hard, {"Ada", 999}});
                                   },
                                   [](const Program& program) { return BestTimesBytes(program.kept.bestTimes); }});
}

TEST(Saves, ThePreferencesFailWholeAtEveryStep)
{
    GameSettings players;
    players.language = "en_GB";
    players.mines = 80;
    ExpectEverySaveStepFailsWhole({kPreferencesFile, "Saving Preferences:", PreferencesBytes(players),
                                   [](Program& program) { program.kept.settings.mines = 120; },
                                   [](const Program& program) { return PreferencesBytes(program.kept.settings); }});
}

// A preset game won in this time and the name typed and confirmed.
void WinAndConfirm(GameRun& run, int64_t time, std::u32string_view name)
{
    run.ClickHotspot(HotspotId::Start);
    run.UncoverAllSafeCells(Now(run.program) + time);
    ASSERT_EQ(run.program.screen.state, ScreenState::NameEntryPanel);
    for (char32_t c : name) {
        Event typed = CanvasEvent(CanvasEventType::Character);
        typed.character = c;
        Dispatch(run.program, typed);
    }
    run.ClickHotspot(HotspotId::EnterNameOk);
}

void EndRun(Program& program)
{
    Dispatch(program, CloseEvent());
    Shutdown(program);
}

// Two copies of the game over one folder, as a player who starts it twice has them: B starts, A
// enters a record and ends, then B enters one of its own and ends. B never read A's record, and
// neither of its saves may drop it. (SDL allows one program per process, so copy A is its saves,
// made as the game makes them: when the name is confirmed and at its shutdown.)
TEST(Saves, TwoCopiesAtOnceKeepEachOthersRecords)
{
    GameRun b;
    b.StartToIdle();
    const std::string folder = b.program.folders.saveTo;
    BestTimeTables a = LoadBestTimes(folder);
    const std::vector<ConfirmedBestTime> recordsOfA{{Difficulty::Easy, {"Ann", 95'000}}};
    InsertBestTime(a[0], "Ann", 95'000);
    ASSERT_TRUE(SaveBestTimes(a, recordsOfA, folder));
    ASSERT_TRUE(SaveBestTimes(a, recordsOfA, folder));

    WinAndConfirm(b, 120'000, U"Bo");
    EXPECT_EQ(LoadBestTimes(folder)[0].slots[0], (BestTimeEntry{"Ann", 95'000}));
    EndRun(b.program);
    BestTimeTables expected = DefaultBestTimeTables();
    InsertBestTime(expected[0], "Ann", 95'000);
    InsertBestTime(expected[0], "Bo", 120'000);
    EXPECT_EQ(ReadWholeFile(folder + kBestTimeFile, 1 << 16), BestTimesBytes(expected));
    // What B shows from then on is what the file holds.
    EXPECT_EQ(BestTimesBytes(b.program.kept.bestTimes), BestTimesBytes(expected));
}

TEST(Saves, LeftoversOfAKilledSaveAreTakenAwayByTheNextOne)
{
    ScratchFolder folder;
    const std::string path = folder.Folder() + kBestTimeFile;
    ASSERT_TRUE(ReplaceFile(path, "old"));
    // What a save killed before its rename, or before its last clean-up, leaves beside the file.
    ASSERT_TRUE(ReplaceFile(path + ".saving", "half"));
    ASSERT_TRUE(ReplaceFile(path + ".replaced", "old"));
    ASSERT_TRUE(ReplaceFile(path, "new"));
    EXPECT_EQ(FilesIn(folder.Folder()), std::vector<std::string>{kBestTimeFile});
    EXPECT_EQ(ReadWholeFile(path, 100), "new");

    // Something that is not a file under the temporary's name is left alone, and the save still
    // happens under a name of its own.
    ASSERT_TRUE(CreateFolders(path + ".saving/inside"));
    ASSERT_TRUE(ReplaceFile(path, "newer"));
    EXPECT_EQ(ReadWholeFile(path, 100), "newer");
    EXPECT_TRUE(FolderExists(path + ".saving/inside"));
    EXPECT_EQ(FilesIn(folder.Folder()).size(), 2u);

    // The names of their own that saves take where the fixed ones are held, or where the folder
    // has no locks, go too; names that only look alike stay.
    const std::vector<std::string> own = {".saving-a1B2c3", ".replaced-ZZZZZZ"};
    const std::vector<std::string> others = {".saving-abc", ".saving-abcdefg", ".saving-ab_def", ".savingabcdef",
                                             ".AbC123", ".replaced.old"};
    for (const std::string& name : own) ASSERT_TRUE(ReplaceFile(path + name, "half"));
    for (const std::string& name : others) ASSERT_TRUE(ReplaceFile(path + name, "the player's"));
    ASSERT_TRUE(ReplaceFile(folder.Folder() + "Dravelock.prefs.saving-a1B2c3", "another file's"));
    ASSERT_TRUE(CreateFolders(path + ".replaced-abcdef"));
    ASSERT_TRUE(ReplaceFile(path, "newest", {.noLocks = true}));
    EXPECT_EQ(ReadWholeFile(path, 100), "newest");
    for (const std::string& name : own) EXPECT_FALSE(FileExists(path + name)) << name;
    for (const std::string& name : others) EXPECT_EQ(ReadWholeFile(path + name, 100), "the player's") << name;
    EXPECT_TRUE(FileExists(folder.Folder() + "Dravelock.prefs.saving-a1B2c3"));
    EXPECT_TRUE(FolderExists(path + ".replaced-abcdef"));
    EXPECT_EQ(FilesIn(folder.Folder()).size(), 4u + others.size());
}

TEST(Saves, TheLogReachesItsFileLineByLine)
{
    ScratchFolder folder;
    const std::string path = folder.Folder() + "test.log";
    DiagnosticLog log;
    ASSERT_TRUE(OpenLog(log, path, "Dravelock"));
    EnableLog(log);
    // Read while the log is still open: nothing may wait in a buffer.
    EXPECT_EQ(ReadWholeFile(path, 100), "Dravelock\r\n");
    WriteLogField(log, "Windowwidth:", "960");
    EXPECT_EQ(ReadWholeFile(path, 100), "Dravelock\r\nWindowwidth:\t960\r\n");
    // Lines written behind a kept place are in the file at once too, and in their order once the
    // place is filled.
    ReserveLogPlace(log);
    WriteLogLine(log, "later");
    WriteLogLine(log, "last");
    EXPECT_EQ(ReadWholeFile(path, 100), "Dravelock\r\nWindowwidth:\t960\r\nlater\r\nlast\r\n");
    FillLogPlace(log, {"first", "second"});
    EXPECT_EQ(ReadWholeFile(path, 100), "Dravelock\r\nWindowwidth:\t960\r\nfirst\r\nsecond\r\nlater\r\nlast\r\n");
    WriteLogLine(log, "after");
    CloseLog(log);
    EXPECT_EQ(ReadWholeFile(path, 100),
              "Dravelock\r\nWindowwidth:\t960\r\nfirst\r\nsecond\r\nlater\r\nlast\r\nafter\r\n");
}

}  // namespace
