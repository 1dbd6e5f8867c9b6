/*
 * Checks the preferences file "Dravelock.prefs": the exact bytes written for the default settings,
 * a save followed by a load that gives back the same settings, and a missing file being told apart
 * from an empty one. Keys are read one by one, with lenient case and numbers.
 */
#include <gtest/gtest.h>

#include "../support/test_support.h"
#include "platform/files.h"
#include "storage/preferences.h"

namespace {

TEST(Preferences, AreWrittenByteForByte)
{
    GameSettings settings;
    settings.language = "en_GB";
    // Apart from language, these are the defaults of GameSettings, written after a byte order mark
    // with CRLF line ends.
    EXPECT_EQ(PreferencesBytes(settings), "\xEF\xBB\xBF\r\n"
                                          "; Dravelock 2.0 Preferences\r\n"
                                          "[General]\r\n"
                                          "Language = en_GB\r\n"
                                          "Boxsize = 1\r\n"
                                          "Difficulty = 0\r\n"
                                          "Columns = 29\r\n"
                                          "Rows = 15\r\n"
                                          "Mines = 100\r\n"
                                          "Center = 1\r\n"
                                          "Sound = 0\r\n");
}

TEST(Preferences, SaveAndLoadRoundTrip)
{
    ScratchFolder folder;
    GameSettings saved{"de_DE", 4, Difficulty::Custom, 45, 22, 135, 0, 1};
    ASSERT_TRUE(SavePreferences(saved, folder.Folder()));
    GameSettings loaded;
    ASSERT_TRUE(LoadPreferences(loaded, folder.Folder()));
    EXPECT_EQ(loaded, saved);
}

TEST(Preferences, MissingFileChangesNothingAndAnEmptyFileCountsAsFound)
{
    ScratchFolder folder;
    GameSettings settings{"fr_FR", 3, Difficulty::Hard, 29, 15, 100, 1, 1};
    const GameSettings before = settings;
    // A missing file makes the load fail and leaves the passed settings untouched.
    EXPECT_FALSE(LoadPreferences(settings, folder.Folder()));
    EXPECT_EQ(settings, before);

    ASSERT_TRUE(ReplaceFile(folder.Folder() + "Dravelock.prefs", ""));
    // An empty file counts as found, and the load resets every field, even the "fr_FR" language
    // and hard difficulty passed in.
    EXPECT_TRUE(LoadPreferences(settings, folder.Folder()));
    EXPECT_EQ(settings, GameSettings{});  // every key missing: all defaults, language empty
}

TEST(Preferences, EachKeyIsReadByItself)
{
    ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder.Folder() + "Dravelock.prefs",
                            "[GENERAL]\nlanguage=nl_NL\nDIFFICULTY = 3\nColumns = 40abc\nRows = abc\nSound=1\n"));
    GameSettings settings;
    ASSERT_TRUE(LoadPreferences(settings, folder.Folder()));
    EXPECT_EQ(settings, (GameSettings{"nl_NL", 1, Difficulty::Custom, 40, 0, 100, 1, 1}));
}

}  // namespace
