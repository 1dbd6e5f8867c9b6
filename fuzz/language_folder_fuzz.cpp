// The scan of a language folder, fed in memory: the input is a list of files, each a name line
// and its contents up to a line holding only "--"; every file joins the catalog under its display
// name with the id from its file name.
#include "fuzz_targets.h"

#include <string_view>

#include "storage/languages.h"

bool FuzzLanguageFolder(const uint8_t* data, size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    LanguageCatalog catalog;
    size_t files = 0;
    while (!rest.empty()) {
        const size_t nameEnd = std::min(rest.find('\n'), rest.size());
        const std::string name(rest.substr(0, nameEnd));
        rest.remove_prefix(std::min(nameEnd + 1, rest.size()));
        const size_t end = std::min(rest.find("\n--\n"), rest.size());
        AddLanguageFile(catalog, name, rest.substr(0, end));
        rest.remove_prefix(std::min(end + 4, rest.size()));
        ++files;
    }
    return catalog.entries.size() <= files;
}

DRAVELOCK_FUZZ_ENTRY(FuzzLanguageFolder)
