// A language file's texts and header: every text kept within its bound.
#include "fuzz_targets.h"

#include <string_view>

#include "platform/utf8.h"
#include "storage/languages.h"
#include "storage/prefs_format.h"

namespace {

bool WithinBound(const std::string& text)
{
    // A text holds at most the bound's characters exactly when cutting it to that many characters
    // leaves it unchanged.
    return LeadingCharacters(text, kMaxLanguageTextCharacters) == text;
}

}  // namespace

bool FuzzLanguageText(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TextCatalog texts;
    AddLanguageTexts(texts, bytes);
    LanguageCatalog catalog;
    // The same bytes are read as a whole language file under a fixed name, whose id every entry
    // must carry.
    AddLanguageFile(catalog, "xx_XX.language", bytes);
    for (const auto& [key, text] : texts.texts) {
        if (!WithinBound(text)) return false;
    }
    for (const auto& [name, entry] : catalog.entries) {
        if (entry.id != "xx_XX" || !WithinBound(entry.displayName) || !WithinBound(entry.author)) return false;
    }
    // One file added must give exactly one catalog entry, whatever its bytes hold.
    return catalog.entries.size() == 1;
}

DRAVELOCK_FUZZ_ENTRY(FuzzLanguageText)
