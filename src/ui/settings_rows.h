// The settings panel's rows as the panel lays them out: each control's line, label, hotspots and
// fitted width, and the value texts the rows show.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_controls.h"
#include "storage/languages.h"
#include "storage/text_catalog.h"
#include "ui/hotspots.h"
#include "ui/metrics.h"
#include "ui/tiles.h"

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

inline constexpr std::array<SettingsRow, kSettingsControlCount> kSettingsRows{{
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

// The stepper a hotspot belongs to, if it is one of the sixteen.
std::optional<Stepper> FindStepper(std::optional<HotspotId> hotspot);
HotspotId StepperHotspot(Stepper stepper);

// The name text of a difficulty; empty outside Easy to Custom.
std::string DifficultyName(const TextCatalog& texts, Difficulty difficulty);
// The value text of a control as the panel shows it.
std::string ValueText(const WorkingSettings& working, SettingsControl control, const TextCatalog& texts,
                      const std::vector<LanguageListItem>& languages, const BoxSizeProfileTable& profiles);
// What one row of the panel shows: its value text, whether it is live (the custom-board rows are
// greyed out unless the board is custom) and the resting look of its two steppers.
struct SettingsRowView {
    std::string value;
    bool live = true;
    GlyphState minusLook = GlyphState::Normal;
    GlyphState plusLook = GlyphState::Normal;
};
// What the whole panel shows, row by row in the order of the controls; made once from the working
// copy before anything is drawn.
struct SettingsPanelView {
    std::array<SettingsRowView, kSettingsControlCount> rows;
};
SettingsPanelView ViewOfSettings(const WorkingSettings& working, const TextCatalog& texts,
                                 const std::vector<LanguageListItem>& languages, const BoxSizeProfileTable& profiles);
// Normal when the stepper can act on the working copy, else disabled.
GlyphState RestingLook(const WorkingSettings& working, Stepper stepper);

// The text cut to, or padded with trailing spaces to, exactly that many characters (UTF-8 code
// points; a cut never splits a character).
std::string FitToCharacters(std::string_view utf8, int32_t characters);
