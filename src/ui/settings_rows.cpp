/*
 * Translates between settings controls, their rows in kSettingsRows, steppers and hotspot ids, and
 * builds what each row shows from the working settings. ValueText turns one setting into its row's
 * text; ViewOfSettings combines that text with the row's live flag and the resting look of both
 * steppers into a SettingsPanelView. FitToCharacters cuts or pads a value to its row's fitted
 * character count for step redraws.
 */
#include "ui/settings_rows.h"

#include <algorithm>

#include "platform/utf8.h"

// Indexing by the control's numeric value is only right because kSettingsRows lists its rows in
// control order, Language first and CenterWindow last.
const SettingsRow& RowOf(SettingsControl control) { return kSettingsRows[static_cast<size_t>(control)]; }

std::optional<Stepper> FindStepper(std::optional<HotspotId> hotspot)
{
    // A linear scan that returns the first match. An empty hotspot equals no row's id, so it
    // yields nullopt.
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

std::string DifficultyName(const TextCatalog& texts, Difficulty difficulty)
{
    static constexpr std::string_view kNameKeys[] = {"tSettingsEASY", "tSettingsMEDIUM", "tSettingsHARD",
                                                     "tSettingsCUSTOM"};
    const auto index = static_cast<size_t>(difficulty);
    // A difficulty outside the four keys gives an empty string instead of reading past the table.
    if (index >= std::size(kNameKeys)) return {};
    return Text(texts, kNameKeys[index]);
}

std::string ValueText(const WorkingSettings& working, SettingsControl control, const TextCatalog& texts,
                      const std::vector<LanguageListItem>& languages, const BoxSizeProfileTable& profiles)
{
    const GameSettings& settings = working.settings;
    switch (control) {
    case SettingsControl::Language: {
        const auto index = static_cast<size_t>(working.languageIndex);
        // A negative or too-large index gives an empty name.
        return working.languageIndex >= 0 && index < languages.size() ? languages[index].displayName : std::string();
    }
    case SettingsControl::BoxSize: {
        // The box size is shown as a square: a cellSize of 24 reads "24 x 24".
        const std::string side = std::to_string(ProfileOf(profiles, settings.boxSize).cellSize);
        return side + " x " + side;
    }
    case SettingsControl::Difficulty: return DifficultyName(texts, settings.difficulty);
    case SettingsControl::Columns: return std::to_string(settings.columns);
    case SettingsControl::Rows: return std::to_string(settings.rows);
    case SettingsControl::Mines: return std::to_string(settings.mines);
    // Only 1 counts as on; any other value shows the off text.
    case SettingsControl::Sound: return Text(texts, settings.sound == 1 ? "tSettingsSOUNDON" : "tSettingsSOUNDOFF");
    case SettingsControl::CenterWindow:
        return Text(texts, settings.centerWindow == 1 ? "tSettingsCENTERWINDOWON" : "tSettingsCENTERWINDOWOFF");
    }
    // Reached only for a control value outside the enum, which gives an empty text.
    return {};
}

GlyphState RestingLook(const WorkingSettings& working, Stepper stepper)
{
    return StepActs(working, stepper) ? GlyphState::Normal : GlyphState::Disabled;
}

SettingsPanelView ViewOfSettings(const WorkingSettings& working, const TextCatalog& texts,
                                 const std::vector<LanguageListItem>& languages, const BoxSizeProfileTable& profiles)
{
    const bool customBoard = working.settings.difficulty == Difficulty::Custom;
    SettingsPanelView view;
    for (const SettingsRow& row : kSettingsRows) {
        SettingsRowView& shown = view.rows[static_cast<size_t>(row.control)];
        shown.value = ValueText(working, row.control, texts, languages, profiles);
        // A row is live unless it is a custom-board row and the difficulty is not Custom.
        shown.live = customBoard || !IsCustomBoardRow(row.control);
        shown.minusLook = RestingLook(working, {row.control, StepDirection::Minus});
        shown.plusLook = RestingLook(working, {row.control, StepDirection::Plus});
    }
    return view;
}

std::string FitToCharacters(std::string_view utf8, int32_t characters)
{
    // A negative count clamps to zero, giving an empty string.
    const size_t wanted = static_cast<size_t>(std::max(0, characters));
    std::string fitted(LeadingCharacters(utf8, wanted));
    // The min stops the subtraction from wrapping. For example, "9" fitted to 10 has 1 character
    // and gets 9 spaces.
    fitted.append(wanted - std::min(wanted, CharacterCount(fitted)), ' ');
    return fitted;
}
