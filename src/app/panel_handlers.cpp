/*
 * Opens and closes the top-ten and about panels by switching the screen state; a tab click redraws
 * the top-ten body from the kept best times of that tab's table.
 */
#include "app/panel_handlers.h"

#include "app/screens.h"
#include "ui/panels.h"

void OpenTopTenPanel(Program& program) { SwitchScreen(program, ScreenState::TopTenPanel); }

void ShowTopTenTable(Program& program, HotspotId tab)
{
    DrawTopTenTable(DrawingOf(program), program.screen.panel, program.kept.bestTimes, TopTenTabTable(tab));
}

void CloseTopTenPanel(Program& program) { SwitchScreen(program, ScreenState::Idle); }

void OpenAboutPanel(Program& program) { SwitchScreen(program, ScreenState::AboutPanel); }

void CloseAboutPanel(Program& program) { SwitchScreen(program, ScreenState::Idle); }
