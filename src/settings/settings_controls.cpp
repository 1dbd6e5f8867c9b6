/*
 * Gives each settings control a range, a step and a field of the working copy, and uses these to
 * decide whether a button acts and to apply its step. StepActs is the single test. ApplyStep calls
 * it first, then adds the direction (-1 or +1) times the step and clamps the result into the
 * range. SetValue writes without checking, so every value it gets comes through that clamp.
 */
#include "settings/settings_controls.h"

#include <algorithm>

namespace {

// Inclusive bounds, and the amount one click moves the value.
struct Range {
    int32_t low;
    int32_t high;
    int32_t step;
};

Range RangeOf(const WorkingSettings& working, SettingsControl control)
{
    switch (control) {
    // The language range follows the listed languages; with none it runs from 0 to -1, and neither
    // button acts.
    case SettingsControl::Language: return {0, working.languageCount - 1, 1};
    case SettingsControl::BoxSize: return {0, kBoxSizeCount - 1, 1};
    case SettingsControl::Difficulty:
        return {static_cast<int32_t>(Difficulty::Easy), static_cast<int32_t>(Difficulty::Custom), 1};
    case SettingsControl::Columns: return {kMinColumns, kMaxColumns, 1};
    case SettingsControl::Rows: return {kMinRows, kMaxRows, 1};
    case SettingsControl::Mines: return {kMinMines, kMaxMines, kMineStep};
    case SettingsControl::Sound:
    case SettingsControl::CenterWindow: return {0, 1, 1};
    }
    // Reached only for a number outside the named controls: an empty range with no step.
    return {0, 0, 0};
}

// ValueOf and SetValue name the same field for each control; a control added to one switch needs
// the same case in the other.
int32_t ValueOf(const WorkingSettings& working, SettingsControl control)
{
    const GameSettings& settings = working.settings;
    switch (control) {
    case SettingsControl::Language: return working.languageIndex;
    case SettingsControl::BoxSize: return settings.boxSize;
    case SettingsControl::Difficulty: return static_cast<int32_t>(settings.difficulty);
    case SettingsControl::Columns: return settings.columns;
    case SettingsControl::Rows: return settings.rows;
    case SettingsControl::Mines: return settings.mines;
    case SettingsControl::Sound: return settings.sound;
    case SettingsControl::CenterWindow: return settings.centerWindow;
    }
    return 0;
}

void SetValue(WorkingSettings& working, SettingsControl control, int32_t value)
{
    GameSettings& settings = working.settings;
    switch (control) {
    case SettingsControl::Language: working.languageIndex = value; break;
    case SettingsControl::BoxSize: settings.boxSize = value; break;
    case SettingsControl::Difficulty: settings.difficulty = static_cast<Difficulty>(value); break;
    case SettingsControl::Columns: settings.columns = value; break;
    case SettingsControl::Rows: settings.rows = value; break;
    case SettingsControl::Mines: settings.mines = value; break;
    case SettingsControl::Sound: settings.sound = value; break;
    case SettingsControl::CenterWindow: settings.centerWindow = value; break;
    }
}

}  // namespace

bool IsCustomBoardRow(SettingsControl control)
{
    return control == SettingsControl::Columns || control == SettingsControl::Rows || control == SettingsControl::Mines;
}

bool StepActs(const WorkingSettings& working, Stepper stepper)
{
    // Columns, rows and mines are inert unless the working difficulty is Custom, whatever their
    // values.
    if (IsCustomBoardRow(stepper.control) && working.settings.difficulty != Difficulty::Custom) return false;
    const Range range = RangeOf(working, stepper.control);
    const int32_t value = ValueOf(working, stepper.control);
    // A value past an end (a hand-edited file) may still step back towards its range, never away.
    return stepper.direction == StepDirection::Minus ? value > range.low : value < range.high;
}

bool ApplyStep(WorkingSettings& working, Stepper stepper)
{
    if (!StepActs(working, stepper)) return false;
    const Range range = RangeOf(working, stepper.control);
    const int32_t value = ValueOf(working, stepper.control);
    // Mines at 297 with Plus gives 302, clamped to 300; columns at 29 with Minus never reaches
    // here, because StepActs refuses it.
    SetValue(working, stepper.control,
             std::clamp(value + static_cast<int32_t>(stepper.direction) * range.step, range.low, range.high));
    return true;
}
