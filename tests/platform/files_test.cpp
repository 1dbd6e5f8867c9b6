/*
 * Checks the platform file helpers against real files in scratch folders. ReplaceFile must write
 * whole files and leave no temporary beside them. It must keep links, modes and files it may not
 * replace. Under every injected fault it must leave the old bytes and the folder's listing as they
 * were. Reading is bounded by a byte limit, and relative paths are refused. UserDataFolder and
 * ProgramFolder are checked against the environment, the password entry and the running test
 * binary. Faults reach ReplaceFile through a SaveFault third argument, which names the step to
 * fail and the file system features to treat as absent.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "../support/test_support.h"
#include "platform/files.h"

namespace {

TEST(Files, ReplaceWritesTheWholeFileAndLeavesNoTemporaryBehind)
{
    ScratchFolder folder;
    const std::string path = folder.Folder() + "Dravelock.scores";
    ASSERT_TRUE(ReplaceFile(path, "first"));
    // The second content is longer and ends in CR LF, so reading it back whole shows that nothing
    // of "first" remains and no newline was translated.
    ASSERT_TRUE(ReplaceFile(path, "second\r\n"));
    EXPECT_EQ(ReadWholeFile(path, 100), "second\r\n");
    // Exactly one entry after two saves shows that neither save left its temporary file in the
    // folder.
    EXPECT_EQ(FilesIn(folder.Folder()).size(), 1u);
}

TEST(Files, AFailedReplaceLeavesWhatWasThereAndNoTemporaryBehind)
{
    ScratchFolder folder;
    // A folder in the way makes the final rename fail, even for root.
    const std::string blocked = folder.Folder() + "Dravelock.prefs";
    ASSERT_TRUE(CreateFolders(blocked + "/inside"));
    EXPECT_FALSE(ReplaceFile(blocked, "new"));
    // The blocking folder and its contents survive, and the listing holds only that folder, so the
    // temporary was removed after the failed rename.
    EXPECT_TRUE(FolderExists(blocked + "/inside"));
    EXPECT_EQ(FilesIn(folder.Folder()), std::vector<std::string>{"Dravelock.prefs"});

    // With parent folders missing the save fails and does not create them.
    EXPECT_FALSE(ReplaceFile(folder.Folder() + "missing/folder/file", "x"));
    EXPECT_FALSE(FileExists(folder.Folder() + "missing/folder/file"));
}

TEST(Files, ReadingRefusesFilesOverTheLimit)
{
    ScratchFolder folder;
    const std::string path = folder.Folder() + "big";
    ASSERT_TRUE(ReplaceFile(path, std::string(1000, 'x')));
    // A limit of 999 refuses the 1000-byte file and 1000 accepts it, so a file exactly at the
    // limit is read.
    EXPECT_FALSE(ReadWholeFile(path, 999));
    EXPECT_EQ(ReadWholeFile(path, 1000)->size(), 1000u);
    EXPECT_FALSE(ReadWholeFile(folder.Folder() + "absent", 1000));
}

TEST(Files, CreateFoldersMakesEveryMissingParent)
{
    ScratchFolder folder;
    // The path includes a space and a trailing slash, and three of its levels are new.
    const std::string deep = folder.Folder() + "a/b c/d/";
    EXPECT_TRUE(CreateFolders(deep));
    EXPECT_TRUE(FolderExists(deep));
    // A second call on a tree that already exists still reports success.
    EXPECT_TRUE(CreateFolders(deep));  // already there
}

// Builds the expected fallback from the password entry of the real user id: its home plus
// .local/share/, with a slash added only when the home lacks one. An entry without an absolute
// home gives an empty string, which the cases below then expect from UserDataFolder too.
std::string PasswordEntryDataFolder()
{
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? std::string(entry->pw_dir) + (std::string(entry->pw_dir).ends_with("/") ? "" : "/") + ".local/share/" : "";
}

TEST(Files, UserDataFolderFollowsXdgThenHome)
{
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // XDG_DATA_HOME is used only when it is absolute, with a trailing slash made sure of.
    // Otherwise HOME plus .local/share/ is used, and only while HOME is absolute.
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/"},
        {"/x/data/", "/home/u", "/x/data/"},
        {std::nullopt, "/home/u", "/home/u/.local/share/"},
        {"", "/home/u", "/home/u/.local/share/"},
        {"relative/data", "/home/u", "/home/u/.local/share/"},
        // A relative home would put the files wherever the program was started: the password
        // entry's folder is asked instead, never the current folder.
        {std::nullopt, "relative/home", PasswordEntryDataFolder()},
        {std::nullopt, "", PasswordEntryDataFolder()},
    };
    for (const Case& c : cases) {
        // The variables are declared inside the loop, so each case's values belong to that
        // iteration alone.
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), c.expected);
    }
}

TEST(Files, ProgramFolderIsTheExecutablesFolder)
{
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The returned folder must end in a slash so that a name can be appended directly, and it must
    // hold the test binary dravelock_tests.
    EXPECT_TRUE(std::filesystem::exists(folder + "dravelock_tests"));
}

// Keeps the permission, setuid, setgid and sticky bits, following links as stat does. A failed
// stat gives 0, so a missing file reads the same as a file with no permissions.
mode_t ModeOf(const std::string& path)
{
    struct stat facts {};
    return stat(path.c_str(), &facts) == 0 ? facts.st_mode & 07777 : 0;
}

// What is already in the folder before the save, and what the save must leave there.
struct SaveCase {
    // The label SCOPED_TRACE attaches to any failure of the case.
    const char* what;
    std::function<void(const std::string& folder)> arrange;  // makes "saved" (the path saved to)
    const char* holder;                                     // the file that holds the bytes
    bool replaced;                                          // the new bytes are in the file saved through
    mode_t modeAfter;                                       // of the file holding the bytes; 0: unchecked
    std::function<void(const std::string& folder)> check;   // further facts afterwards
};

// Chmods after ReplaceFile, so the mode lands on the final file. An ASSERT failing here returns
// only from this helper, not from the test.
void WriteWithMode(const std::string& path, const std::string& bytes, mode_t mode)
{
    ASSERT_TRUE(ReplaceFile(path, bytes));
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

void ExpectLink(const std::string& link, const std::string& target)
{
    // Checks that the path itself is still a link and that it holds the exact stored text, so a
    // relative target must stay relative.
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), target);
}

TEST(Files, ReplacingKeepsLinksPermissionsAndFilesThatMayNotBeReplaced)
{
    namespace fs = std::filesystem;
    // Files that the owner can both read and write are replaced, and their mode is kept (0600,
    // 0640, 0644). Those lacking either bit (0200, 0000, 0444) are refused and left with the old
    // bytes. Links are followed to their last target, which is written while the link stays. A new
    // file's 0644 is 0666 minus the 022 umask set below.
    const SaveCase cases[] = {
        {"a new file takes the umask", [](const std::string&) {}, "saved", true, 0666 & ~022, nullptr},
        {"a private file stays private",
         [](const std::string& f) { WriteWithMode(f + "saved", "old", 0600); }, "saved", true, 0600, nullptr},
        {"a group-readable file stays so",
         [](const std::string& f) { WriteWithMode(f + "saved", "old", 0640); }, "saved", true, 0640, nullptr},
        {"an unreadable file is kept",
         [](const std::string& f) { WriteWithMode(f + "saved", "old", 0200); }, "saved", false, 0200, nullptr},
        {"a file without any permission is kept",
         [](const std::string& f) { WriteWithMode(f + "saved", "old", 0000); }, "saved", false, 0000, nullptr},
        {"a read-only file is kept",
         [](const std::string& f) { WriteWithMode(f + "saved", "old", 0444); }, "saved", false, 0444, nullptr},
        {"a relative link writes its target and stays a link",
         [](const std::string& f) {
             ASSERT_TRUE(CreateFolders(f + "dotfiles"));
             WriteWithMode(f + "dotfiles/real", "old", 0600);
             fs::create_symlink("dotfiles/real", f + "saved");
         },
         "dotfiles/real", true, 0600,
         [](const std::string& f) {
             ExpectLink(f + "saved", "dotfiles/real");
             EXPECT_EQ(FilesIn(f + "dotfiles"), std::vector<std::string>{"real"});
         }},
        {"a chain of absolute links writes the last target",
         [](const std::string& f) {
             WriteWithMode(f + "real", "old", 0644);
             fs::create_symlink(f + "real", f + "middle");
             fs::create_symlink(f + "middle", f + "saved");
         },
         "real", true, 0644, [](const std::string& f) { ExpectLink(f + "saved", f + "middle"); }},
        {"a dangling link makes its target",
         [](const std::string& f) {
             ASSERT_TRUE(CreateFolders(f + "dotfiles"));
             fs::create_symlink(f + "dotfiles/real", f + "saved");
         },
         "dotfiles/real", true, 0666 & ~022, [](const std::string& f) { ExpectLink(f + "saved", f + "dotfiles/real"); }},
        {"a loop of links is left alone",
         [](const std::string& f) {
             fs::create_symlink(f + "other", f + "saved");
             fs::create_symlink(f + "saved", f + "other");
         },
         nullptr, false, 0, [](const std::string& f) { ExpectLink(f + "saved", f + "other"); }},
        {"a link to a read-only file keeps both",
         [](const std::string& f) {
             WriteWithMode(f + "real", "old", 0444);
             fs::create_symlink("real", f + "saved");
         },
         "real", false, 0444, [](const std::string& f) { ExpectLink(f + "saved", "real"); }},
    };
    ScratchFolder scratch;
    // The kept-file cases depend on permission bits being enforced, which root bypasses, so the
    // body runs through AsUnprivilegedUser on the scratch path.
    AsUnprivilegedUser(scratch.path, [&] {
        // A fixed 022 umask lets the new-file and dangling-link cases expect 0644. The previous
        // mask is put back after the loop.
        const mode_t previousMask = umask(022);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const SaveCase& c = cases[i];
            SCOPED_TRACE(c.what);
            // Each case gets its own numbered subfolder, so arrangements and leftovers cannot mix.
            const std::string folder = scratch.Folder() + std::to_string(i) + "/";
            ASSERT_TRUE(CreateFolders(folder));
            c.arrange(folder);
            EXPECT_EQ(ReplaceFile(folder + "saved", "new"), c.replaced);
            // The loop of links has no holder, since no file ends the chain.
            if (c.holder) {
                const std::string holder = folder + c.holder;
                EXPECT_EQ(ModeOf(holder), c.modeAfter);
                ASSERT_EQ(chmod(holder.c_str(), 0600), 0);  // to look inside whatever the mode
                EXPECT_EQ(ReadWholeFile(holder, 100), c.replaced ? "new" : "old");
            }
            if (c.check) c.check(folder);
            // No temporary file is left beside the link or its target.
            for (const std::string& name : FilesIn(folder, "", "")) EXPECT_EQ(name.find(".X"), std::string::npos) << name;
        }
        umask(previousMask);
    });
}

// A save that fails, however the folder stands, leaves the old file byte for byte: where the old
// file cannot keep a second name to be put back from, the save does not go ahead. Only what was
// in the folder before is there afterwards.
TEST(Files, AFailedSaveLeavesTheOldFileHoweverTheFolderStands)
{
    namespace fs = std::filesystem;
    struct Folder {
        const char* what;
        std::function<void(const std::string& folder)> arrange;  // beside "saved", which holds "old"
        SaveFault kind;                                           // the folder's file system
    };
    // Each arrangement puts something at a name beside "saved" that the save might want: a folder
    // or a link to an outside file at "saved.replaced", or a fifo at "saved.saving". Two cases
    // instead pretend that hard links or locks are missing.
    const Folder folders[] = {
        {"a plain folder", [](const std::string&) {}, {}},
        {"a folder holds the second name",
         [](const std::string& f) { ASSERT_TRUE(CreateFolders(f + "saved.replaced/inside")); }, {}},
        {"a link to a file elsewhere holds the second name",
         [](const std::string& f) {
             WriteWithMode(f + "elsewhere", "not the game's", 0644);
             fs::create_symlink(f + "elsewhere", f + "saved.replaced");
         },
         {}},
        {"a pipe holds the temporary's name", [](const std::string& f) { ASSERT_EQ(mkfifo((f + "saved.saving").c_str(), 0600), 0); },
         {}},
        {"a file system without hard links", [](const std::string&) {}, {.noHardLinks = true}},
        {"a file system without locks", [](const std::string&) {}, {.noLocks = true}},
    };
    // Only SaveStep::None is expected to succeed. Every folder is paired with every fault, 6 by 4
    // giving 24 runs.
    const std::pair<const char*, SaveStep> faults[] = {
        {"nothing fails", SaveStep::None},
        {"no second name can be made", SaveStep::KeepOldFile},
        {"the rename fails", SaveStep::Rename},
        {"the folder's sync fails", SaveStep::SyncFolder},
    };
    ScratchFolder scratch;
    // One counter across both loops gives each run its own subfolder.
    int index = 0;
    for (const Folder& f : folders) {
        for (const auto& [what, step] : faults) {
            SCOPED_TRACE(std::string(f.what) + ", " + what);
            const std::string folder = scratch.Folder() + std::to_string(index++) + "/";
            ASSERT_TRUE(CreateFolders(folder));
            // Mode 0640 is checked again afterwards, so a successful save must carry the old mode
            // over to the new file.
            WriteWithMode(folder + "saved", "old", 0640);
            f.arrange(folder);
            std::vector<std::string> before = FilesIn(folder);
            SaveFault fault = f.kind;
            fault.step = step;
            const bool saved = step == SaveStep::None;
            EXPECT_EQ(ReplaceFile(folder + "saved", "new", fault), saved);
            EXPECT_EQ(ReadWholeFile(folder + "saved", 100), saved ? "new" : "old");
            EXPECT_EQ(ModeOf(folder + "saved"), 0640u);
            std::vector<std::string> after = FilesIn(folder);
            // Both listings are sorted before comparing. Equality means no temporary or second
            // name survives and nothing arranged was removed.
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, before);
            // Only the link case makes this file. Its unchanged bytes show that no write went
            // through the link.
            if (fs::exists(folder + "elsewhere")) {
                EXPECT_EQ(ReadWholeFile(folder + "elsewhere", 100), "not the game's");
            }
        }
    }
}

// While another process holds the folder's lock (here another open of the folder, which flock
// tells apart just the same), a save neither waits for ever nor goes ahead without it.
TEST(Files, ASaveWhileAnotherHoldsTheFoldersLockDoesNothing)
{
    ScratchFolder folder;
    const std::string path = folder.Folder() + "saved";
    ASSERT_TRUE(ReplaceFile(path, "old"));
    // A separate open of the same folder: flock locks belong to open file descriptions, so this
    // one conflicts with the lock a save takes even inside one process.
    const int other = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    // The save is refused both with a faulted folder sync and with no fault. The read and listing
    // afterwards show nothing was written or left behind.
    EXPECT_FALSE(ReplaceFile(path, "new", {SaveStep::SyncFolder}));
    EXPECT_FALSE(ReplaceFile(path, "new"));
    EXPECT_EQ(ReadWholeFile(path, 100), "old");
    EXPECT_EQ(FilesIn(folder.Folder()), std::vector<std::string>{"saved"});
    // Closing the descriptor releases the lock, after which the same save succeeds.
    close(other);
    EXPECT_TRUE(ReplaceFile(path, "new"));
    EXPECT_EQ(ReadWholeFile(path, 100), "new");
}

TEST(Files, RelativePathsAreNeverReadOrWritten)
{
    ScratchFolder folder;
    const std::string previous = std::filesystem::current_path().string();
    // With the working folder moved to the scratch folder, any write under a relative name would
    // land where the checks below can see it.
    std::filesystem::current_path(folder.path);
    EXPECT_FALSE(ReplaceFile("Dravelock.prefs", "x"));
    EXPECT_FALSE(FileExists(folder.Folder() + "Dravelock.prefs"));
    ASSERT_TRUE(ReplaceFile(folder.Folder() + "here", "x"));
    // The file exists under that relative name, so the refusal comes from the path being relative
    // alone.
    EXPECT_FALSE(ReadFileStart("here", 10));
    // Puts the previous working folder back for the tests that follow.
    std::filesystem::current_path(previous);
}

}  // namespace
