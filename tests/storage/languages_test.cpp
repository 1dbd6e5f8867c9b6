/*
 * Checks how languages are found and loaded from "Dravelock.lang", which may be a folder of loose
 * files or a ZIP archive. Scanning builds a list of id and display-name pairs sorted by display
 * name; in a folder only regular ".language" files count. An archive is read in memory, and no
 * entry is ever written to disk. Loading lays one language's key = value texts over those already
 * held. Other tests cover how the user's locale is taken from the environment, and how large,
 * broken, unreadable or archive-bomb input stays within bounds. LanguageFile and WriteZip build
 * the inputs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <random>

#include <unistd.h>

#include "../support/test_support.h"
#include "platform/files.h"
#include "storage/languages.h"

namespace {

// Builds a file starting with a byte order mark: a [LANGUAGE FILE] section with name, version and
// author, then [MAIN] with tMainSTART. Extra is appended as given, so it must bring its own CRLFs.
std::string LanguageFile(const std::string& displayName, const std::string& start, const std::string& extra = "")
{
    return "\xEF\xBB\xBF\r\n[LANGUAGE FILE]\r\ntLangFileNAME = " + displayName +
           "\r\ntLangFileVERSION = 2.0\r\ntLangFileAUTHOR = Team\r\n[MAIN]\r\ntMainSTART = " + start + "\r\n" + extra;
}

struct ZipEntry {
    std::string name;
    std::string data;
    bool folder = false;
    // S_IFLNK here lets a test store an entry that claims to be a symbolic link.
    mode_t unixType = S_IFREG;  // what the entry's Unix attributes say it is
};

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile writer = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(writer, nullptr);
    for (const ZipEntry& item : entries) {
        zip_fileinfo info{};
        // Unix file mode bits go in the upper 16 bits of the external attributes. Folders get
        // directory bits, and everything else gets the entry's type with mode 0644.
        info.external_fa = static_cast<uLong>((item.folder ? S_IFDIR | 0755 : item.unixType | 0644)) << 16;
        // "Version made by": the high byte 3 marks a Unix host, which tells readers to take the
        // mode from the external attributes.
        constexpr uLong kUnixHostAndUtf8Version = (3 << 8) | 20;
        // General-purpose flag bit 11 marks the entry name as UTF-8, which the accented entry name
        // below depends on.
        constexpr uLong kUtf8NamesFlag = 1 << 11;
        ASSERT_EQ(zipOpenNewFileInZip4_64(writer, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_BEST_SPEED, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                          kUnixHostAndUtf8Version, kUtf8NamesFlag, 1),
                  ZIP_OK);
        // Folder entries have no data, so no write is made for them.
        if (!item.data.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(writer, item.data.data(), static_cast<unsigned>(item.data.size())), ZIP_OK);
        }
        zipCloseFileInZip(writer);
    }
    ASSERT_EQ(zipClose(writer, nullptr), ZIP_OK);
}

TEST(Languages, ScanningAFolderTakesOnlyLanguageFiles)
{
    ScratchFolder folder;
    const std::string lang = folder.Folder() + "Dravelock.lang/";
    ASSERT_TRUE(CreateFolders(lang + "sub.language"));  // a folder, not a file
    ASSERT_TRUE(ReplaceFile(lang + "en_GB.language", LanguageFile("English", "Start")));
    ASSERT_TRUE(ReplaceFile(lang + "de_DE.language", LanguageFile("Deutsch", "Los")));
    ASSERT_TRUE(ReplaceFile(lang + "readme.txt", LanguageFile("Readme", "x")));
    // A file without tLangFileNAME is still listed, with an empty display name, which sorts first.
    ASSERT_TRUE(ReplaceFile(lang + "headless.language", "[MAIN]\r\ntMainSTART = y\r\n"));  // no display name

    LanguageCatalog catalog;
    ASSERT_TRUE(ScanLanguages(catalog, folder.Folder() + "Dravelock.lang"));
    // "sub.language" is a folder and "readme.txt" has the wrong extension, so neither is listed.
    // The rest are ordered by display name: "", "Deutsch", "English".
    const std::vector<LanguageListItem> expected = {{"headless", ""}, {"de_DE", "Deutsch"}, {"en_GB", "English"}};
    EXPECT_EQ(catalog.list, expected);
    // Catalog entries are keyed by display name, not by file id.
    EXPECT_EQ(catalog.entries.at("English").version, "2.0");
    EXPECT_EQ(catalog.entries.at("English").author, "Team");
    // FindLanguageIndex gives a position in the sorted list. An unknown id gives 0.
    EXPECT_EQ(FindLanguageIndex(catalog, "en_GB"), 2);
    EXPECT_EQ(FindLanguageIndex(catalog, "xx_XX"), 0);
    EXPECT_TRUE(HasLanguage(catalog, "de_DE"));
    // Ids are matched case-sensitively.
    EXPECT_FALSE(HasLanguage(catalog, "de_de"));

    LanguageCatalog none;
    // A missing path makes the scan fail and leaves the list empty.
    EXPECT_FALSE(ScanLanguages(none, folder.Folder() + "missing"));
    EXPECT_TRUE(none.list.empty());
}

TEST(Languages, TwoFilesWithOneDisplayNameMakeOneEntryFromTheLaterFile)
{
    ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder.Folder() + "a_A.language", LanguageFile("Same", "1")));
    ASSERT_TRUE(ReplaceFile(folder.Folder() + "b_B.language", LanguageFile("Same", "2")));
    LanguageCatalog catalog;
    ASSERT_TRUE(ScanLanguages(catalog, folder.Folder()));
    // Two files share the display name "Same", so only one entry stays, and it carries the id of
    // b_B.
    EXPECT_EQ(catalog.list, (std::vector<LanguageListItem>{{"b_B", "Same"}}));
}

TEST(Languages, ScanningAnArchiveReadsEntriesInMemoryAndSafely)
{
    ScratchFolder folder;
    const std::string zip = folder.Folder() + "Dravelock.lang";
    // In the archive every file entry counts, whatever its extension. The folder entry and the
    // link entry are left out. The path part "../" is dropped, so the id becomes "evil". Of the
    // two "Dup" entries, dup2 is kept. The list is sorted by display name.
    WriteZip(zip, {
                      {"langs/", "", true},
                      {"en_GB.language", LanguageFile("English", "Start")},
                      {"notes.txt", LanguageFile("Notes", "n")},  // every file entry counts
                      {"../evil.language", LanguageFile("Evil", "e")},
                      {"\xC3\xA9t\xC3\xA9.language", LanguageFile("Fran\xC3\xA7" "ais", "Jouer")},
                      {"dup1.language", LanguageFile("Dup", "1")},
                      {"dup2.language", LanguageFile("Dup", "2")},
                      {"link.language", LanguageFile("Link", "l"), false, S_IFLNK},
                  });
    LanguageCatalog catalog;
    ASSERT_TRUE(ScanLanguages(catalog, zip));
    const std::vector<LanguageListItem> expected = {
        {"dup2", "Dup"}, {"en_GB", "English"}, {"evil", "Evil"}, {"\xC3\xA9t\xC3\xA9", "Fran\xC3\xA7" "ais"}, {"notes", "Notes"}};
    EXPECT_EQ(catalog.list, expected);
    // Nothing was written anywhere under an entry's name.
    EXPECT_FALSE(FileExists(folder.path.parent_path().string() + "/evil.language"));
    EXPECT_FALSE(FileExists(TemporaryFolder() + "evil.language"));
    EXPECT_EQ(FilesIn(folder.Folder()).size(), 1u);

    TextCatalog texts;
    EXPECT_TRUE(LoadLanguage(texts, zip, "en_GB"));
    EXPECT_EQ(Text(texts, "tMainSTART"), "Start");
    // Loading adds ".language" to the id, so an entry listed from "notes.txt" cannot be loaded.
    // The link entry and a folder name fail as well.
    EXPECT_FALSE(LoadLanguage(texts, zip, "notes"));  // the load looks for "notes.language"
    EXPECT_FALSE(LoadLanguage(texts, zip, "link"));
    EXPECT_FALSE(LoadLanguage(texts, zip, "langs/"));
}

TEST(Languages, LoadingAddsTrimmedTextsAndKeepsWhatTheNewLanguageLacks)
{
    ScratchFolder folder;
    ASSERT_TRUE(ReplaceFile(folder.Folder() + "en_GB.language",
                            LanguageFile("English", "Start", "tMainSTOP = \t Stop \t\r\ntMainSTOP = Halt\r\n")));
    ASSERT_TRUE(ReplaceFile(folder.Folder() + "de_DE.language", LanguageFile("Deutsch", "Los", "tmainstop = klein\r\n")));
    TextCatalog texts;
    ASSERT_TRUE(LoadLanguage(texts, folder.Folder(), "en_GB"));
    EXPECT_EQ(Text(texts, "tMainSTOP"), "Halt");  // the last occurrence wins
    // The second language replaces the keys it defines and leaves the rest. tMainSTOP keeps "Halt"
    // because "tmainstop" is a different key.
    ASSERT_TRUE(LoadLanguage(texts, folder.Folder(), "de_DE"));
    EXPECT_EQ(Text(texts, "tMainSTART"), "Los");
    EXPECT_EQ(Text(texts, "tMainSTOP"), "Halt");  // keys are case-sensitive in the catalog
    EXPECT_EQ(Text(texts, "tmainstop"), "klein");
    // Header lines are loaded as texts too. An unknown key reads as an empty string.
    EXPECT_EQ(Text(texts, "tLangFileNAME"), "Deutsch");
    EXPECT_EQ(Text(texts, "tNoSuchKey"), "");

    const TextCatalog before = texts;
    // A language that cannot be loaded leaves every text as it was.
    EXPECT_FALSE(LoadLanguage(texts, folder.Folder(), "fr_FR"));
    EXPECT_EQ(texts.texts, before.texts);
}

TEST(Languages, UserLocaleNameFromTheEnvironment)
{
    struct Case {
        std::optional<std::string> all, messages, lang;
        std::string expected;
    };
    // LC_ALL wins over LC_MESSAGES, and LC_MESSAGES wins over LANG. An empty LC_ALL counts as
    // unset, as the nl-NL row shows. A codeset (".UTF-8") or modifier ("@euro") is dropped, '-'
    // becomes '_', and "C", "POSIX" or no variable at all gives an empty name.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "de_DE"},
        {"fr_FR@euro", std::nullopt, "de_DE.UTF-8", "fr_FR"},
        {"", "nl-NL", "de_DE", "nl_NL"},
        {std::nullopt, std::nullopt, "C.UTF-8", ""},
        {std::nullopt, std::nullopt, "POSIX", ""},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // std::nullopt unsets the variable for this case. The scoped objects restore all three
        // when the iteration ends.
        ScopedEnvironment all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(UserLocaleName(), c.expected);
    }
}

TEST(Languages, RandomAndTruncatedArchivesNeverCrashOrHang)
{
    ScratchFolder folder;
    const std::string zip = folder.Folder() + "good.zip";
    WriteZip(zip, {{"en_GB.language", LanguageFile("English", "Start")}, {"de_DE.language", LanguageFile("Deutsch", "Los")}});
    const std::string good = *ReadWholeFile(zip, 1 << 20);
    std::mt19937 random(99);
    const std::string path = folder.Folder() + "Dravelock.lang";
    for (int round = 0; round < 300; ++round) {
        // The + 1 lets a round keep the whole archive, so every length from empty to complete can
        // be drawn before up to 8 bytes are overwritten.
        std::string bytes = good.substr(0, random() % (good.size() + 1));
        for (int i = 0; i < 8 && !bytes.empty(); ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
        ASSERT_TRUE(ReplaceFile(path, bytes));
        LanguageCatalog catalog;
        // Results are ignored: both calls only have to return. The list can never hold more than
        // the two entries the archive really has.
        ScanLanguages(catalog, path);
        TextCatalog texts;
        LoadLanguage(texts, path, "en_GB");
        EXPECT_LE(catalog.list.size(), 2u);
    }
}

// Deflates count blocks of block into one entry, a few hundred kilobytes of file that would
// inflate to count times block.
void WriteBombEntry(zipFile writer, const std::string& name, const std::string& block, int count)
{
    zip_fileinfo info{};
    // No Unix attributes or UTF-8 flag are set here, unlike in WriteZip.
    ASSERT_EQ(zipOpenNewFileInZip64(writer, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_BEST_SPEED, 1),
              ZIP_OK);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(zipWriteInFileInZip(writer, block.data(), static_cast<unsigned>(block.size())), ZIP_OK);
    }
    zipCloseFileInZip(writer);
}

TEST(Languages, LooseFilesAndArchiveEntriesFollowTheSameBounds)
{
    const std::string longText(3000, 'w');
    struct Case {
        const char* what;
        std::string file;
        std::string key;
        std::string expectedText;  // what the key reads as after loading
    };
    const Case cases[] = {
        {"a text wider than any window is cut", LanguageFile("Long", longText), "tMainSTART",
         std::string(kMaxLanguageTextCharacters, 'w')},
        {"cutting counts characters, not bytes",
         LanguageFile("Accents", std::string(kMaxLanguageTextCharacters - 4, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
         "tMainSTART", std::string(kMaxLanguageTextCharacters - 4, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"a file over the size limit is read up to it, not dropped",
         LanguageFile("Huge", "Go", "tMainSTOP = " + std::string(3 << 20, 'z') + "\r\ntMainABOUT = far\r\n"), "tMainSTART",
         "Go"},
        {"what lies past the size limit is not read", LanguageFile("Far", "Go", std::string(3 << 20, ';') + "\r\ntMainABOUT = far\r\n"),
         "tMainABOUT", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string loose = folder.Folder() + "loose";
        ASSERT_TRUE(CreateFolders(loose));
        ASSERT_TRUE(ReplaceFile(loose + "/xx_XX.language", c.file));
        const std::string zip = folder.Folder() + "packed";
        // The same bytes are written as a loose file and as an archive entry, and both paths must
        // give the same results.
        WriteZip(zip, {{"xx_XX.language", c.file}});
        for (const std::string& path : {loose, zip}) {
            LanguageCatalog catalog;
            ASSERT_TRUE(ScanLanguages(catalog, path));
            ASSERT_EQ(catalog.list.size(), 1u) << path;
            EXPECT_EQ(catalog.list[0].id, "xx_XX");
            TextCatalog texts;
            ASSERT_TRUE(LoadLanguage(texts, path, "xx_XX")) << path;
            EXPECT_EQ(Text(texts, c.key), c.expectedText) << path;
            // Four bytes is the largest UTF-8 character, so no text may exceed four bytes per
            // allowed character.
            for (const auto& [key, text] : texts.texts) EXPECT_LE(text.size(), 4 * kMaxLanguageTextCharacters);
        }
    }
}

TEST(Languages, ALanguageAfterThousandsOfEntriesOrAZipBombIsStillFound)
{
    ScratchFolder folder;
    const std::string zip = folder.Folder() + "Dravelock.lang";
    zipFile writer = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(writer, nullptr);
    // Inflating this would take 256 MiB; only the start of it is ever read.
    WriteBombEntry(writer, "bomb.language", LanguageFile("Bomb", "b") + std::string(1 << 20, ';'), 256);
    // 1500 small entries come before de_DE, so the scan must not stop early after a fixed number
    // of entries.
    for (int i = 0; i < 1500; ++i) WriteBombEntry(writer, "notes/" + std::to_string(i) + ".txt", "x", 1);
    WriteBombEntry(writer, "de_DE.language", LanguageFile("Deutsch", "Los"), 1);
    ASSERT_EQ(zipClose(writer, nullptr), ZIP_OK);

    LanguageCatalog catalog;
    ASSERT_TRUE(ScanLanguages(catalog, zip));
    EXPECT_TRUE(HasLanguage(catalog, "de_DE"));
    EXPECT_TRUE(HasLanguage(catalog, "bomb"));
    TextCatalog texts;
    ASSERT_TRUE(LoadLanguage(texts, zip, "de_DE"));
    EXPECT_EQ(Text(texts, "tMainSTART"), "Los");
    ASSERT_TRUE(LoadLanguage(texts, zip, "bomb"));
    EXPECT_EQ(Text(texts, "tMainSTART"), "b");
}

TEST(Languages, AnEntryOfTheFolderThatCannotBeReadIsSkipped)
{
    namespace fs = std::filesystem;
    ScratchFolder folder;
    const std::string lang = folder.Folder() + "Dravelock.lang/";
    ASSERT_TRUE(CreateFolders(lang));
    ASSERT_TRUE(ReplaceFile(lang + "de_DE.language", LanguageFile("Deutsch", "Los")));
    ASSERT_TRUE(ReplaceFile(lang + "zz_ZZ.language", LanguageFile("Zulu", "Z")));
    // A dangling link, a link to itself, a folder and a file with mode 0 each fail in a different
    // way. The scan must still succeed and list the readable files.
    fs::create_symlink(lang + "gone.language", lang + "aa_AA.language");    // dangling
    fs::create_symlink(lang + "bb_BB.language", lang + "bb_BB.language");  // loops on itself
    ASSERT_TRUE(CreateFolders(lang + "cc_CC.language"));                    // a folder
    ASSERT_TRUE(ReplaceFile(lang + "dd_DD.language", LanguageFile("Locked", "L")));
    ASSERT_EQ(chmod((lang + "dd_DD.language").c_str(), 0), 0);

    LanguageCatalog catalog;
    ASSERT_TRUE(ScanLanguages(catalog, folder.Folder() + "Dravelock.lang"));
    EXPECT_TRUE(HasLanguage(catalog, "de_DE"));
    EXPECT_TRUE(HasLanguage(catalog, "zz_ZZ"));
    EXPECT_FALSE(HasLanguage(catalog, "aa_AA"));
    EXPECT_FALSE(HasLanguage(catalog, "bb_BB"));
    EXPECT_FALSE(HasLanguage(catalog, "cc_CC"));
    // Root reads the locked file anyway; everyone else skips it.
    EXPECT_EQ(HasLanguage(catalog, "dd_DD"), geteuid() == 0);
}

}  // namespace
