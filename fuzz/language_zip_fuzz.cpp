// The language ZIP archive, read from memory: scanning it and loading every language it lists.
#include "fuzz_targets.h"

#include <string_view>

#include "storage/languages.h"

bool FuzzLanguageZip(const uint8_t* data, size_t size)
{
    const ArchiveSource source{"", std::string_view(reinterpret_cast<const char*>(data), size)};
    LanguageCatalog catalog;
    if (!ScanLanguageArchive(catalog, source)) return catalog.entries.empty();
    for (const auto& [name, entry] : catalog.entries) {
        const std::optional<std::string> bytes = ReadArchiveFile(source, entry.id + ".language", kMaxLanguageFileBytes);
        if (bytes && bytes->size() > kMaxLanguageFileBytes) return false;
        TextCatalog texts;
        if (bytes) AddLanguageTexts(texts, *bytes);
    }
    return true;
}

DRAVELOCK_FUZZ_ENTRY(FuzzLanguageZip)
