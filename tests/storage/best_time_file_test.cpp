/*
 * Checks the best-time file named "Dravelock.scores": three tables of ten slots, stored as 60
 * lines that alternate a name line and a time line. Loading without a file gives each table's
 * defaults. Reading cuts hostile lines down to size and stops bad times from going below zero. A
 * save that changes nothing writes back the file's exact bytes, while a save that adds a record
 * writes the tables anew. ParseBestTimes and BestTimesBytes are also driven with damaged input,
 * and they must still produce 60 lines.
 */
#include <gtest/gtest.h>

#include <random>

#include "../support/test_support.h"
#include "platform/files.h"
#include "storage/best_time_file.h"

namespace {

// Builds a valid file for the three tables of ten slots each, two CRLF lines per slot. Names keep
// their padding spaces (table 2, slot 9 gives " Name 29 "), every table's slot 3 has an empty
// name, and each slot's time is 1000 × (slot + 1). Slot 5 also subtracts 7000, so its time is 6000
// − 7000 = −1000.
std::string SixtyLines()
{
    std::string bytes;
    for (int table = 0; table < 3; ++table) {
        for (int slot = 0; slot < 10; ++slot) {
            bytes += (slot == 3 ? std::string() : " Name " + std::to_string(table * 10 + slot) + " ") + "\r\n";
            bytes += std::to_string(1000 * (slot + 1) - (slot == 5 ? 7000 : 0)) + "\r\n";
        }
    }
    return bytes;
}

TEST(BestTimeFile, WithoutAFileEveryTableHasItsDefaults)
{
    ScratchFolder folder;
    const BestTimeTables tables = LoadBestTimes(folder.Folder());
    const BestTimeEntry expected[] = {{"Quillmarch", 200000}, {"Valmoren", 400000}, {"Tarquel", 2278899}};
    for (int table = 0; table < 3; ++table) {
        for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(tables[table].slots[slot], expected[table]);
        // Slot 10 comes after the ten defaults and must stay empty.
        EXPECT_EQ(tables[table].slots[10], BestTimeEntry{});
    }
}

TEST(BestTimeFile, AnUnchangedRunWritesBackTheFileItReadByteForByte)
{
    ScratchFolder folder;
    const std::string original = SixtyLines();
    ASSERT_TRUE(ReplaceFile(folder.Folder() + "Dravelock.scores", original));
    const BestTimeTables tables = LoadBestTimes(folder.Folder());
    EXPECT_EQ(tables[0].slots[0].name, " Name 0 ");  // spaces kept
    EXPECT_EQ(tables[1].slots[3].name, "");
    // ParseBestTimes below reads whatever lines exist into slots in order and leaves the rest
    // empty.
    EXPECT_EQ(tables[2].slots[5].time, 0);  // below zero reads as zero, and the file keeps its -1000
    BestTimeTables saved = tables;
    // An empty record list means the run adds nothing. The file must then match the original even
    // where it holds −1000, which the tables read as 0, and the tables themselves must stay
    // unchanged.
    ASSERT_TRUE(SaveBestTimes(saved, {}, folder.Folder()));
    EXPECT_EQ(ReadWholeFile(folder.Folder() + "Dravelock.scores", 1 << 16), original);
    EXPECT_EQ(saved, tables);
}

TEST(BestTimeFile, ShortFilesGarbageTimesAndAByteOrderMark)
{
    // CRLF, LF and a lone CR each end a line here. " 6000xyz" reads as 6000, so a leading space
    // and trailing junk are skipped. "abc" reads as 0, and the four lines fill only the first
    // three slots.
    const BestTimeTables shortFile = ParseBestTimes("Ann\r\n5000\r\nBo\n 6000xyz\rCy\r\nabc");
    EXPECT_EQ(shortFile[0].slots[0], (BestTimeEntry{"Ann", 5000}));
    EXPECT_EQ(shortFile[0].slots[1], (BestTimeEntry{"Bo", 6000}));
    EXPECT_EQ(shortFile[0].slots[2], (BestTimeEntry{"Cy", 0}));
    EXPECT_EQ(shortFile[0].slots[3], BestTimeEntry{});
    EXPECT_EQ(shortFile[2].slots[9], BestTimeEntry{});

    // The byte order mark is not stripped: it stays part of the first name. A leading plus sign is
    // accepted, so "+42" reads as 42.
    const BestTimeTables marked = ParseBestTimes("\xEF\xBB\xBFZoe\r\n+42\r\n");
    EXPECT_EQ(marked[0].slots[0], (BestTimeEntry{"\xEF\xBB\xBFZoe", 42}));
}

TEST(BestTimeFile, AFailedSaveLeavesTheOldFile)
{
    ScratchFolder folder;
    BestTimeTables tables = DefaultBestTimeTables();
    // A save into a folder that does not exist fails.
    EXPECT_FALSE(SaveBestTimes(tables, {}, folder.Folder() + "missing/"));
    // A folder with content now sits where the file should go. The save must fail and must leave
    // that folder and its child in place.
    ASSERT_TRUE(CreateFolders(folder.Folder() + "Dravelock.scores/x"));
    EXPECT_FALSE(SaveBestTimes(tables, {}, folder.Folder()));
    EXPECT_TRUE(FolderExists(folder.Folder() + "Dravelock.scores/x"));
}

TEST(BestTimeFile, RandomAndTruncatedBytesNeverCrash)
{
    std::mt19937 random(777);
    const std::string sample = SixtyLines();
    for (int round = 0; round < 500; ++round) {
        // Each round keeps a random prefix of the valid file and flips up to 30 random bytes in
        // it. The fixed seed makes every run use the same inputs. Whatever the parse reads,
        // writing the tables back must give exactly 60 lines.
        std::string bytes = sample.substr(0, random() % sample.size());
        for (int i = 0; i < 30 && !bytes.empty(); ++i) bytes[random() % bytes.size()] ^= static_cast<char>(random());
        const BestTimeTables tables = ParseBestTimes(bytes);
        const std::string written = BestTimesBytes(tables);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 60);
    }
}

// A file of 60 lines whose line at index longLine is replaced.
std::string WithLine(int longLine, const std::string& line)
{
    std::string bytes;
    const std::string lines = SixtyLines();
    size_t start = 0;
    // SixtyLines ends in CRLF, so find always succeeds before start reaches the end. Index 0 is
    // the name line of the easy table's slot 0, and index 1 is its time line.
    for (int index = 0; start < lines.size(); ++index) {
        const size_t end = lines.find("\r\n", start);
        bytes += (index == longLine ? line : lines.substr(start, end - start)) + "\r\n";
        start = end + 2;
    }
    return bytes;
}

TEST(BestTimeFile, HostileLinesAreCutWhenReadButTheFileKeepsThemUnlessTheTablesChange)
{
    struct Case {
        const char* what;
        std::string file;
        BestTimeEntry expectedSlot0;  // of the easy table
    };
    // A 2 MiB name line must be cut to kMaxBestTimeNameCharacters.
    const std::string twoMiB(2 << 20, 'N');
    // 63 single-byte letters followed by two two-byte characters. The expected cut keeps only the
    // first é, so it falls between the two characters and never inside one.
    const std::string accents = std::string(63, 'a') + "\xC3\xA9\xC3\xA9";
    const Case cases[] = {
        {"a name of 2 MiB", WithLine(0, twoMiB), {std::string(kMaxBestTimeNameCharacters, 'N'), 1000}},
        {"a cut never splits a character", WithLine(0, accents), {std::string(63, 'a') + "\xC3\xA9", 1000}},
        {"a time line of 2 MiB digits", WithLine(1, std::string(2 << 20, '7')), {" Name 0 ", INT64_MAX}},
        {"a negative time", WithLine(1, "-5000"), {" Name 0 ", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder.Folder() + "Dravelock.scores";
        ASSERT_TRUE(ReplaceFile(path, c.file));
        BestTimeTables tables = LoadBestTimes(folder.Folder());
        EXPECT_EQ(tables[0].slots[0], c.expectedSlot0);
        // Every entry after the long line is read.
        EXPECT_EQ(tables[2].slots[9], (BestTimeEntry{" Name 29 ", 10000}));
        EXPECT_EQ(tables[1].slots[3], (BestTimeEntry{"", 4000}));

        ASSERT_TRUE(SaveBestTimes(tables, {}, folder.Folder()));
        // 8 MiB is enough to read back the whole file, including its 2 MiB line, so the test can
        // show the unchanged save kept that line untouched.
        EXPECT_EQ(ReadWholeFile(path, 8 << 20), c.file);  // a run that changes nothing keeps it all

        // The record for the hard table goes into the passed tables (here into slot 9 of table 2).
        // The file is then written from the tables, so the cut versions of the hostile lines
        // replace the originals.
        ASSERT_TRUE(SaveBestTimes(tables, {{Difficulty::Hard, {"New", 9999}}}, folder.Folder()));
        EXPECT_EQ(tables[2].slots[9], (BestTimeEntry{"New", 9999}));
        EXPECT_EQ(ReadWholeFile(path, 8 << 20), BestTimesBytes(tables));
    }
}

}  // namespace
