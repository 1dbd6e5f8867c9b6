// The preferences file: whatever it holds, the settings come into range, and the file written
// for them reads back as the same settings.
#include "fuzz_targets.h"

#include <string_view>

#include "storage/preferences.h"

bool FuzzPreferences(const uint8_t* data, size_t size)
{
    const PrefsDocument document = ParsePrefs(std::string_view(reinterpret_cast<const char*>(data), size));
    GameSettings settings;
    ReadPreferencesDocument(settings, document);
    ClampSettings(settings);
    GameSettings reread;
    ReadPreferencesDocument(reread, ParsePrefs(PreferencesBytes(settings)));
    return reread == settings;
}

DRAVELOCK_FUZZ_ENTRY(FuzzPreferences)
