// The controls of the settings panel as a model: the eight rows with their hotspots, when a minus
// or plus button can act on the working copy, what one step does, and the value texts. No drawing
// here; the panel's handlers and its drawing read these.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/game_settings.h"
#include "storage/languages.h"
#include "storage/text_catalog.h"
#include "ui/metrics.h"

enum class SettingsControl : int32_t { Language, BoxSize, Difficulty, Columns, Rows, Mines, Sound, CenterWindow };
enum class StepDirection : int32_t { Minus = -1, Plus = 1 };

struct SettingsRow {
    SettingsControl control;
    int32_t line;                 // panel line of the row
    std::string_view labelKey;
    std::string_view minusHotspot;
    std::string_view plusHotspot;
    std::string_view valueHotspot;
    std::string_view labelHotspot;  // only the three custom-board rows have one
    int32_t fittedCharacters;       // a stepped value is cut or padded to this many characters
};

inline constexpr std::array<SettingsRow, 8> kSettingsRows{{
    {SettingsControl::Language, 3, "tSettingsLANGUAGE", "settings_language_minus", "settings_language_plus",
     "settings_language_value", "", 25},
    {SettingsControl::BoxSize, 5, "tSettingsBOXSIZE", "settings_boxsize_minus", "settings_boxsize_plus",
     "settings_boxsize_value", "", 10},
    {SettingsControl::Difficulty, 7, "tSettingsDIFFICULTY", "settings_difficulty_minus", "settings_difficulty_plus",
     "settings_difficulty_value", "", 25},
    {SettingsControl::Columns, 9, "tSettingsCOLUMNS", "settings_columns_minus", "settings_columns_plus",
     "settings_columns_value", "settings_columns", 10},
    {SettingsControl::Rows, 11, "tSettingsROWS", "settings_rows_minus", "settings_rows_plus", "settings_rows_value",
     "settings_rows", 10},
    {SettingsControl::Mines, 13, "tSettingsMINES", "settings_mines_minus", "settings_mines_plus",
     "settings_mines_value", "settings_mines", 10},
    {SettingsControl::Sound, 15, "tSettingsSOUND", "settings_sound_minus", "settings_sound_plus",
     "settings_sound_value", "", 20},
    {SettingsControl::CenterWindow, 17, "tSettingsCENTERWINDOW", "settings_centerwindow_minus",
     "settings_centerwindow_plus", "settings_centerwindow_value", "", 20},
}};

const SettingsRow& RowOf(SettingsControl control);
bool IsCustomBoardRow(SettingsControl control);

// A minus or plus button of one control.
struct Stepper {
    SettingsControl control;
    StepDirection direction;
    bool operator==(const Stepper&) const = default;
};
// The stepper a hotspot name belongs to, if it is one of the sixteen.
std::optional<Stepper> FindStepper(std::string_view hotspot);
std::string_view StepperHotspot(Stepper stepper);
inline Stepper Opposite(Stepper stepper)
{
    return {stepper.control, stepper.direction == StepDirection::Minus ? StepDirection::Plus : StepDirection::Minus};
}

// What the panel edits: the working copy and the position of the shown language in the list.
struct WorkingSettings {
    GameSettings settings;
    int32_t languageIndex = 0;
    int32_t languageCount = 0;
};

// True exactly when a click on the button would change the working copy.
bool StepActs(const WorkingSettings& working, Stepper stepper);
// One step; a stepper that does not act changes nothing. True when something changed.
bool ApplyStep(WorkingSettings& working, Stepper stepper);

// The name text of a difficulty; empty outside Easy to Custom.
std::string DifficultyName(const TextCatalog& texts, int32_t difficulty);
// The value text of a control as the panel shows it.
std::string ValueText(const WorkingSettings& working, SettingsControl control, const TextCatalog& texts,
                      const std::vector<LanguageListItem>& languages, const BoxSizeProfileTable& profiles);
// The text cut to, or padded with trailing spaces to, exactly that many characters (UTF-8 code
// points; a cut never splits a character).
std::string FitToCharacters(std::string_view utf8, int32_t characters);
