// The settings panel drawn over the middle of the main screen: its frame and title, the eight rows
// of label, minus and plus buttons and value, and the OK and Cancel buttons; and the redraws of
// single values, steppers and the custom-board rows that the panel's controls make. All measures
// come from the box size in force, also while the panel edits another one.
#pragma once

#include "app/program.h"
#include "settings/settings_controls.h"
#include "ui/tiles.h"

// The panel for the working copy, every stepper normal or disabled by whether it can act, its
// hotspots set; `ScreenState` becomes `SettingsPanel`. One pass on the canvas.
void DrawSettingsPanel(Program& program);

// Normal when the stepper can act on the working copy, else disabled.
GlyphState RestingLook(const Program& program, Stepper stepper);
void DrawStepper(Program& program, Stepper stepper, GlyphState look);
// The control's value after a step, `bright` on `backdrop`, cut or padded so that it covers the
// text that stood there.
void DrawSteppedValue(Program& program, SettingsControl control);
// The columns, rows and mines rows, live or greyed out by the working difficulty.
void DrawCustomBoardRows(Program& program);

// Clears all 29 hotspots of the panel.
void ClearSettingsPanelHotspots(HotspotRegistry& registry);
