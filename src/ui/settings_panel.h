// The settings panel drawn over the middle of the main screen: its frame and title, the eight rows
// of label, minus and plus buttons and value, and the OK and Cancel buttons; and the redraws of
// single values, steppers and the custom-board rows that the panel's controls make. All measures
// come from the box size in force, also while the panel edits another one.
#pragma once

#include <array>
#include <vector>

#include "settings/settings_controls.h"
#include "storage/languages.h"
#include "ui/drawing.h"
#include "ui/panel_frame.h"
#include "ui/settings_rows.h"

// What the panel shows: the working copy, with the languages and box sizes its values name.
struct SettingsPanelView {
    const WorkingSettings& working;
    const std::vector<LanguageListItem>& languages;
    const BoxSizeProfileTable& profiles;
};

// Where each row's value drew last, so that the next value can wipe all of it first.
using SettingsValueInk = std::array<Rect, kSettingsControlCount>;

// The panel for the working copy, every stepper normal or disabled by whether it can act, its
// hotspots set and its values' ink noted; returns where the panel stands.
PanelPlacement DrawSettingsPanel(const Drawing& drawing, const SettingsPanelView& view, SettingsValueInk& ink);

// Normal when the stepper can act on the working copy, else disabled.
GlyphState RestingLook(const WorkingSettings& working, Stepper stepper);
void DrawStepper(const Drawing& drawing, Stepper stepper, GlyphState look);
// The control's value after a step, `bright` on `backdrop`, cut or padded to its row's width, over
// the wiped ink of what the value showed before.
void DrawSteppedValue(const Drawing& drawing, const SettingsPanelView& view, const PanelPlacement& panel,
                      SettingsValueInk& ink, SettingsControl control);
// The columns, rows and mines rows, live or greyed out by the working difficulty.
void DrawCustomBoardRows(const Drawing& drawing, const SettingsPanelView& view, const PanelPlacement& panel,
                         SettingsValueInk& ink);
