#include "app/panel_handlers.h"

#include "ui/main_screen.h"
#include "ui/panels.h"

bool PreparePanelOverIdle(Program& program)
{
    const Drawing drawing = DrawingOf(program);
    DrawStatusButtons(drawing, ButtonLook::Disabled, "tMainSTART");
    return TakeSnapshot(drawing);
}

void ReturnToIdle(Program& program)
{
    program.screenState = ScreenState::Idle;
    DrawStatusButtons(DrawingOf(program), ButtonLook::Normal, "tMainSTART");
}

void OpenTopTenPanel(Program& program)
{
    if (!PreparePanelOverIdle(program)) return;
    program.panel = DrawTopTenPanel(DrawingOf(program), program.bestTimes);
    program.screenState = ScreenState::TopTenPanel;
}

void ShowTopTenTable(Program& program, HotspotId tab)
{
    DrawTopTenTable(DrawingOf(program), program.panel, program.bestTimes, TopTenTabTable(tab));
}

void CloseTopTenPanel(Program& program)
{
    ShowSnapshot(DrawingOf(program));
    ClearTopTenHotspots(program.hotspots);
    ReturnToIdle(program);
}

void OpenAboutPanel(Program& program)
{
    if (!PreparePanelOverIdle(program)) return;
    program.panel = DrawAboutPanel(DrawingOf(program));
    program.screenState = ScreenState::AboutPanel;
}

void CloseAboutPanel(Program& program)
{
    ShowSnapshot(DrawingOf(program));
    ClearHotspot(program.hotspots, HotspotId::AboutOk);
    ReturnToIdle(program);
}
