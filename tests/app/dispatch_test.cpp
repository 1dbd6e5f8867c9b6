#include <gtest/gtest.h>

#include "app/dispatch.h"

namespace {

using enum LeftClickAction;

TEST(Dispatch, LeftClicksRouteByHotspotThenState)
{
    struct Case {
        std::optional<HotspotId> hotspot;  // none: no hotspot under the click
        ScreenState state;
        LeftClickAction expected;
    };
    const Case cases[] = {
        {HotspotId::Start, Idle, StartGame},
        {HotspotId::Start, Playing, StopGame},
        {HotspotId::Start, SettingsPanel, None},  // a panel is shown
        {HotspotId::Settings, Idle, OpenSettings},
        {HotspotId::Settings, Playing, None},  // matched, state fails: not passed on to the board
        {HotspotId::TopTen, Idle, OpenTopTen},
        {HotspotId::TopTen, Playing, None},
        {HotspotId::About, Idle, OpenAbout},
        {HotspotId::About, Playing, None},
        {HotspotId::SettingsRowsPlus, SettingsPanel, SettingsStep},
        {HotspotId::SettingsCenterWindowMinus, SettingsPanel, SettingsStep},
        {HotspotId::SettingsRowsPlus, Playing, None},
        {HotspotId::SettingsOk, SettingsPanel, ApplySettings},
        {HotspotId::SettingsCancel, SettingsPanel, CancelSettings},
        {HotspotId::TopTenOk, TopTenPanel, CloseTopTen},
        {HotspotId::TopTenOk, Playing, None},
        {HotspotId::TopTenMedium, TopTenPanel, ShowTopTenTable},
        {HotspotId::TopTenHard, Playing, ShowTopTenTable},  // no state test: only its rectangle guards it
        {HotspotId::AboutOk, AboutPanel, CloseAbout},
        {HotspotId::GameOverOk, GameOverPanel, CloseGameOver},
        {HotspotId::WellDoneOk, WonPanel, CloseWon},
        {HotspotId::EnterNameOk, NameEntryPanel, ConfirmName},
        {HotspotId::EnterNameOk, Playing, None},
        {std::nullopt, Playing, UncoverCell},
        {HotspotId::ValTime, Playing, UncoverCell},  // fields are not buttons: the board handler looks
        {HotspotId::Mines, Playing, UncoverCell},
        {std::nullopt, Idle, None},
        {std::nullopt, LogoSplash, None},
        {std::nullopt, TitleSplash, None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteLeftClick(c.hotspot, c.state), c.expected)
            << "'" << (c.hotspot ? HotspotName(*c.hotspot) : "") << "' in " << c.state;
    }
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
