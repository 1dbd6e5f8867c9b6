// Names the game reads or writes, taken by something that is not a plain file: a link to the
// player's own file, a pipe, a device, a folder. The log is then not written (and never through a
// link), readers never read or wait on such a thing, and the game runs on as without the file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "../support/headless_run.h"
#include "storage/best_time_file.h"
#include "storage/languages.h"
#include "storage/preferences.h"

namespace {

namespace fs = std::filesystem;

volatile sig_atomic_t gDeadlinePassed = 0;

// Runs body with a deadline of a few seconds on this thread: a call that would wait for ever on a
// pipe is broken off by a signal (not restarted), so the test fails instead of hanging. True when
// body ended in time.
bool EndsWithoutWaiting(const std::function<void()>& body)
{
    gDeadlinePassed = 0;
    struct sigaction ring {};
    struct sigaction previous {};
    ring.sa_handler = [](int) { gDeadlinePassed = 1; };
    sigemptyset(&ring.sa_mask);
    sigaction(SIGALRM, &ring, &previous);
    sigevent toThisThread{};
    toThisThread.sigev_notify = SIGEV_THREAD_ID;
    toThisThread.sigev_signo = SIGALRM;
    toThisThread._sigev_un._tid = gettid();  // sigev_notify_thread_id, which this glibc does not name
    timer_t timer{};
    EXPECT_EQ(timer_create(CLOCK_MONOTONIC, &toThisThread, &timer), 0);
    const itimerspec deadline{{0, 0}, {5, 0}};
    timer_settime(timer, 0, &deadline, nullptr);
    body();
    timer_delete(timer);
    sigaction(SIGALRM, &previous, nullptr);
    return gDeadlinePassed == 0;
}

std::string Contents(const std::string& path) { return ReadWholeFile(path, 1 << 16).value_or("(unreadable)"); }

// A name taken by something hostile; `elsewhere` is a folder beside it for link targets.
struct Hostile {
    const char* what;
    std::function<void(const std::string& name, const std::string& elsewhere)> make;
};

const Hostile kHostileInputs[] = {
    {"a pipe", [](const std::string& name, const std::string&) { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }},
    {"a link to a pipe",
     [](const std::string& name, const std::string& elsewhere) {
         ASSERT_EQ(mkfifo((elsewhere + "pipe").c_str(), 0600), 0);
         fs::create_symlink(elsewhere + "pipe", name);
     }},
    {"a link to a device", [](const std::string& name, const std::string&) { fs::create_symlink("/dev/zero", name); }},
};

// Whatever was made at the name is still there, as it was.
void ExpectStillThere(const std::string& name, const Hostile& hostile)
{
    struct stat facts {};
    ASSERT_EQ(lstat(name.c_str(), &facts), 0) << name;
    EXPECT_EQ(S_ISFIFO(facts.st_mode), std::string(hostile.what) == "a pipe") << name;
}

// Nothing at a name checked before its open can be swapped for a pipe in between: no reader
// looks at the name first, so what it finds at the open is all there is, and a pipe put there
// before the call stands for one put there at any moment.
TEST(HostileNames, ReadersNeitherReadNorWaitOnAPipeOrADevice)
{
    struct Reader {
        const char* what;
        const char* name;  // below the folder
        std::function<void(const std::string& folder)> readAndCheck;
    };
    const std::string goodLanguage = "[LANGUAGE FILE]\r\ntLangFileNAME = Good\r\n[MAIN]\r\ntMainSTART = Go\r\n";
    const Reader readers[] = {
        {"the preferences", "Dravelock.prefs",
         [](const std::string& folder) {
             GameSettings settings;
             settings.mines = 77;
             EXPECT_FALSE(LoadPreferences(settings, folder));
             EXPECT_EQ(settings.mines, 77);
         }},
        {"the best times", "Dravelock.scores",
         [](const std::string& folder) {
             EXPECT_EQ(BestTimesBytes(LoadBestTimes(folder)), BestTimesBytes(DefaultBestTimeTables()));
         }},
        {"the best-time save, which reads the file first", "Dravelock.scores",
         [](const std::string& folder) {
             BestTimeTables tables = DefaultBestTimeTables();
             EXPECT_FALSE(SaveBestTimes(tables, {{Difficulty::Easy, {"Ann", 1000}}}, folder));
         }},
        {"a language file in the folder", "Dravelock.lang/zz_ZZ.language",
         [&](const std::string& folder) {
             ASSERT_TRUE(ReplaceFile(folder + "Dravelock.lang/gg_GG.language", goodLanguage));
             TextCatalog texts;
             EXPECT_FALSE(LoadLanguage(texts, folder + "Dravelock.lang", "zz_ZZ"));
             LanguageCatalog catalog;
             EXPECT_TRUE(ScanLanguages(catalog, folder + "Dravelock.lang"));
             ASSERT_EQ(catalog.list.size(), 1u);  // the good one only
             EXPECT_EQ(catalog.list[0].id, "gg_GG");
         }},
        {"the language archive", "Dravelock.lang",
         [](const std::string& folder) {
             LanguageCatalog catalog;
             EXPECT_FALSE(ScanLanguages(catalog, folder + "Dravelock.lang"));
             TextCatalog texts;
             EXPECT_FALSE(LoadLanguage(texts, folder + "Dravelock.lang", "en_GB"));
         }},
    };
    ScratchFolder scratch;
    int index = 0;
    for (const Reader& reader : readers) {
        for (const Hostile& hostile : kHostileInputs) {
            SCOPED_TRACE(std::string(reader.what) + " facing " + hostile.what);
            const std::string folder = scratch.Folder() + std::to_string(index++) + "/";
            ASSERT_TRUE(CreateFolders(folder + "Dravelock.lang"));
            ASSERT_TRUE(CreateFolders(folder + "elsewhere"));
            const std::string name = folder + reader.name;
            if (std::string(reader.name) == "Dravelock.lang") fs::remove(name);
            hostile.make(name, folder + "elsewhere/");
            EXPECT_TRUE(EndsWithoutWaiting([&] { reader.readAndCheck(folder); }));
            ExpectStillThere(name, hostile);
        }
    }
}

// The whole program with pipes at both of its files' names: it starts on the defaults, ends, and
// says in the log that neither file was saved over.
TEST(HostileNames, AProgramWithPipesForItsFilesStartsAndEnds)
{
    HeadlessRun run;
    run.program.arguments = {"/LOG"};
    ASSERT_TRUE(CreateFolders(run.UserFolder()));
    for (const char* name : {kPreferencesFile, kBestTimeFile}) {
        ASSERT_EQ(mkfifo((run.UserFolder() + name).c_str(), 0600), 0);
    }
    EXPECT_TRUE(EndsWithoutWaiting([&] {
        run.StartToIdle();
        Dispatch(run.program, CloseEvent());
        Shutdown(run.program);
    }));
    EXPECT_EQ(run.program.kept.settings.mines, GameSettings{}.mines);
    const std::vector<std::string> logs = FilesIn(run.UserFolder(), "Log ", ".log");
    ASSERT_EQ(logs.size(), 1u);
    const std::string log = Contents(run.UserFolder() + logs[0]);
    EXPECT_NE(log.find("Saving TopTen:\tFAILED\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Saving Preferences:\tFAILED\r\n"), std::string::npos) << log;
    struct stat facts {};
    ASSERT_EQ(lstat((run.UserFolder() + kBestTimeFile).c_str(), &facts), 0);
    EXPECT_TRUE(S_ISFIFO(facts.st_mode));
}

// The log's name is predictable ("Log <date--time>.log"), so whatever holds it is left as it is
// and the game runs without the log; only an old log of the same name (a plain file with no
// other name) is written over.
TEST(HostileNames, TheLogIsNeverWrittenThroughALinkOrIntoAnythingButAFile)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& name, const std::string& folder)> make;
        bool logged;
        std::function<void(const std::string& name, const std::string& folder)> check;  // afterwards
    };
    const Case cases[] = {
        {"a link to the player's file",
         [](const std::string& name, const std::string& f) {
             ASSERT_TRUE(ReplaceFile(f + "precious", "the player's"));
             fs::create_symlink(f + "precious", name);
         },
         false,
         [](const std::string& name, const std::string& f) {
             EXPECT_EQ(Contents(f + "precious"), "the player's");
             EXPECT_TRUE(fs::is_symlink(name));
         }},
        {"a dangling link", [](const std::string& name, const std::string& f) { fs::create_symlink(f + "made", name); },
         false, [](const std::string&, const std::string& f) { EXPECT_FALSE(fs::exists(f + "made")); }},
        {"a pipe", [](const std::string& name, const std::string&) { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }, false,
         [](const std::string& name, const std::string&) { EXPECT_EQ(fs::status(name).type(), fs::file_type::fifo); }},
        {"a folder", [](const std::string& name, const std::string&) { ASSERT_TRUE(CreateFolders(name + "/inside")); },
         false, [](const std::string& name, const std::string&) { EXPECT_TRUE(FolderExists(name + "/inside")); }},
        {"a second name of the player's file",
         [](const std::string& name, const std::string& f) {
             ASSERT_TRUE(ReplaceFile(f + "precious", "the player's"));
             ASSERT_EQ(link((f + "precious").c_str(), name.c_str()), 0);
         },
         false, [](const std::string&, const std::string& f) { EXPECT_EQ(Contents(f + "precious"), "the player's"); }},
        {"an old log of that name",
         [](const std::string& name, const std::string&) { ASSERT_TRUE(ReplaceFile(name, "an old, longer log\r\n")); },
         true, [](const std::string& name, const std::string&) { EXPECT_EQ(Contents(name), "Dravelock\r\nline\r\n"); }},
    };
    ScratchFolder scratch;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = scratch.Folder() + std::to_string(index++) + "/";
        ASSERT_TRUE(CreateFolders(folder));
        const std::string name = folder + "Log 2026-12-13--10-00-00.log";
        c.make(name, folder);
        DiagnosticLog log;
        EXPECT_TRUE(EndsWithoutWaiting([&] {
            EXPECT_EQ(OpenLog(log, name, "Dravelock"), c.logged);
            EnableLog(log);
            WriteLogLine(log, "line");
        }));
        EXPECT_EQ(log.enabled, c.logged);
        CloseLog(log);
        c.check(name, folder);
    }
}

// A pipe at the log's name that something reads from: the open would not fail by itself, the
// check of what was opened refuses it.
TEST(HostileNames, TheLogRefusesAPipeThatIsBeingRead)
{
    ScratchFolder folder;
    const std::string name = folder.Folder() + "Log 2026-12-13--10-00-00.log";
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    const int reader = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    DiagnosticLog log;
    EXPECT_FALSE(OpenLog(log, name, "Dravelock"));
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0);  // nothing was written into it
    close(reader);
}

}  // namespace
