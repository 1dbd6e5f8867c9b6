#include <gtest/gtest.h>

#include "../support/test_support.h"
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
        {HotspotId::Start, ScreenState::Idle, StartGame},
        {HotspotId::Start, ScreenState::Playing, StopGame},
        {HotspotId::Start, ScreenState::SettingsPanel, None},  // a panel is shown
        {HotspotId::Settings, ScreenState::Idle, OpenSettings},
        {HotspotId::Settings, ScreenState::Playing, None},  // matched, state fails: not passed on to the board
        {HotspotId::TopTen, ScreenState::Idle, OpenTopTen},
        {HotspotId::TopTen, ScreenState::Playing, None},
        {HotspotId::About, ScreenState::Idle, OpenAbout},
        {HotspotId::About, ScreenState::Playing, None},
        {HotspotId::SettingsRowsPlus, ScreenState::SettingsPanel, SettingsStep},
        {HotspotId::SettingsCenterWindowMinus, ScreenState::SettingsPanel, SettingsStep},
        {HotspotId::SettingsRowsPlus, ScreenState::Playing, None},
        {HotspotId::SettingsOk, ScreenState::SettingsPanel, ApplySettings},
        {HotspotId::SettingsCancel, ScreenState::SettingsPanel, CancelSettings},
        {HotspotId::TopTenOk, ScreenState::TopTenPanel, CloseTopTen},
        {HotspotId::TopTenOk, ScreenState::Playing, None},
        {HotspotId::TopTenMedium, ScreenState::TopTenPanel, ShowTopTenTable},
        {HotspotId::TopTenHard, ScreenState::Playing, ShowTopTenTable},  // no state test: only its rectangle guards it
        {HotspotId::AboutOk, ScreenState::AboutPanel, CloseAbout},
        {HotspotId::GameOverOk, ScreenState::GameOverPanel, CloseGameOver},
        {HotspotId::WellDoneOk, ScreenState::WonPanel, CloseWon},
        {HotspotId::EnterNameOk, ScreenState::NameEntryPanel, ConfirmName},
        {HotspotId::EnterNameOk, ScreenState::Playing, None},
        {std::nullopt, ScreenState::Playing, UncoverCell},
        {HotspotId::ValTime, ScreenState::Playing, UncoverCell},  // fields are not buttons: the board handler looks
        {HotspotId::Mines, ScreenState::Playing, UncoverCell},
        {std::nullopt, ScreenState::Idle, None},
        {std::nullopt, ScreenState::LogoSplash, None},
        {std::nullopt, ScreenState::TitleSplash, None},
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
