#include "app/screens.h"

#include <algorithm>

#include "game/best_time_insert.h"
#include "game/duration.h"
#include "platform/timers.h"
#include "ui/buttons.h"
#include "ui/main_screen.h"
#include "ui/panels.h"
#include "ui/settings_panel.h"

namespace {

using enum ScreenState;

constexpr ScreenMove kScreenMoves[] = {
    {LogoSplash, TitleSplash},
    {TitleSplash, Idle},
    {Idle, Playing},
    {Playing, Idle},
    {Idle, SettingsPanel},
    {SettingsPanel, Idle},
    {Idle, TopTenPanel},
    {TopTenPanel, Idle},
    {Idle, AboutPanel},
    {AboutPanel, Idle},
    {Playing, GameOverPanel},
    {Playing, WonPanel},
    {Playing, NameEntryPanel},
    {GameOverPanel, Idle},
    {WonPanel, Idle},
    {NameEntryPanel, Idle},
};

bool IsPanelOverIdle(ScreenState state)
{
    return state == SettingsPanel || state == TopTenPanel || state == AboutPanel;
}

bool IsResultPanel(ScreenState state)
{
    return state == GameOverPanel || state == WonPanel || state == NameEntryPanel;
}

// Before a panel opens over Idle: the bar's buttons disabled and the screen kept in the snapshot.
// Without a snapshot of the canvas's size the panel could not be closed again, so it must not open.
bool PreparePanelOverIdle(Program& program)
{
    const Drawing drawing = DrawingOf(program);
    DrawStatusButtons(drawing, ButtonLook::Disabled, "tMainSTART");
    return TakeSnapshot(drawing);
}

// The settings, top-ten or about panel drawn over Idle; returns where it stands.
PanelPlacement DrawPanelOverIdle(Program& program, ScreenState panel)
{
    const Drawing drawing = DrawingOf(program);
    if (panel == SettingsPanel) return DrawSettingsPanel(drawing, SettingsViewOf(program), program.screen.settingsValueInk);
    if (panel == TopTenPanel) return DrawTopTenPanel(drawing, program.kept.bestTimes);
    return DrawAboutPanel(drawing);
}

void EnterIdle(Program& program, ScreenState from)
{
    if (IsPanelOverIdle(from)) {
        DrawStatusButtons(DrawingOf(program), ButtonLook::Normal, "tMainSTART");
    } else {
        DrawFreshMainScreen(program);
    }
}

void EnterPlaying(Program& program)
{
    const Difficulty difficulty = program.kept.settings.difficulty;
    // A custom game has no table, so its best-time field stays as it is.
    const std::string bestTime =
        IsPreset(difficulty) ? FormatDuration(TableOf(program.kept.bestTimes, difficulty).slots[0].time) : "";
    PlayingBarDraw(DrawingOf(program), MinesOfFreshBoard(program.kept.settings), bestTime);
}

void EnterResultPanel(Program& program, ScreenState to)
{
    const Drawing drawing = DrawingOf(program);
    ResultPanel kind = ResultPanel::GameWon;
    if (to == GameOverPanel) {
        kind = ResultPanel::GameOver;
        DrawTextButton(drawing, HotspotId::Start, Text(program.texts, "tMainSTOP"), program.look.palette.disabled,
                       program.look.palette.bar);
    } else if (to == NameEntryPanel) {
        kind = ResultPanel::NameEntry;
        program.game.typedName.clear();
    }
    program.screen.panel = DrawResultPanel(drawing, kind, program.game.clock.elapsedTime);
}

// Draws the screen `to` as it opens; false when it cannot open.
bool Enter(Program& program, ScreenState from, ScreenState to)
{
    switch (to) {
    case TitleSplash: {
        Image title = TakeFittedTitle(program);
        CopyImage(program.screen.canvas, title, 0, 0);
        ReleaseImage(title);  // shown once only
        return true;
    }
    case Idle: EnterIdle(program, from); return true;
    case Playing: EnterPlaying(program); return true;
    case SettingsPanel:
    case TopTenPanel:
    case AboutPanel:
        if (!PreparePanelOverIdle(program)) return false;
        program.screen.panel = DrawPanelOverIdle(program, to);
        return true;
    case GameOverPanel:
    case WonPanel:
    case NameEntryPanel: EnterResultPanel(program, to); return true;
    default: return true;
    }
}

// What a screen takes with it: a panel over Idle puts back what it covered, and every panel's
// buttons stop being live.
void Leave(Program& program, ScreenState from)
{
    if (from == Playing) StopTimer(program.services.window.timers, kClockTimer);
    if (IsPanelOverIdle(from)) ShowSnapshot(DrawingOf(program));
    if (IsPanelOverIdle(from) || IsResultPanel(from)) ClearPanelHotspots(program.screen.hotspots);
}

}  // namespace

std::span<const ScreenMove> ScreenMoves() { return kScreenMoves; }

bool SwitchScreen(Program& program, ScreenState to)
{
    const ScreenState from = program.screen.state;
    const bool known = std::any_of(std::begin(kScreenMoves), std::end(kScreenMoves),
                                   [&](const ScreenMove& move) { return move.from == from && move.to == to; });
    if (!known) return false;
    Leave(program, from);
    if (!Enter(program, from, to)) return false;
    program.screen.state = to;
    return true;
}

SettingsPanelView SettingsViewOf(const Program& program)
{
    return ViewOfSettings(program.screen.working, program.texts, program.languages.list, program.profiles);
}

void DrawFreshMainScreen(Program& program)
{
    MainScreenDraw(DrawingOf(program), program.kept.settings.columns, program.kept.settings.rows, program.screen.cellPositions,
                   program.screen.hitMap);
}
