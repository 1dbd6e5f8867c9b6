#include "app/dispatch.h"

#include <optional>

#include "app/click_pairs.h"
#include "app/explosion_sound.h"
#include "app/game_handlers.h"
#include "app/hover.h"
#include "app/name_entry_handlers.h"
#include "app/panel_handlers.h"
#include "app/screenshot.h"
#include "app/settings_handlers.h"
#include "platform/timers.h"

namespace {

struct LeftClickRow {
    HotspotId hotspot;
    std::optional<ScreenState> state;  // none: no state test
    LeftClickAction action;
};

using enum LeftClickAction;

// In the order they are compared. Start has a row for each of its two states.
constexpr LeftClickRow kLeftClickRows[] = {
    {HotspotId::Start, ScreenState::Idle, StartGame},
    {HotspotId::Start, ScreenState::Playing, StopGame},
    {HotspotId::Settings, ScreenState::Idle, OpenSettings},
    {HotspotId::TopTen, ScreenState::Idle, OpenTopTen},
    {HotspotId::About, ScreenState::Idle, OpenAbout},
    {HotspotId::SettingsLanguageMinus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsLanguagePlus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsBoxSizeMinus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsBoxSizePlus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsDifficultyMinus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsDifficultyPlus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsColumnsMinus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsColumnsPlus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsRowsMinus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsRowsPlus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsMinesMinus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsMinesPlus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsSoundPlus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsSoundMinus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsCenterWindowPlus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsCenterWindowMinus, ScreenState::SettingsPanel, SettingsStep},
    {HotspotId::SettingsOk, ScreenState::SettingsPanel, ApplySettings},
    {HotspotId::SettingsCancel, ScreenState::SettingsPanel, CancelSettings},
    {HotspotId::TopTenOk, ScreenState::TopTenPanel, CloseTopTen},
    // These have rectangles only while the top-ten panel shows, so they need no state test.
    {HotspotId::TopTenEasy, std::nullopt, ShowTopTenTable},
    {HotspotId::TopTenMedium, std::nullopt, ShowTopTenTable},
    {HotspotId::TopTenHard, std::nullopt, ShowTopTenTable},
    {HotspotId::AboutOk, ScreenState::AboutPanel, CloseAbout},
    {HotspotId::GameOverOk, ScreenState::GameOverPanel, CloseGameOver},
    {HotspotId::WellDoneOk, ScreenState::WonPanel, CloseWon},
    {HotspotId::EnterNameOk, ScreenState::NameEntryPanel, ConfirmName},
};

void RunLeftClick(Program& program, const Event& event)
{
    const std::optional<HotspotId> hotspot = HotspotAt(program.hotspots, event.x, event.y);
    switch (RouteLeftClick(hotspot, program.screenState)) {
    case StartGame: ::StartGame(program); break;
    case StopGame: ::StopGame(program); break;
    case OpenTopTen: OpenTopTenPanel(program); break;
    case ShowTopTenTable:
        ::ShowTopTenTable(program, *hotspot);
        break;
    case CloseTopTen: CloseTopTenPanel(program); break;
    case OpenAbout: OpenAboutPanel(program); break;
    case CloseAbout: CloseAboutPanel(program); break;
    case CloseGameOver:
    case CloseWon: CloseResultPanel(program, *hotspot); break;
    case ConfirmName: ::ConfirmName(program); break;
    case UncoverCell: UncoverAt(program, event.x, event.y); break;
    case OpenSettings: OpenSettingsPanel(program); break;
    case SettingsStep: StepSetting(program, *hotspot); break;
    case ApplySettings: ::ApplySettings(program); break;
    case CancelSettings: CancelSettingsPanel(program); break;
    default: break;
    }
}

// True for the second click of a pair on one target: a double click, which does nothing.
bool IsDoubleClick(Program& program, const Event& event)
{
    const ClickTarget target{HotspotAt(program.hotspots, event.x, event.y), CellAt(program.hitMap, event.x, event.y)};
    const ClickButton button = event.canvasType == CanvasEventType::LeftClick ? ClickButton::Left : ClickButton::Right;
    return PairClick(program.clickPairs, button, event.clicks, target) == ClickMeaning::DoubleClick;
}

void DispatchCanvas(Program& program, const Event& event)
{
    if ((event.canvasType == CanvasEventType::LeftClick || event.canvasType == CanvasEventType::RightClick) &&
        IsDoubleClick(program, event)) {
        return;
    }
    switch (event.canvasType) {
    case CanvasEventType::LeftClick:
        RunLeftClick(program, event);
        break;
    case CanvasEventType::RightClick:
        if (program.screenState == ScreenState::Playing) CycleMarkAt(program, event.x, event.y);
        break;
    case CanvasEventType::MouseMove:
        HoverFeedback(program, event.x, event.y);
        break;
    case CanvasEventType::KeyDown:
        if (program.screenState == ScreenState::NameEntryPanel) NameEntryKeyDown(program, event.keyCode);
        break;
    case CanvasEventType::Character:
        if (program.screenState == ScreenState::NameEntryPanel) NameEntryCharacter(program, event.character);
        break;
    default:
        break;
    }
}

}  // namespace

LeftClickAction RouteLeftClick(std::optional<HotspotId> hotspot, ScreenState state)
{
    bool nameMatched = false;
    for (const LeftClickRow& row : kLeftClickRows) {
        if (row.hotspot != hotspot) continue;
        if (!row.state || *row.state == state) return row.action;
        nameMatched = true;
    }
    if (nameMatched) return LeftClickAction::None;
    return state == ScreenState::Playing ? LeftClickAction::UncoverCell : LeftClickAction::None;
}

void SplashStep(Program& program)
{
    switch (program.screenState) {
    case ScreenState::LogoSplash: {
        Image title = TakeFittedTitle(program);
        CopyImage(program.canvas, title, 0, 0);
        ReleaseImage(title);  // shown once only
        program.screenState = ScreenState::TitleSplash;
        break;
    }
    case ScreenState::TitleSplash:
        StopTimer(program.window.timers, kSplashTimer);
        program.screenState = ScreenState::Idle;
        DrawFreshMainScreen(program);
        BuildGlyphs(program.glyphs, 4 * ProfileInForce(program).spacing, program.palette);
        break;
    default:
        // Past the splash the timer has no work left.
        StopTimer(program.window.timers, kSplashTimer);
        break;
    }
}

void Dispatch(Program& program, const Event& event)
{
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
        if (event.object == 0) TakeScreenshot(program);
        break;
    case EventKind::Canvas:
        if (event.object == 0) DispatchCanvas(program, event);
        break;
    case EventKind::Close:
        program.quit = true;
        break;
    case EventKind::SoundPlayedOut:
        ReleasePlayedOutSound(program.sound);
        break;
    default:
        break;
    }
}
