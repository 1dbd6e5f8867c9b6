/*
 * Reads and writes the game settings as one group, "General", of the prefs format. The language is
 * a text key. Every other setting goes through the table of integer keys, so reading and writing
 * walk the same keys in the same order. Loading parses the whole file before it touches the
 * settings, and saving builds the complete bytes before handing them to ReplaceFile.
 */
#include "storage/preferences.h"

#include <type_traits>
#include <utility>

#include "platform/files.h"
#include "storage/prefs_format.h"

namespace {

// The integer settings with their keys, in the order they are read and written. The difficulty is
// kept as its number.
struct IntegerKey {
    const char* key;
    int32_t (*get)(const GameSettings&);
    void (*set)(GameSettings&, int32_t);
};

// Builds a table entry from a pointer to a GameSettings member: the getter widens the field to
// int32_t and the setter casts back to the field's own type, so a field of another type is stored
// as a number.
template <auto field>
constexpr IntegerKey Key(const char* key)
{
    using Field = std::remove_cvref_t<decltype(std::declval<GameSettings>().*field)>;
    return {key, [](const GameSettings& settings) { return static_cast<int32_t>(settings.*field); },
            [](GameSettings& settings, int32_t value) { settings.*field = static_cast<Field>(value); }};
}

constexpr IntegerKey kIntegerKeys[] = {
    Key<&GameSettings::boxSize>("Boxsize"), Key<&GameSettings::difficulty>("Difficulty"),
    Key<&GameSettings::columns>("Columns"), Key<&GameSettings::rows>("Rows"),
    Key<&GameSettings::mines>("Mines"),     Key<&GameSettings::centerWindow>("Center"),
    Key<&GameSettings::sound>("Sound"),
};

constexpr const char* kGroup = "General";

}  // namespace

bool LoadPreferences(GameSettings& settings, const std::string& folder)
{
    const std::optional<PrefsDocument> document = ReadPrefsFile(folder + kPreferencesFile);
    if (!document) return false;
    ReadPreferencesDocument(settings, *document);
    return true;
}

void ReadPreferencesDocument(GameSettings& settings, const PrefsDocument& document)
{
    // When the file has no General section this is null, and every read below returns its default.
    const PrefsGroup* general = SelectGroup(document, kGroup);
    // A missing key takes the value of a freshly constructed GameSettings, not the value the
    // settings held before.
    const GameSettings defaults;
    settings.language = ReadText(general, "Language", defaults.language);
    for (const IntegerKey& entry : kIntegerKeys) {
        entry.set(settings, ReadInteger(general, entry.key, entry.get(defaults)));
    }
}

std::string PreferencesBytes(const GameSettings& settings)
{
    PrefsWriter writer = BeginPrefs();
    WriteComment(writer, "Dravelock 2.0 Preferences");
    WriteGroup(writer, kGroup);
    WriteText(writer, "Language", settings.language);
    for (const IntegerKey& entry : kIntegerKeys) WriteInteger(writer, entry.key, entry.get(settings));
    return writer.bytes;
}

bool SavePreferences(const GameSettings& settings, const std::string& folder, const SaveFault& fault)
{
    return ReplaceFile(folder + kPreferencesFile, PreferencesBytes(settings), fault);
}
