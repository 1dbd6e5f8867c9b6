// Start-up and shutdown with files: where the preferences come from and go to, the choice of the
// language, hand-edited values, the best times, and the diagnostic log of a whole run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../support/headless_run.h"
#include "app/run_log.h"
#include "storage/best_time_file.h"
#include "storage/preferences.h"

namespace {


// Runs once for each value of the flag given to InstallLanguages; the German locale must pick
// de_DE, load German texts, and after Shutdown the preferences and best times must be in the user
// folder only.
TEST(StartupFiles, AFirstStartSpeaksTheUsersLanguageAndSavesIntoTheUserFolder)
{
    // Each pass makes a fresh HeadlessRun, so files from the first pass cannot satisfy the second.
    for (bool asArchive : {false, true}) {
        HeadlessRun run;
        run.InstallLanguages(asArchive);
        // The encoding suffix of the locale is dropped: de_DE.UTF-8 must give the language id
        // de_DE.
        ScopedEnvironment locale("LANG", "de_DE.UTF-8");
        ASSERT_TRUE(Startup(run.program));
        EXPECT_EQ(run.program.kept.settings.language, "de_DE");
        EXPECT_EQ(Text(run.program.texts, "tMainSETTINGS"), "Einstellungen");
        // The settings screen finds its language through languageIndex, so this checks the index
        // points at de_DE, not just the kept string.
        EXPECT_EQ(run.program.languages.list[run.program.screen.working.languageIndex].id, "de_DE");
        // Seven is the number of languages installed; the whole-run log test lists the same seven
        // names.
        EXPECT_EQ(run.program.languages.list.size(), 7u);
        Shutdown(run.program);
        GameSettings saved;
        ASSERT_TRUE(LoadPreferences(saved, run.UserFolder()));
        EXPECT_EQ(saved.language, "de_DE");
        EXPECT_TRUE(FileExists(run.UserFolder() + "Dravelock.scores"));
        // A prefs file beside the program would show that the game folder, not the user folder,
        // was chosen for saving.
        EXPECT_FALSE(FileExists(run.gameDir.Folder() + "Dravelock.prefs"));
    }
}

// No installed language matches sv_FI, so the run must fall back to en_GB instead of keeping the
// locale or failing.
TEST(StartupFiles, ALocaleWithoutItsLanguageFallsBackToEnglish)
{
    HeadlessRun run;
    run.InstallLanguages();
    ScopedEnvironment locale("LANG", "sv_FI.UTF-8");
    ASSERT_TRUE(Startup(run.program));
    EXPECT_EQ(run.program.kept.settings.language, "en_GB");
    EXPECT_EQ(Text(run.program.texts, "tMainSETTINGS"), "Settings");
}

// A prefs file in the game folder makes that folder the place for every file, and its missing
// Language key gives en_GB even though LANG asks for German.
TEST(StartupFiles, PreferencesBesideTheProgramWithoutALanguageGiveEnglishNotTheLocale)
{
    HeadlessRun run;
    run.InstallLanguages();
    ScopedEnvironment locale("LANG", "de_DE.UTF-8");
    // CR LF line ends here, while the range test writes bare LF, so the reader must accept both.
    ASSERT_TRUE(ReplaceFile(run.gameDir.Folder() + "Dravelock.prefs", "[General]\r\nSound = 1\r\n"));
    run.program.arguments = {"/LOG"};
    run.RunToTheEnd();
    EXPECT_EQ(run.program.kept.settings.language, "en_GB");
    EXPECT_EQ(run.program.kept.settings.sound, 1);
    // Nothing is created under the home folder's data folder, so the user location went unused.
    EXPECT_FALSE(FolderExists(run.home.Folder() + "data"));

    // Everything lands beside the program: preferences, best times and the log.
    GameSettings saved;
    ASSERT_TRUE(LoadPreferences(saved, run.gameDir.Folder()));
    EXPECT_EQ(saved.language, "en_GB");
    EXPECT_TRUE(FileExists(run.gameDir.Folder() + "Dravelock.scores"));
    const std::vector<std::string> logs = FilesIn(run.gameDir.Folder(), "Log ", ".log");
    ASSERT_EQ(logs.size(), 1u);
    const std::string log = *ReadWholeFile(run.gameDir.Folder() + logs[0], 1 << 20);
    // The initial-settings section logs the language as read, empty here; en_GB only shows in the
    // later load line.
    EXPECT_NE(log.find("[INITIAL SETTINGS]\r\nLanguage:\t\r\n"), std::string::npos);
    EXPECT_NE(log.find("Load language (en_GB):\tOK\r\n"), std::string::npos);
}

// An unknown video driver makes Startup fail; the error goes to stderr and to a message box, both
// using texts of the French language picked from LANG.
TEST(StartupFiles, TheWindowErrorBoxSpeaksTheChosenLanguage)
{
    HeadlessRun run;
    run.InstallLanguages();
    ScopedEnvironment locale("LANG", "fr_FR.UTF-8");
    run.program.platform.videoDrivers = "no_such_driver";
    // Capture must begin before Startup so the error line written during it is caught.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Startup(run.program));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dravelock: " + Text(run.program.texts, "tErrorWINDOW") + " (no_such_driver not available)\n");
    ASSERT_EQ(run.program.services.shownMessages.size(), 1u);
    EXPECT_EQ(run.program.services.shownMessages[0].title, "Dravelock::" + Text(run.program.texts, "tErrorERROR"));
    EXPECT_EQ(run.program.services.shownMessages[0].text, Text(run.program.texts, "tErrorWINDOW"));
    // Compares a text from the table against fixed bytes to show a non-English file was loaded, so
    // the comparisons above were not made against the fallback.
    EXPECT_EQ(Text(run.program.texts, "tLangFileNAME"), "Fran\xC3\xA7" "ais");
    EXPECT_FALSE(FileExists(run.UserFolder() + "Dravelock.prefs"));  // nothing is saved
}

TEST(StartupFiles, HandEditedValuesAreBroughtIntoRangeBeforeUse)
{
    HeadlessRun run;
    // The user folder is made first so the prefs file can be written there before the first start.
    ASSERT_TRUE(CreateFolders(run.UserFolder()));
    ASSERT_TRUE(ReplaceFile(run.UserFolder() + "Dravelock.prefs",
                            "[General]\nBoxsize = 9\nDifficulty = 7\nColumns = 0\nRows = 200\nMines = 99999\n"
                            "Center = 5\nSound = -1\n"));
    ASSERT_TRUE(Startup(run.program));
    const GameSettings& settings = run.program.kept.settings;
    // Each field outside its range is replaced before use: Boxsize 9 gives 6, Difficulty 7 gives
    // Custom, Columns 0 gives 29, Rows 200 gives 30 and Mines 99999 gives 300.
    EXPECT_EQ(settings, (GameSettings{"en_GB", 6, Difficulty::Custom, 29, 30, 300, 1, 0}));
    // The window is sized from the corrected values, not the file's: 29 * 73 + 3 = 2120 wide and
    // 30 * 73 + 95 = 2285 high.
    EXPECT_EQ(run.program.services.window.innerWidth, 29 * 73 + 3);
    EXPECT_EQ(run.program.services.window.innerHeight, 30 * 73 + 90 + 5);
}

// Best times written before the run are loaded into kept.bestTimes and written back byte for byte
// at the end.
TEST(StartupFiles, BestTimesComeFromTheSaveFolderAndGoBackThere)
{
    HeadlessRun run;
    ASSERT_TRUE(CreateFolders(run.UserFolder()));
    BestTimeTables tables = DefaultBestTimeTables();
    // Only this slot differs from the defaults, so a load that fell back to defaults would fail
    // the check below.
    tables[1].slots[0] = {"Mira", 12345};
    ASSERT_TRUE(ReplaceFile(run.UserFolder() + "Dravelock.scores", BestTimesBytes(tables)));
    run.RunToTheEnd();
    EXPECT_EQ(run.program.kept.bestTimes[1].slots[0], (BestTimeEntry{"Mira", 12345}));
    EXPECT_EQ(ReadWholeFile(run.UserFolder() + "Dravelock.scores", 1 << 16), BestTimesBytes(tables));
}

// StartToIdle stops after start-up, so the blocking folders are planted after the files were read
// and only the saves are hit.
TEST(StartupFiles, SavesThatFailAreLoggedAndTheRunStillEnds)
{
    HeadlessRun run;
    run.program.arguments = {"/LOG"};
    run.StartToIdle();
    // Folders standing where the two files go make both saves fail, even for root.
    ASSERT_TRUE(CreateFolders(run.UserFolder() + "Dravelock.prefs/inside"));
    ASSERT_TRUE(CreateFolders(run.UserFolder() + "Dravelock.scores/inside"));
    // The run is ended by hand: a close event, then Shutdown, which attempts both saves, then
    // ReleasePlatform, after which the log must be complete.
    Dispatch(run.program, CloseEvent());
    Shutdown(run.program);
    ReleasePlatform(run.program);
    const std::vector<std::string> logs = FilesIn(run.UserFolder(), "Log ", ".log");
    ASSERT_EQ(logs.size(), 1u);
    const std::string log = *ReadWholeFile(run.UserFolder() + logs[0], 1 << 20);
    // Best times are saved before preferences, each failure is logged, and QUIT still ends the
    // log.
    EXPECT_TRUE(log.ends_with("[FINISHING GAME]\r\nSaving TopTen:\tFAILED\r\nSaving Preferences:\tFAILED\r\n\r\nQUIT\r\n"));
    EXPECT_TRUE(FolderExists(run.UserFolder() + "Dravelock.prefs/inside"));
    // The two entries counted are the planted folders, so FilesIn lists folders as well as files.
    EXPECT_EQ(FilesIn(run.UserFolder(), "Dravelock.").size(), 2u);  // no temporary file left behind
}

TEST(StartupFiles, TheLogOfAWholeRun)
{
    HeadlessRun run;
    run.InstallLanguages();
    // Only the first argument is read, so the extra one must leave no trace in the log.
    run.program.arguments = {"/LOG", "ignored"};
    run.RunToTheEnd();
    const std::vector<std::string> logs = FilesIn(run.UserFolder(), "Log ", ".log");
    ASSERT_EQ(logs.size(), 1u);
    // The name must be as long as a fixed sample name; its 20 characters after "Log " are the
    // start time, which must also be the log's second line.
    ASSERT_EQ(logs[0].size(), std::string("Log 2017-05-01--13-45-10.log").size());
    const std::string startTime = logs[0].substr(4, 20);
    const std::string text = *ReadWholeFile(run.UserFolder() + logs[0], 1 << 20);
    // This byte sequence must appear nowhere, not even at the start of the file.
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);

    std::vector<std::string> lines;
    // Splits on CR LF; a last line without CR LF fails the assert, so the file must end with CR
    // LF.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // Each expected line: the exact text, or a label whose value depends on the machine.
    const std::string dir = run.gameDir.Folder(), user = run.UserFolder();
    // Lines whose value depends on the machine are written as label, tab and star; the rest must
    // match exactly, including default settings and a 960x540 window.
    const std::vector<std::string> expected = {
        "Dravelock", startTime, "", "[SYSTEM DETAILS]", "CPU Name:\t*", "Total CPU cores:\t*",
        "Available CPU cores:\t*", "Total physical memory:\t*", "Free physical memory:\t*", "Number of desktops:\t*",
        "Operating system:\t200", "", "[GAME DETAILS]", "Title:\tDravelock", "Family:\tLanternix", "Version:\t2.0",
        "Directory:\tbrackenwold game studio\\Dravelock", "Bit:\t(x86)", "", "[CODE SUBSYSTEMS]", "Language:\t2.0",
        "Log:\t1.2", "", "[PATHS]", "GameDir:\t" + dir, "UserDir:\t" + user, "SaveTo:\t" + user, "",
        "[INITIAL SETTINGS]", "Language:\ten_GB", "Boxsize:\t1", "Difficulty:\t0", "Columns:\t29", "Rows:\t15",
        "Mines:\t100", "Sound:\t0", "CenterWindow:\t1", "", "[AVAILABLE LANGUAGES]", "Language:\tDeutsch",
        "Language:\tEnglish (UK)", "Language:\tEspañol", "Language:\tFrançais", "Language:\tItaliano",
        "Language:\tNederlands", "Language:\tPolski", "", "[STARTING GAME]", "Load language (en_GB):\tOK",
        "InitSound:\tOK", "CatchSound:\tOK", "OpenWindow():\tOK", "Windowwidth:\t960", "Windowheight:\t540", "", "[FINISHING GAME]", "Saving TopTen:\tOK",
        "Saving Preferences:\tOK", "", "QUIT"};
    ASSERT_EQ(lines.size(), expected.size()) << text;
    for (size_t i = 0; i < expected.size(); ++i) {
        // For a starred line the label and tab must match and at least one character must follow,
        // so an empty value fails.
        if (expected[i].ends_with("\t*")) {
            EXPECT_TRUE(lines[i].starts_with(expected[i].substr(0, expected[i].size() - 1))) << i << ": " << lines[i];
            EXPECT_GT(lines[i].size(), expected[i].size() - 1) << i;
        } else {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
        }
    }
}

// Only a first argument equal to /LOG in any letter case turns the log on; extra letters, another
// prefix or /LOG in second place do not.
TEST(StartupFiles, OnlyAFirstParameterOfLogInAnyCaseAsksForTheLog)
{
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"/LOG"}, true}, {{"/log"}, true}, {{"/LoG", "x"}, true}, {{}, false},
        {{"/LOGX"}, false}, {{"-LOG"}, false}, {{"x", "/LOG"}, false}, {{"LOG"}, false},
    };
    // The argument count is printed on failure to tell the cases apart.
    for (const auto& [arguments, wanted] : cases) EXPECT_EQ(LogRequested(arguments), wanted) << arguments.size();

    HeadlessRun run;
    run.program.arguments = {"/log"};
    run.RunToTheEnd();
    EXPECT_EQ(FilesIn(run.UserFolder(), "Log ", ".log").size(), 1u);

    // A /LOG in second place must create no log file at all.
    HeadlessRun without;
    without.program.arguments = {"/LOGX", "/LOG"};
    without.RunToTheEnd();
    EXPECT_TRUE(FilesIn(without.UserFolder(), "Log ").empty());
}

// With no user folder, nothing is saved into the start, game or user folders, and the log goes to
// TMPDIR with an empty SaveTo and both saves failed.
TEST(StartupFiles, WithoutAnyUserFolderNothingIsSavedAndTheLogSaysSo)
{
    HeadlessRun run;
    ScratchFolder temporary;
    ScratchFolder started;  // the folder the program was started from
    ScopedEnvironment tmpdir("TMPDIR", temporary.path.string());
    const std::filesystem::path previous = std::filesystem::current_path();
    // The start folder becomes the working directory so the test can show nothing lands there; it
    // is restored after the run.
    std::filesystem::current_path(started.path);
    // An empty userDataFolder makes the platform report no user folder.
    run.program.platform.userDataFolder = "";
    run.program.arguments = {"/LOG"};
    run.InstallLanguages();
    run.RunToTheEnd();
    std::filesystem::current_path(previous);

    EXPECT_EQ(run.program.folders.saveTo, "");
    EXPECT_TRUE(FilesIn(started.Folder()).empty());
    // Only the language folder from InstallLanguages remains, so no prefs, scores or log were
    // written beside the program.
    EXPECT_EQ(FilesIn(run.gameDir.Folder()), std::vector<std::string>{"Dravelock.lang"});
    const std::vector<std::string> logs = FilesIn(temporary.Folder(), "Log ", ".log");
    ASSERT_EQ(logs.size(), 1u);
    const std::string log = *ReadWholeFile(temporary.Folder() + logs[0], 1 << 20);
    EXPECT_NE(log.find("SaveTo:\t\r\n"), std::string::npos);
    EXPECT_TRUE(log.ends_with("Saving TopTen:\tFAILED\r\nSaving Preferences:\tFAILED\r\n\r\nQUIT\r\n"));
}

// A prefs file the run cannot read must survive unchanged; without root the save is logged as
// failed instead of overwriting it.
TEST(StartupFiles, APreferencesFileThatCannotBeReadIsNotSavedOver)
{
    HeadlessRun run;
    run.InstallLanguages();
    ASSERT_TRUE(CreateFolders(run.UserFolder()));
    GameSettings mine{"de_DE", 3, Difficulty::Custom, 40, 20, 120, 0, 1};
    const std::string prefs = run.UserFolder() + "Dravelock.prefs";
    ASSERT_TRUE(ReplaceFile(prefs, PreferencesBytes(mine)));
    // Mode 0 removes every permission; root ignores permissions, so the two branches expect
    // different outcomes.
    ASSERT_EQ(chmod(prefs.c_str(), 0), 0);
    if (geteuid() == 0) {
        // Root reads the file anyway: the run uses and keeps the player's settings.
        run.RunToTheEnd();
        EXPECT_EQ(run.program.kept.settings.boxSize, 3);
    } else {
        run.program.arguments = {"/LOG"};
        run.RunToTheEnd();
        const std::vector<std::string> logs = FilesIn(run.UserFolder(), "Log ", ".log");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(ReadWholeFile(run.UserFolder() + logs[0], 1 << 20)->find("Saving Preferences:\tFAILED"),
                  std::string::npos);
    }
    // Permissions are restored first so the final read works for any user.
    ASSERT_EQ(chmod(prefs.c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(prefs, 1 << 16), PreferencesBytes(mine));
}

// A dangling symlink and a symlink to itself in the language folder must not make the run drop
// de_DE from the prefs or change the saved file.
TEST(StartupFiles, ABadEntryInTheLanguageFolderKeepsThePlayersLanguage)
{
    HeadlessRun run;
    run.InstallLanguages();
    const std::string lang = run.gameDir.Folder() + "Dravelock.lang/";
    // aa_AA.language points at a missing file and zz_ZZ.language points at itself, so opening
    // either fails.
    std::filesystem::create_symlink(lang + "gone.language", lang + "aa_AA.language");
    std::filesystem::create_symlink(lang + "zz_ZZ.language", lang + "zz_ZZ.language");
    ASSERT_TRUE(CreateFolders(run.UserFolder()));
    GameSettings mine{"de_DE", 1, Difficulty::Easy, 29, 15, 100, 1, 0};
    ASSERT_TRUE(ReplaceFile(run.UserFolder() + "Dravelock.prefs", PreferencesBytes(mine)));
    run.RunToTheEnd();
    EXPECT_EQ(run.program.kept.settings.language, "de_DE");
    EXPECT_EQ(ReadWholeFile(run.UserFolder() + "Dravelock.prefs", 1 << 16), PreferencesBytes(mine));
}

}  // namespace
