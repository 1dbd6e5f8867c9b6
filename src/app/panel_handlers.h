// What the top-ten and about panels' buttons do, and the steps every panel over Idle shares: the
// bar's buttons disabled and the screen kept before it opens, Idle again when it closes.
#pragma once

#include "app/program.h"

// Before a panel opens over Idle: the status-bar buttons disabled and the screen kept in the
// snapshot. Without a snapshot of the canvas's size the panel could not be closed again, so the
// result is false and it must not open; the buttons then stay disabled until the next redraw of
// the main screen.
bool PreparePanelOverIdle(Program& program);
// After a panel over Idle has closed: `ScreenState` Idle and the status-bar buttons normal.
void ReturnToIdle(Program& program);

// "topten" in Idle: the panel on the easy table; `ScreenState` becomes `TopTenPanel`.
void OpenTopTenPanel(Program& program);
// A tab of the top-ten panel: its table in the body.
void ShowTopTenTable(Program& program, HotspotId tab);
// "topten_ok": the snapshot back, the four hotspots cleared, Idle, the status-bar buttons normal.
void CloseTopTenPanel(Program& program);

// "about" in Idle and "about_ok" in AboutPanel, in the same manner as the top-ten panel.
void OpenAboutPanel(Program& program);
void CloseAboutPanel(Program& program);
