#include "storage/languages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "platform/utf8.h"
#include "storage/language_archive.h"
#include "storage/prefs_format.h"

namespace {

constexpr std::string_view kExtension = ".language";
// Language files are a few kilobytes. A loose file and an archive entry are read alike: both
// cut after kMaxLanguageFileBytes, so the two forms of one file never disagree.
constexpr ArchiveLimits kArchiveLimits{kMaxLanguageFileBytes, kMaxLanguageScanBytes};

// The file's name without its folder and its last extension.
std::string LanguageIdFromName(const std::string& name)
{
    const std::filesystem::path path(name);
    return path.filename().has_extension() ? path.stem().string() : path.filename().string();
}

std::string HeaderText(const PrefsGroup* header, std::string_view key)
{
    return std::string(LeadingCharacters(ReadText(header, key, ""), kMaxLanguageTextCharacters));
}

// The ".language" names in the folder, sorted: listing order varies between file systems, and
// sorted, the later of two files with one display name is fixed. What a name holds is looked at
// only once it is open (a folder, a pipe or a dangling link under such a name is then skipped);
// only a folder that cannot be listed fails.
std::optional<std::vector<std::filesystem::path>> LanguageFilesIn(const std::string& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator item(folder, error);
    if (error) return std::nullopt;
    std::vector<std::filesystem::path> files;
    // A listing that breaks off ends the loop (the iterator turns into the end) with what it gave.
    for (; item != std::filesystem::directory_iterator(); item.increment(error)) {
        const std::string name = item->path().filename().string();
        if (name.size() > kExtension.size() && name.ends_with(kExtension)) {
            files.push_back(item->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool ScanFolder(LanguageCatalog& catalog, const std::string& folder)
{
    const std::optional<std::vector<std::filesystem::path>> files = LanguageFilesIn(folder);
    if (!files) return false;
    uint64_t budget = kMaxLanguageScanBytes;
    for (const std::filesystem::path& file : *files) {
        if (budget == 0) break;
        const std::optional<std::string> bytes = ReadFileStart(file.string(), kMaxLanguageFileBytes);
        if (!bytes) continue;
        budget -= std::min<uint64_t>(budget, bytes->size());
        AddLanguageFile(catalog, file.filename().string(), *bytes);
    }
    return true;
}

}  // namespace

void AddLanguageFile(LanguageCatalog& catalog, const std::string& fileName, std::string_view bytes)
{
    const PrefsDocument document = ParsePrefs(bytes);
    const PrefsGroup* header = SelectGroup(document, "LANGUAGE FILE");
    const std::string name = HeaderText(header, "tLangFileNAME");
    LanguageEntry& entry = catalog.entries[name];
    entry.displayName = name;
    entry.id = LanguageIdFromName(fileName);
    entry.version = HeaderText(header, "tLangFileVERSION");
    entry.date = HeaderText(header, "tLangFileDATE");
    entry.author = HeaderText(header, "tLangFileAUTHOR");
    entry.languageIdentifier = HeaderText(header, "tLangFileLANGID");
    entry.software = HeaderText(header, "tLangFileSOFTWARE");
}

bool ScanLanguageArchive(LanguageCatalog& catalog, const ArchiveSource& source)
{
    return VisitArchiveFiles(source, kArchiveLimits, [&](const std::string& name, std::string_view data) {
        AddLanguageFile(catalog, name, data);
    });
}

void AddLanguageTexts(TextCatalog& texts, std::string_view bytes)
{
    const PrefsDocument document = ParsePrefs(bytes);
    for (const PrefsGroup& group : document.groups) {
        for (const PrefsKey& key : group.keys) {
            const std::string value = TrimSpacesAndTabs(key.value);
            texts.texts[key.name] = std::string(LeadingCharacters(value, kMaxLanguageTextCharacters));
        }
    }
}

std::optional<std::string> ReadLanguageFile(const std::string& path, const std::string& id)
{
    const std::string fileName = id + std::string(kExtension);
    if (FolderExists(path)) return ReadFileStart(path + "/" + fileName, kMaxLanguageFileBytes);
    // Anything else is read as an archive only if it is a regular file once open.
    return ReadArchiveFile({path, {}}, fileName, kMaxLanguageFileBytes);
}

bool ScanLanguages(LanguageCatalog& catalog, const std::string& path)
{
    bool listed = false;
    if (FolderExists(path)) listed = ScanFolder(catalog, path);
    else listed = ScanLanguageArchive(catalog, {path, {}});
    if (!listed) return false;
    catalog.list.clear();
    for (const auto& [name, entry] : catalog.entries) catalog.list.push_back({entry.id, entry.displayName});
    return true;
}

bool LoadLanguage(TextCatalog& texts, const std::string& path, const std::string& id)
{
    const std::optional<std::string> bytes = ReadLanguageFile(path, id);
    if (!bytes) return false;
    AddLanguageTexts(texts, *bytes);
    return true;
}

int32_t FindLanguageIndex(const LanguageCatalog& catalog, const std::string& id)
{
    const auto found = std::find_if(catalog.list.begin(), catalog.list.end(),
                                    [&](const LanguageListItem& item) { return item.id == id; });
    return found == catalog.list.end() ? 0 : static_cast<int32_t>(found - catalog.list.begin());
}

bool HasLanguage(const LanguageCatalog& catalog, const std::string& id)
{
    return std::any_of(catalog.list.begin(), catalog.list.end(), [&](const LanguageListItem& item) { return item.id == id; });
}

std::string UserLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") return {};
        std::replace(locale.begin(), locale.end(), '-', '_');
        return locale;
    }
    return {};
}
