// What the top-ten and about panels' buttons do.
#pragma once

#include "app/program.h"

// "topten" in Idle: the panel on the easy table.
void OpenTopTenPanel(Program& program);
// A tab of the top-ten panel: its table in the body.
void ShowTopTenTable(Program& program, HotspotId tab);
// "topten_ok": the screen as it was before the panel, Idle.
void CloseTopTenPanel(Program& program);

// "about" in Idle and "about_ok" in AboutPanel, in the same manner as the top-ten panel.
void OpenAboutPanel(Program& program);
void CloseAboutPanel(Program& program);
