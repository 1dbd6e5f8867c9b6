// "Dravelock.prefs": the eight settings in force, read at start-up and written at shutdown.
#pragma once

#include <string>

#include "platform/files.h"
#include "settings/game_settings.h"
#include "storage/prefs_format.h"

inline constexpr const char* kPreferencesFile = "Dravelock.prefs";

// Reads folder + "Dravelock.prefs" into the settings; false (settings untouched) when the file
// cannot be read. Values are taken as they stand; the caller brings them into range.
bool LoadPreferences(GameSettings& settings, const std::string& folder);
// The eight keys of the document's group "General" into the settings, as LoadPreferences does.
void ReadPreferencesDocument(GameSettings& settings, const PrefsDocument& document);
// The file's bytes for these settings.
std::string PreferencesBytes(const GameSettings& settings);
// Replaces folder + "Dravelock.prefs" as a whole; false leaves the old file as it was.
bool SavePreferences(const GameSettings& settings, const std::string& folder, const SaveFault& fault = {});
