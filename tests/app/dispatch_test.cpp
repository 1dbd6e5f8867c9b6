#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../support/game_run.h"
#include "app/screen_buttons.h"
#include "app/screens.h"

namespace {

enum class Reaches { Button, Nothing, Board };

TEST(Dispatch, LeftClicksRouteByHotspotThenState)
{
    struct Case {
        std::optional<HotspotId> hotspot;  // none: no hotspot under the click
        ScreenState state;
        Reaches expected;
    };
    using enum Reaches;
    const Case cases[] = {
        {HotspotId::Start, ScreenState::Idle, Button},
        {HotspotId::Start, ScreenState::Playing, Button},
        {HotspotId::Start, ScreenState::SettingsPanel, Nothing},  // a panel is shown
        {HotspotId::Settings, ScreenState::Idle, Button},
        {HotspotId::Settings, ScreenState::Playing, Nothing},  // matched, state fails: not passed on to the board
        {HotspotId::TopTen, ScreenState::Playing, Nothing},
        {HotspotId::About, ScreenState::Playing, Nothing},
        {HotspotId::SettingsRowsPlus, ScreenState::SettingsPanel, Button},
        {HotspotId::SettingsRowsPlus, ScreenState::Playing, Nothing},
        {HotspotId::TopTenMedium, ScreenState::TopTenPanel, Button},
        {HotspotId::EnterNameOk, ScreenState::NameEntryPanel, Button},
        {HotspotId::EnterNameOk, ScreenState::Playing, Nothing},
        {std::nullopt, ScreenState::Playing, Board},
        {HotspotId::ValTime, ScreenState::Playing, Board},  // fields are not buttons: the board handler looks
        {HotspotId::Mines, ScreenState::Playing, Board},
        {HotspotId::SettingsRowsValue, ScreenState::SettingsPanel, Nothing},
        {std::nullopt, ScreenState::Idle, Nothing},
        {std::nullopt, ScreenState::LogoSplash, Nothing},
        {std::nullopt, ScreenState::TitleSplash, Nothing},
    };
    for (const Case& c : cases) {
        const LeftClickRoute route = RouteLeftClick(c.hotspot, c.state);
        const Reaches reached = route.button ? Button : route.toBoard ? Board : Nothing;
        EXPECT_EQ(reached, c.expected) << "'" << (c.hotspot ? HotspotName(*c.hotspot) : "") << "' in " << c.state;
        if (route.button) {
            EXPECT_EQ(route.button->screen, c.state);
        }
    }
}

// The screen moves are exactly those of the game's rules: every panel opens from Idle and returns
// to it, a game starts only from Idle.
TEST(Dispatch, TheScreenMovesAreTheRulesOwn)
{
    using enum ScreenState;
    std::vector<std::pair<ScreenState, ScreenState>> expected = {
        {LogoSplash, TitleSplash}, {TitleSplash, Idle},     {Idle, Playing},          {Playing, Idle},
        {Idle, SettingsPanel},     {SettingsPanel, Idle},   {Idle, TopTenPanel},      {TopTenPanel, Idle},
        {Idle, AboutPanel},        {AboutPanel, Idle},      {Playing, GameOverPanel}, {Playing, WonPanel},
        {Playing, NameEntryPanel}, {GameOverPanel, Idle},   {WonPanel, Idle},         {NameEntryPanel, Idle},
    };
    std::vector<std::pair<ScreenState, ScreenState>> moves;
    for (const ScreenMove& move : ScreenMoves()) moves.emplace_back(move.from, move.to);
    std::sort(expected.begin(), expected.end());
    std::sort(moves.begin(), moves.end());
    EXPECT_EQ(moves, expected);

    // A move the rules have not is refused and draws nothing.
    GameRun run;
    ASSERT_NO_FATAL_FAILURE(run.StartToIdle());
    TakeDirty(run.program.screen.canvas);
    EXPECT_FALSE(SwitchScreen(run.program, WonPanel));
    EXPECT_EQ(run.program.screen.state, Idle);
    EXPECT_TRUE(TakeDirty(run.program.screen.canvas).IsEmpty());
}

// Each button moves the screen as the rules say, and a panel's buttons are live only while it
// shows: once it has closed, no panel hotspot is left where a click or the hover could find it.
TEST(Dispatch, ButtonsMoveTheScreenAndClosedPanelsLeaveNoHotspot)
{
    GameRun run;
    ASSERT_NO_FATAL_FAILURE(run.StartToIdle());
    Program& program = run.program;
    const auto noPanelHotspot = [&] {
        for (size_t i = static_cast<size_t>(kFirstPanelHotspot); i < kHotspotCount; ++i) {
            if (!FindHotspot(program.screen.hotspots, static_cast<HotspotId>(i)).IsEmpty()) return false;
        }
        return true;
    };
    struct Step {
        HotspotId click;
        ScreenState after;
    };
    using enum ScreenState;
    const Step steps[] = {
        {HotspotId::Settings, SettingsPanel}, {HotspotId::SettingsMinesPlus, SettingsPanel},
        {HotspotId::SettingsCancel, Idle},    {HotspotId::Settings, SettingsPanel},
        {HotspotId::SettingsOk, Idle},        {HotspotId::TopTen, TopTenPanel},
        {HotspotId::TopTenHard, TopTenPanel}, {HotspotId::TopTenOk, Idle},
        {HotspotId::About, AboutPanel},       {HotspotId::AboutOk, Idle},
        {HotspotId::Start, Playing},          {HotspotId::Start, Idle},
    };
    for (const Step& step : steps) {
        run.ClickHotspot(step.click);
        EXPECT_EQ(program.screen.state, step.after) << "after " << HotspotName(step.click);
        if (step.after == Idle) {
            EXPECT_TRUE(noPanelHotspot()) << "after " << HotspotName(step.click);
        }
    }

    run.ClickHotspot(HotspotId::Start);
    const CellRef mine = run.FirstMine();
    run.ClickCell(mine.column, mine.row);
    ASSERT_EQ(program.screen.state, GameOverPanel);
    run.ClickHotspot(HotspotId::GameOverOk);
    EXPECT_EQ(program.screen.state, Idle);
    EXPECT_TRUE(noPanelHotspot());
}

TEST(Dispatch, CloseSetsTheQuitFlagAndOtherWindowsAreIgnored)
{
    Program program;
    Event otherWindow = CloseEvent();
    otherWindow.window = 1;
    Dispatch(program, otherWindow);
    EXPECT_FALSE(program.quit);
    Dispatch(program, CloseEvent());
    EXPECT_TRUE(program.quit);
}

}  // namespace
