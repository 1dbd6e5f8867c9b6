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

// Where each row's value drew last, so that the next value can wipe all of it first.
using SettingsValueInk = std::array<Rect, kSettingsControlCount>;

// The panel as the view shows it, its hotspots set and its values' ink noted; returns where the
// panel stands.
PanelPlacement DrawSettingsPanel(const Drawing& drawing, const SettingsPanelView& view, SettingsValueInk& ink);
void DrawStepper(const Drawing& drawing, Stepper stepper, GlyphState look);
// What one step of the control changed from the view before to the view after: its value, cut or
// padded to its row's width over the wiped ink of what it showed before; each stepper whose look
// changed; and every row that became live or greyed out (the custom-board rows, when the
// difficulty enters or leaves Custom).
void DrawSettingsStep(const Drawing& drawing, const SettingsPanelView& before, const SettingsPanelView& after,
                      const PanelPlacement& panel, SettingsValueInk& ink, SettingsControl control);
