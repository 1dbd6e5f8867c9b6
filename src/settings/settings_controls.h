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
#include "ui/hotspots.h"
#include "ui/metrics.h"

enum class SettingsControl : int32_t { Language, BoxSize, Difficulty, Columns, Rows, Mines, Sound, CenterWindow };
enum class StepDirection : int32_t { Minus = -1, Plus = 1 };

struct SettingsRow {
    SettingsControl control;
    int32_t line;                 // panel line of the row
    std::string_view labelKey;
    HotspotId minusHotspot;
    HotspotId plusHotspot;
    HotspotId valueHotspot;
    std::optional<HotspotId> labelHotspot;  // only the three custom-board rows have one
    int32_t fittedCharacters;       // a stepped value is cut or padded to this many characters
};

inline constexpr std::array<SettingsRow, 8> kSettingsRows{{
    {SettingsControl::Language, 3, "tSettingsLANGUAGE", HotspotId::SettingsLanguageMinus, HotspotId::SettingsLanguagePlus,
     HotspotId::SettingsLanguageValue, std::nullopt, 25},
    {SettingsControl::BoxSize, 5, "tSettingsBOXSIZE", HotspotId::SettingsBoxSizeMinus, HotspotId::SettingsBoxSizePlus,
     HotspotId::SettingsBoxSizeValue, std::nullopt, 10},
    {SettingsControl::Difficulty, 7, "tSettingsDIFFICULTY", HotspotId::SettingsDifficultyMinus, HotspotId::SettingsDifficultyPlus,
     HotspotId::SettingsDifficultyValue, std::nullopt, 25},
    {SettingsControl::Columns, 9, "tSettingsCOLUMNS", HotspotId::SettingsColumnsMinus, HotspotId::SettingsColumnsPlus,
     HotspotId::SettingsColumnsValue, HotspotId::SettingsColumns, 10},
    {SettingsControl::Rows, 11, "tSettingsROWS", HotspotId::SettingsRowsMinus, HotspotId::SettingsRowsPlus,
     HotspotId::SettingsRowsValue, HotspotId::SettingsRows, 10},
    {SettingsControl::Mines, 13, "tSettingsMINES", HotspotId::SettingsMinesMinus, HotspotId::SettingsMinesPlus,
     HotspotId::SettingsMinesValue, HotspotId::SettingsMines, 10},
    {SettingsControl::Sound, 15, "tSettingsSOUND", HotspotId::SettingsSoundMinus, HotspotId::SettingsSoundPlus,
     HotspotId::SettingsSoundValue, std::nullopt, 20},
    {SettingsControl::CenterWindow, 17, "tSettingsCENTERWINDOW", HotspotId::SettingsCenterWindowMinus, HotspotId::SettingsCenterWindowPlus,
     HotspotId::SettingsCenterWindowValue, std::nullopt, 20},
}};

const SettingsRow& RowOf(SettingsControl control);
bool IsCustomBoardRow(SettingsControl control);

// A minus or plus button of one control.
struct Stepper {
    SettingsControl control;
    StepDirection direction;
    bool operator==(const Stepper&) const = default;
};
// The stepper a hotspot belongs to, if it is one of the sixteen.
std::optional<Stepper> FindStepper(std::optional<HotspotId> hotspot);
HotspotId StepperHotspot(Stepper stepper);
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
