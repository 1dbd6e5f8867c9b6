// The screens: how each `ScreenState` is entered (drawn, its hotspots laid out) and left (its
// panel's hotspots cleared, the timer of a game stopped), and the one switch between them.
// Nothing else writes the screen state.
#pragma once

#include <span>

#include "app/program.h"
#include "ui/settings_panel.h"

// The moves the screen state can make; every other pair is refused. Start-up begins at the logo.
struct ScreenMove {
    ScreenState from;
    ScreenState to;
};
std::span<const ScreenMove> ScreenMoves();

// Leaves the screen shown for `to` and enters it. False, with nothing changed, for a move the
// table has not; false also when a panel over Idle cannot keep the screen it covers (the bar's
// buttons then stay disabled until the main screen is drawn again, and the state stays Idle).
bool SwitchScreen(Program& program, ScreenState to);

// The main screen afresh for the board size in force, with its cell positions and hit map.
void DrawFreshMainScreen(Program& program);
// What the settings panel shows of the working copy, row by row.
SettingsPanelView SettingsViewOf(const Program& program);
