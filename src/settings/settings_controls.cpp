#include "settings/settings_controls.h"

#include "platform/utf8.h"

#include <algorithm>

namespace {

struct Range {
    int32_t low;
    int32_t high;
    int32_t step;
};

Range RangeOf(const WorkingSettings& working, SettingsControl control)
{
    switch (control) {
    case SettingsControl::Language: return {0, working.languageCount - 1, 1};
    case SettingsControl::BoxSize: return {0, kBoxSizeCount - 1, 1};
    case SettingsControl::Difficulty: return {Easy, Custom, 1};
    case SettingsControl::Columns: return {kMinColumns, kMaxColumns, 1};
    case SettingsControl::Rows: return {kMinRows, kMaxRows, 1};
    case SettingsControl::Mines: return {kMinMines, kMaxMines, kMineStep};
    case SettingsControl::Sound:
    case SettingsControl::CenterWindow: return {0, 1, 1};
    }
    return {0, 0, 0};
}

int32_t& ValueOf(WorkingSettings& working, SettingsControl control)
{
    GameSettings& settings = working.settings;
    switch (control) {
    case SettingsControl::Language: return working.languageIndex;
    case SettingsControl::BoxSize: return settings.boxSize;
    case SettingsControl::Difficulty: return settings.difficulty;
    case SettingsControl::Columns: return settings.columns;
    case SettingsControl::Rows: return settings.rows;
    case SettingsControl::Mines: return settings.mines;
    case SettingsControl::Sound: return settings.sound;
    case SettingsControl::CenterWindow: return settings.centerWindow;
    }
    return working.languageIndex;
}

int32_t ValueOf(const WorkingSettings& working, SettingsControl control)
{
    return ValueOf(const_cast<WorkingSettings&>(working), control);
}

}  // namespace

const SettingsRow& RowOf(SettingsControl control) { return kSettingsRows[static_cast<size_t>(control)]; }

bool IsCustomBoardRow(SettingsControl control) { return RowOf(control).labelHotspot.has_value(); }

std::optional<Stepper> FindStepper(std::optional<HotspotId> hotspot)
{
    for (const SettingsRow& row : kSettingsRows) {
        if (row.minusHotspot == hotspot) return Stepper{row.control, StepDirection::Minus};
        if (row.plusHotspot == hotspot) return Stepper{row.control, StepDirection::Plus};
    }
    return std::nullopt;
}

HotspotId StepperHotspot(Stepper stepper)
{
    const SettingsRow& row = RowOf(stepper.control);
    return stepper.direction == StepDirection::Minus ? row.minusHotspot : row.plusHotspot;
}

bool StepActs(const WorkingSettings& working, Stepper stepper)
{
    if (IsCustomBoardRow(stepper.control) && working.settings.difficulty != Custom) return false;
    const Range range = RangeOf(working, stepper.control);
    const int32_t value = ValueOf(working, stepper.control);
    // A value past an end (a hand-edited file) may still step back towards its range, never away.
    return stepper.direction == StepDirection::Minus ? value > range.low : value < range.high;
}

bool ApplyStep(WorkingSettings& working, Stepper stepper)
{
    if (!StepActs(working, stepper)) return false;
    const Range range = RangeOf(working, stepper.control);
    int32_t& value = ValueOf(working, stepper.control);
    value = std::clamp(value + static_cast<int32_t>(stepper.direction) * range.step, range.low, range.high);
    return true;
}

std::string DifficultyName(const TextCatalog& texts, int32_t difficulty)
{
    static constexpr std::string_view kNameKeys[] = {"tSettingsEASY", "tSettingsMEDIUM", "tSettingsHARD",
                                                     "tSettingsCUSTOM"};
    if (difficulty < Easy || difficulty > Custom) return {};
    return Text(texts, kNameKeys[difficulty]);
}

std::string ValueText(const WorkingSettings& working, SettingsControl control, const TextCatalog& texts,
                      const std::vector<LanguageListItem>& languages, const BoxSizeProfileTable& profiles)
{
    const GameSettings& settings = working.settings;
    switch (control) {
    case SettingsControl::Language: {
        const auto index = static_cast<size_t>(working.languageIndex);
        return working.languageIndex >= 0 && index < languages.size() ? languages[index].displayName : std::string();
    }
    case SettingsControl::BoxSize: {
        const std::string side =
            std::to_string(profiles[static_cast<size_t>(std::clamp(settings.boxSize, 0, kBoxSizeCount - 1))].cellSize);
        return side + " x " + side;
    }
    case SettingsControl::Difficulty: return DifficultyName(texts, settings.difficulty);
    case SettingsControl::Columns: return std::to_string(settings.columns);
    case SettingsControl::Rows: return std::to_string(settings.rows);
    case SettingsControl::Mines: return std::to_string(settings.mines);
    case SettingsControl::Sound: return Text(texts, settings.sound == 1 ? "tSettingsSOUNDON" : "tSettingsSOUNDOFF");
    case SettingsControl::CenterWindow:
        return Text(texts, settings.centerWindow == 1 ? "tSettingsCENTERWINDOWON" : "tSettingsCENTERWINDOWOFF");
    }
    return {};
}

std::string FitToCharacters(std::string_view utf8, int32_t characters)
{
    const size_t wanted = static_cast<size_t>(std::max(0, characters));
    std::string fitted(LeadingCharacters(utf8, wanted));
    fitted.append(wanted - std::min(wanted, CharacterCount(fitted)), ' ');
    return fitted;
}
