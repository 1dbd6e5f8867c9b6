/*
 * Routes each event for window 0 to its handler by event kind, then, for canvas events, by canvas
 * event type. Clicks pass first through per-button pairing, so the second click of a pair on one
 * target never reaches a handler. A left click then goes to a screen button or to the board, as
 * the routing table decides. A right click marks a cell only while playing.
 */
#include "app/dispatch.h"

#include <optional>

#include "app/click_pairs.h"
#include "app/explosion_sound.h"
#include "app/game_handlers.h"
#include "app/hover.h"
#include "app/name_entry_handlers.h"
#include "app/screen_buttons.h"
#include "app/screens.h"
#include "app/screenshot.h"
#include "platform/timers.h"

namespace {

void RunLeftClick(Program& program, const Event& event, std::optional<HotspotId> hotspot)
{
    // RouteLeftClick picks, from the hotspot and the screen state, a screen button to run or the
    // board; when it picks neither, the click does nothing.
    const LeftClickRoute route = RouteLeftClick(hotspot, program.screen.state);
    if (route.button) {
        route.button->onClick(program, *hotspot);
    } else if (route.toBoard) {
        UncoverCellAt(program, event.x, event.y);
    }
}

// A click of either button; the second click of a pair on one target is a double click, which
// does nothing.
void RunClick(Program& program, const Event& event)
{
    // Both the hotspot and the board cell under the point make up the target, so a double click
    // needs the two clicks to match on each.
    const ClickTarget target{HotspotAt(program.screen.hotspots, event.x, event.y),
                             CellAt(program.screen.hitMap, event.x, event.y)};
    const bool left = event.canvasType == CanvasEventType::LeftClick;
    const ClickButton button = left ? ClickButton::Left : ClickButton::Right;
    if (PairClick(program.screen.clickPairs, button, event.clicks, target) == ClickMeaning::DoubleClick) return;
    if (left) {
        RunLeftClick(program, event, target.hotspot);
    } else if (program.screen.state == ScreenState::Playing) {
        CycleMarkAt(program, event.x, event.y);
    }
}

void DispatchCanvas(Program& program, const Event& event)
{
    switch (event.canvasType) {
    case CanvasEventType::LeftClick:
    case CanvasEventType::RightClick:
        RunClick(program, event);
        break;
    case CanvasEventType::MouseMove:
        HoverFeedback(program, event.x, event.y);
        break;
    case CanvasEventType::KeyDown:
        // Keys and typed characters matter only on the name entry panel; on any other screen they
        // are dropped.
        if (program.screen.state == ScreenState::NameEntryPanel) NameEntryKeyDown(program, event.keyCode);
        break;
    case CanvasEventType::Character:
        if (program.screen.state == ScreenState::NameEntryPanel) NameEntryCharacter(program, event.character);
        break;
    default:
        break;
    }
}

}  // namespace

void SplashStep(Program& program)
{
    switch (program.screen.state) {
    case ScreenState::LogoSplash:
        SwitchScreen(program, ScreenState::TitleSplash);
        break;
    case ScreenState::TitleSplash:
        // The title is the splash's last step, so the timer stops here instead of firing again
        // once the idle screen shows.
        StopTimer(program.services.window.timers, kSplashTimer);
        SwitchScreen(program, ScreenState::Idle);
        break;
    default:
        // Past the splash the timer has no work left.
        StopTimer(program.services.window.timers, kSplashTimer);
        break;
    }
}

void Dispatch(Program& program, const Event& event)
{
    // Only window 0 is handled; an event for any other window is ignored.
    if (event.window != 0) return;
    switch (event.kind) {
    case EventKind::Timer:
        if (event.object == kSplashTimer) SplashStep(program);
        else if (event.object == kClockTimer) ClockTick(program);
        break;
    case EventKind::Minimised:
        WindowMinimised(program);
        break;
    case EventKind::Restored:
        WindowRestored(program);
        break;
    case EventKind::Shortcut:
        // Shortcut 0 is the only one acted on; other shortcut ids do nothing.
        if (event.object == 0) TakeScreenshot(program);
        break;
    case EventKind::Canvas:
        if (event.object == 0) DispatchCanvas(program, event);
        break;
    case EventKind::Close:
        program.quit = true;
        break;
    case EventKind::SoundPlayedOut:
        ReleasePlayedOutSound(program.services.sound);
        break;
    default:
        break;
    }
}
