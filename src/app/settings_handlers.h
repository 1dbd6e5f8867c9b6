// The settings panel's handlers: opening it from Idle, one step of a minus or plus button, Cancel
// and OK. The panel edits the working copy; only OK turns it into the settings in force and brings
// the fonts, tiles, window and screen up to date.
#pragma once

#include <string_view>

#include "app/program.h"

// "settings" in Idle: the bar's buttons disabled, the working copy taken from the settings in
// force, the snapshot taken and the panel drawn.
void OpenSettingsPanel(Program& program);
// A click on one of the sixteen steppers: the step, the value redrawn, the steppers' looks kept
// true, and the custom-board rows switched when the difficulty enters or leaves Custom.
void StepSetting(Program& program, HotspotId hotspot);
// "settings_cancel": the screen as it was, the working copy dropped.
void CancelSettingsPanel(Program& program);
// "settings_ok": the working copy applied, the screen redrawn or restored, the change logged.
void ApplySettings(Program& program);

// The outer top-left corner that centres a window of the given inner size on a display: half the
// room left on each axis, never beyond the display's top or left edge.
ScreenPoint CentredWindowCorner(ScreenSize display, CanvasSize client);
