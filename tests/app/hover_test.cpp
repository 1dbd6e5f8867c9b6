// The hover feedback on a headless program: buttons on the bar and on panels, and the settings
// panel's steppers, highlighted with the hand under the mouse and settled when it rests elsewhere.
#include <gtest/gtest.h>

#include "../support/game_run.h"
#include "../support/settings_run.h"

namespace {

using enum SettingsControl;

TEST(Hover, HighlightsLiveButtonsWithTheHand)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    const auto moveTo = [&](HotspotId hotspot) {
        const Hotspot spot = FindHotspot(program.screen.hotspots, hotspot);
        Dispatch(program, CanvasEvent(CanvasEventType::MouseMove, spot.x + 2, spot.y + 2));
    };
    const std::string settings = Text(program.texts, "tMainSETTINGS");
    const std::string topten = Text(program.texts, "tMainTOPTEN");

    moveTo(HotspotId::Settings);
    EXPECT_TRUE(run.FieldShows(HotspotId::Settings, settings, run.palette().bright));
    EXPECT_EQ(program.services.window.pointer, Pointer::Hand);
    // Straight onto the next button: the first keeps its highlight, the second gets none.
    moveTo(HotspotId::TopTen);
    EXPECT_TRUE(run.FieldShows(HotspotId::Settings, settings, run.palette().bright));
    EXPECT_TRUE(run.FieldShows(HotspotId::TopTen, topten, run.palette().caption));
    // Resting on empty space settles both.
    Dispatch(program, CanvasEvent(CanvasEventType::MouseMove, 480, 300));
    EXPECT_TRUE(run.FieldShows(HotspotId::Settings, settings, run.palette().caption));
    EXPECT_EQ(program.services.window.pointer, Pointer::Arrow);
    EXPECT_TRUE(!program.screen.hoveredHotspot.has_value());

    // The edge pixel of a button is not on it.
    const Hotspot spot = FindHotspot(program.screen.hotspots, HotspotId::About);
    Dispatch(program, CanvasEvent(CanvasEventType::MouseMove, spot.x, spot.y + 2));
    EXPECT_EQ(program.services.window.pointer, Pointer::Arrow);

    // During a game the disabled buttons stay plain; the stop caption lights up and settles back.
    run.ClickHotspot(HotspotId::Start);
    moveTo(HotspotId::Settings);
    EXPECT_EQ(program.services.window.pointer, Pointer::Arrow);
    EXPECT_TRUE(run.FieldShows(HotspotId::Settings, settings, run.palette().disabled));
    moveTo(HotspotId::Start);
    EXPECT_TRUE(run.FieldShows(HotspotId::Start, Text(program.texts, "tMainSTOP"), run.palette().bright));
    Dispatch(program, CanvasEvent(CanvasEventType::MouseMove, 480, 20));
    EXPECT_TRUE(run.FieldShows(HotspotId::Start, Text(program.texts, "tMainSTOP"), run.palette().caption));
}

// At the smallest box size the descenders of "Settings" and "Top Ten" reach a row below the line
// box. Highlighting a caption and settling it, a game started and stopped, and a panel opened over
// a highlighted caption and closed leave the bar byte for byte as it first was.
TEST(Hover, AtTheSmallestBoxSizeTheBarComesBackWhole)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start("Boxsize = 0\r\n"));
    Program& program = run.program;
    const int32_t barHeight = program.look.profile.barHeight;
    const auto bar = [&] { return CutOut(program.screen.canvas, 0, 0, program.screen.canvas.width, barHeight).pixels; };
    const PixelBytes firstBar = bar();
    const Hotspot settings = FindHotspot(program.screen.hotspots, HotspotId::Settings);
    const std::string& caption = run.T("tMainSETTINGS");
    EXPECT_GT(TextCover(program.look.fonts.textFont, 0, 0, caption).height, settings.height)
        << "the face's descenders fit the line box at this size: this test shows nothing";

    run.MoveOnto(HotspotId::Settings);
    EXPECT_NE(bar(), firstBar);
    run.MoveTo(480, 300);
    EXPECT_EQ(bar(), firstBar);

    run.ClickHotspot(HotspotId::Start);
    EXPECT_TRUE(run.ShowsAt(HotspotId::Settings, caption, program.look.palette.disabled, program.look.palette.bar));
    EXPECT_TRUE(run.ShowsAt(HotspotId::TopTen, run.T("tMainTOPTEN"), program.look.palette.disabled, program.look.palette.bar));
    run.ClickHotspot(HotspotId::Start);
    EXPECT_EQ(bar(), firstBar);

    for (const auto& [open, close] : {std::pair{HotspotId::Settings, HotspotId::SettingsCancel},
                                     std::pair{HotspotId::TopTen, HotspotId::TopTenOk}}) {
        run.MoveOnto(open);
        run.ClickHotspot(open);
        run.MoveOnto(close);
        run.ClickHotspot(close);
        run.MoveTo(480, 300);
        EXPECT_EQ(bar(), firstBar) << HotspotName(open);
    }
}

TEST(SettingsPanelHover, HighlightsActingSteppersOnlyAndRestoresTheirLook)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    Program& program = run.program;
    ASSERT_NO_FATAL_FAILURE(run.Open());
    run.MoveTo(0, 300);  // off the bar's settings button, which keeps the hand until then

    run.MoveOnto(HotspotId::SettingsSoundMinus);  // disabled
    EXPECT_EQ(program.services.window.pointer, Pointer::Arrow);
    EXPECT_TRUE(ShowsStepper(program, Minus(Sound), GlyphState::Disabled));

    run.MoveOnto(HotspotId::SettingsSoundPlus);
    EXPECT_EQ(program.services.window.pointer, Pointer::Hand);
    EXPECT_EQ(program.screen.hoveredHotspot, HotspotId::SettingsSoundPlus);
    EXPECT_TRUE(ShowsStepper(program, Plus(Sound), GlyphState::Highlighted));

    // Straight onto the neighbouring stepper: neither changes until the mouse rests between them.
    run.MoveOnto(HotspotId::SettingsCenterWindowMinus);
    EXPECT_TRUE(ShowsStepper(program, Plus(Sound), GlyphState::Highlighted));
    EXPECT_TRUE(ShowsStepper(program, Minus(CenterWindow), GlyphState::Normal));

    run.MoveTo(0, 300);
    EXPECT_EQ(program.services.window.pointer, Pointer::Arrow);
    EXPECT_FALSE(program.screen.hoveredHotspot.has_value());
    EXPECT_TRUE(ShowsStepper(program, Plus(Sound), GlyphState::Normal));

    // A toggle clicked under the mouse turns disabled and gives the arrow back.
    run.MoveOnto(HotspotId::SettingsSoundPlus);
    run.Step(Plus(Sound));
    EXPECT_EQ(program.services.window.pointer, Pointer::Arrow);
    EXPECT_TRUE(ShowsStepper(program, Plus(Sound), GlyphState::Disabled));
    run.MoveOnto(HotspotId::SettingsSoundPlus);
    EXPECT_TRUE(ShowsStepper(program, Plus(Sound), GlyphState::Disabled)) << "a disabled button is never highlighted";

    // OK and Cancel light up as panel text buttons.
    run.MoveOnto(HotspotId::SettingsCancel);
    EXPECT_TRUE(run.ShowsAt(HotspotId::SettingsCancel, run.T("tRequesterCANCEL"), program.look.palette.bright, program.look.palette.backdrop));
}


}  // namespace
