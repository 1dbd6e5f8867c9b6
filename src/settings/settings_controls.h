// The controls of the settings panel as a model: the eight controls, when a minus or plus button
// can act on the working copy, and what one step does. No drawing here: the panel's rows, their
// hotspots and value texts are laid out in ui/settings_rows.h.
#pragma once

#include <cstdint>

#include "settings/game_settings.h"

enum class SettingsControl : int32_t { Language, BoxSize, Difficulty, Columns, Rows, Mines, Sound, CenterWindow };
inline constexpr int32_t kSettingsControlCount = 8;
enum class StepDirection : int32_t { Minus = -1, Plus = 1 };

// The columns, rows and mines of a custom board: live only while the working difficulty is Custom.
bool IsCustomBoardRow(SettingsControl control);

// A minus or plus button of one control.
struct Stepper {
    SettingsControl control;
    StepDirection direction;
    bool operator==(const Stepper&) const = default;
};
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
