// The settings panel on a headless program: its layout at several box sizes (to the pixel; text
// positions from measured widths), the looks of the steppers at opening and after steps, Cancel, and what OK does to the settings, the screen, the window, the log and the
// preferences saved at shutdown.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "../support/settings_run.h"
#include "app/run_log.h"
#include "app/settings_handlers.h"
#include "storage/preferences.h"
#include "ui/panels.h"
#include "ui/settings_panel.h"

namespace {

using enum SettingsControl;

// Checks a row's value through the value hotspot that RowOf gives for the control, so the text
// must start at that hotspot's corner, in the given colour, over the panel's backdrop.
bool ShowsValue(const SettingsRun& run, SettingsControl control, std::string_view text, Rgb colour)
{
    return run.ShowsAt(RowOf(control).valueHotspot, text, colour, run.program.look.palette.backdrop);
}

// True when no hotspot whose name starts with "settings_" is still registered. It walks every
// HotspotId from 0 up to kHotspotCount and treats a default Hotspot as absent.
bool NoPanelHotspotLeft(const Program& program)
{
    for (size_t i = 0; i < kHotspotCount; ++i) {
        const auto id = static_cast<HotspotId>(i);
        if (HotspotName(id).starts_with("settings_") && FindHotspot(program.screen.hotspots, id) != Hotspot{}) return false;
    }
    return true;
}

// Idle again, showing what the panel covered, with none of its hotspots left to hit.
void ExpectThePictureBackInIdle(const Program& program, const Image& before)
{
    EXPECT_EQ(program.screen.state, ScreenState::Idle);
    // The whole canvas must match the picture taken before opening, so a single pixel of frame,
    // text or glyph left behind fails.
    EXPECT_EQ(program.screen.canvas.pixels, before.pixels);
    EXPECT_TRUE(NoPanelHotspotLeft(program));
}

// Reads where SDL now has the program's window, as (x, y), for comparison with the corner the
// centring rule expects.
std::pair<int, int> WindowPosition(const Program& program)
{
    int x = 0, y = 0;
    SDL_GetWindowPosition(program.services.window.handle.get(), &x, &y);
    return {x, y};
}

// ---------------------------------------------------------------------------------------------

TEST(SettingsPanelLayout, StandsWhereTheBoxSizeInForcePutsIt)
{
    struct Case {
        int32_t boxSize;
        Rect panel;  // on the 29 x 15 board's canvas
        int32_t line3, line17, minusX, plusX, valueX;
    };
    // Each panel is centred on its canvas. At box size 1 the 960 x 540 canvas gives ((960 - 640) /
    // 2, (540 - 360) / 2) = (160, 90). At box size 0 the 728 x 410 canvas gives (124, 70).
    const Case cases[] = {
        {0, {124, 70, 480, 270}, 42, 238, 200, 224, 248},
        {1, {160, 90, 640, 360}, 54, 306, 250, 280, 310},
        {6, {340, 190, 1440, 810}, 114, 646, 500, 560, 620},
    };
    for (const Case& c : cases) {
        // A fresh run per case, whose preferences hold only the box size, so every other setting
        // is at its default and the board stays 29 x 15.
        SettingsRun run;
        ASSERT_NO_FATAL_FAILURE(run.Start("Boxsize = " + std::to_string(c.boxSize) + "\r\n"));
        ASSERT_NO_FATAL_FAILURE(run.Open());
        const Program& program = run.program;
        const BoxSizeProfile& profile = program.look.profile;
        // A stepper's hotspot is a square four spacings on a side, the same width as the minus
        // glyph the box size builds.
        const int32_t side = 4 * profile.spacing;
        const int32_t line = profile.lineHeight;
        SCOPED_TRACE("box size " + std::to_string(c.boxSize));

        EXPECT_EQ(program.screen.panel.x, c.panel.x);
        EXPECT_EQ(program.screen.panel.y, c.panel.y);
        // The top-left and bottom-right pixels belong to the frame, so the rectangle is drawn to
        // its last row and column.
        EXPECT_EQ(GetPixel(program.screen.canvas, c.panel.x, c.panel.y), program.look.palette.frame);
        EXPECT_EQ(GetPixel(program.screen.canvas, c.panel.x + c.panel.width - 1, c.panel.y + c.panel.height - 1), program.look.palette.frame);
        // Near the right edge, the pixel two line heights down is the body's backdrop while the
        // one above it is frame: the frame's title band fills exactly the first two lines.
        EXPECT_EQ(GetPixel(program.screen.canvas, c.panel.x + c.panel.width - 3, c.panel.y + 2 * line), program.look.palette.backdrop);
        EXPECT_EQ(GetPixel(program.screen.canvas, c.panel.x + c.panel.width - 3, c.panel.y + 2 * line - 1), program.look.palette.frame);
        // Just outside the bottom-left corner the canvas still shows the snapshot, so nothing is
        // drawn past the rectangle.
        EXPECT_EQ(GetPixel(program.screen.canvas, c.panel.x - 1, c.panel.y + c.panel.height), GetPixel(program.screen.snapshot, c.panel.x - 1, c.panel.y + c.panel.height));

        EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::SettingsLanguageMinus),
                  (Hotspot{c.panel.x + c.minusX, c.panel.y + c.line3, side, side}));
        EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::SettingsCenterWindowPlus),
                  (Hotspot{c.panel.x + c.plusX, c.panel.y + c.line17, side, side}));
        // Every row checks the same rules: its minus on the row's line, its value in the shared
        // value column, and its label two spacings in. Rows with their own label hotspot are drawn
        // three spacings in and in the disabled colour, because the default difficulty is a
        // preset.
        for (const SettingsRow& row : kSettingsRows) {
            const int32_t y = c.panel.y + row.line * line;
            EXPECT_EQ(FindHotspot(program.screen.hotspots, row.minusHotspot).y, y) << row.minusHotspot;
            EXPECT_EQ(FindHotspot(program.screen.hotspots, row.valueHotspot).x, c.panel.x + c.valueX) << row.valueHotspot;
            const int32_t labelX = c.panel.x + (row.labelHotspot ? 3 : 2) * profile.spacing;
            const Rgb colour = row.labelHotspot ? program.look.palette.disabled : program.look.palette.bright;
            EXPECT_TRUE(ShowsText(program.screen.canvas, program.look.fonts.textFont, labelX, y, run.T(row.labelKey), colour,
                                  program.look.palette.backdrop))
                << row.labelKey;
        }
        // The title sits half a line down, drawn on the frame colour, inside the title band.
        EXPECT_TRUE(ShowsText(program.screen.canvas, program.look.fonts.textFont, c.panel.x + 2 * profile.spacing,
                              c.panel.y + line / 2, run.T("tMainSETTINGS"), program.look.palette.bright, program.look.palette.frame));

        // Cancel and OK are sized to their measured texts. Cancel stands 16 px from the right edge
        // and 8 px above the bottom, and OK stands three spacings to its left with the same bottom
        // margin.
        const TextSize cancel = MeasureText(program.look.fonts.textFont, run.T("tRequesterCANCEL"));
        const TextSize ok = MeasureText(program.look.fonts.textFont, run.T("tRequesterOK"));
        const Hotspot cancelSpot{c.panel.x + c.panel.width - cancel.width - 16,
                                 c.panel.y + c.panel.height - cancel.height - 8, cancel.width, cancel.height};
        const Hotspot okSpot{cancelSpot.x - 3 * profile.spacing - ok.width, c.panel.y + c.panel.height - ok.height - 8,
                             ok.width, ok.height};
        EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::SettingsCancel), cancelSpot);
        EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::SettingsOk), okSpot);
        // OK's text is drawn in the caption colour, not in the bright colour of the row labels.
        EXPECT_TRUE(run.ShowsAt(HotspotId::SettingsOk, run.T("tRequesterOK"), program.look.palette.caption, program.look.palette.backdrop));
    }
}

TEST(SettingsPanelOpening, ShowsTheSettingsInForceWithEveryButtonInItsState)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    Program& program = run.program;
    // The canvas before opening, whose board area the snapshot must keep.
    const Image before = program.screen.canvas;
    ASSERT_NO_FATAL_FAILURE(run.Open());
    const Palette& palette = program.look.palette;

    // The list is in display-name order: English (UK) is second, so both language buttons act.
    EXPECT_EQ(program.screen.working.languageIndex, 1);
    // The default settings give these states. Easy is the first difficulty, so only its minus is
    // disabled. Under a preset, both steppers of columns, rows and mines are disabled. Sound is
    // off and centring is on, so each toggle disables the button that would set the value it
    // already holds. Box size 1 lies inside its range, so both of its buttons act.
    ExpectSteppers(program, {{Minus(Language), GlyphState::Normal},     {Plus(Language), GlyphState::Normal},
                             {Minus(BoxSize), GlyphState::Normal},      {Plus(BoxSize), GlyphState::Normal},
                             {Minus(Difficulty), GlyphState::Disabled}, {Plus(Difficulty), GlyphState::Normal},
                             {Minus(Columns), GlyphState::Disabled},    {Plus(Columns), GlyphState::Disabled},
                             {Minus(Rows), GlyphState::Disabled},       {Plus(Rows), GlyphState::Disabled},
                             {Minus(Mines), GlyphState::Disabled},      {Plus(Mines), GlyphState::Disabled},
                             {Minus(Sound), GlyphState::Disabled},      {Plus(Sound), GlyphState::Normal},
                             {Minus(CenterWindow), GlyphState::Normal}, {Plus(CenterWindow), GlyphState::Disabled}});
    // At opening every value is drawn as it is, without the space padding a step adds; the custom
    // rows keep their values but show them in the disabled colour.
    EXPECT_TRUE(ShowsValue(run, Language, "English (UK)", palette.bright));
    EXPECT_TRUE(ShowsValue(run, BoxSize, "32 x 32", palette.bright));
    EXPECT_TRUE(ShowsValue(run, Difficulty, run.T("tSettingsEASY"), palette.bright));
    EXPECT_TRUE(ShowsValue(run, Columns, "29", palette.disabled));
    EXPECT_TRUE(ShowsValue(run, Rows, "15", palette.disabled));
    EXPECT_TRUE(ShowsValue(run, Mines, "100", palette.disabled));
    EXPECT_TRUE(ShowsValue(run, Sound, run.T("tSettingsSOUNDOFF"), palette.bright));
    EXPECT_TRUE(ShowsValue(run, CenterWindow, run.T("tSettingsCENTERWINDOWON"), palette.bright));
    // The mines value hotspot is exactly as wide as the text "100", so a value hotspot is sized to
    // the text drawn at opening.
    EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::SettingsMinesValue).width,
              MeasureText(program.look.fonts.textFont, "100").width);

    // The snapshot is the main screen with the four bar buttons disabled.
    const Hotspot settings = FindHotspot(program.screen.hotspots, HotspotId::Settings);
    // In the snapshot, the bar's settings button is drawn in the disabled colour on the bar's
    // colour.
    EXPECT_TRUE(ShowsText(program.screen.snapshot, program.look.fonts.textFont, settings.x, settings.y,
                          run.T("tMainSETTINGS"), palette.disabled, palette.bar));
    // Below the top 40 rows, in a 960 x 500 strip that reaches the canvas's bottom, the snapshot
    // equals the screen before opening.
    EXPECT_EQ(CutOut(program.screen.snapshot, 0, 40, 960, 500).pixels, CutOut(before, 0, 40, 960, 500).pixels);
}

TEST(SettingsPanelSteps, RedrawTheValueAndKeepEveryButtonTrue)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    Program& program = run.program;
    const Palette& palette = program.look.palette;
    ASSERT_NO_FATAL_FAILURE(run.Open());
    // The plus's hotspot before any step, kept to check that a step does not move it.
    const Hotspot plusBefore = FindHotspot(program.screen.hotspots, HotspotId::SettingsBoxSizePlus);

    // Hovering the plus highlights it; stepping it keeps the highlight while it still acts.
    run.MoveTo(0, 300);
    run.MoveOnto(HotspotId::SettingsBoxSizePlus);
    EXPECT_EQ(program.services.window.pointer, Pointer::Hand);
    run.Step(Plus(BoxSize));
    // Box size n shows a square of 24 + 8n px, so one step from 1 gives 40. After a step, the
    // numeric value is padded with spaces to ten characters.
    EXPECT_TRUE(ShowsValue(run, BoxSize, "40 x 40   ", palette.bright));
    EXPECT_TRUE(ShowsStepper(program, Plus(BoxSize), GlyphState::Highlighted));
    // The step changes only the working copy; the kept settings hold box size 1 until OK.
    EXPECT_EQ(program.kept.settings.boxSize, 1) << "only the working copy changes";
    // While browsing, the panel keeps the layout of the box size in force, so the hotspot does not
    // move.
    EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::SettingsBoxSizePlus), plusBefore) << "the measures of box size 1 stay";

    // At the end of the range the button turns disabled and the pointer an arrow.
    run.Step(Plus(BoxSize), 5);
    EXPECT_TRUE(ShowsValue(run, BoxSize, "72 x 72   ", palette.bright));
    EXPECT_TRUE(ShowsStepper(program, Plus(BoxSize), GlyphState::Disabled));
    // Once the hovered button is disabled, the pointer turns back into an arrow and no hotspot
    // counts as hovered.
    EXPECT_EQ(program.services.window.pointer, Pointer::Arrow);
    EXPECT_FALSE(program.screen.hoveredHotspot.has_value());
    const Image atEnd = program.screen.canvas;
    // One more step at the end of the range must leave the canvas the same, pixel for pixel.
    run.Step(Plus(BoxSize));
    EXPECT_EQ(program.screen.canvas.pixels, atEnd.pixels) << "a disabled button changes and redraws nothing";

    // The minus comes alive on the first step away from its end.
    run.Step(Minus(BoxSize), 6);
    EXPECT_TRUE(ShowsStepper(program, Minus(BoxSize), GlyphState::Disabled));
    run.Step(Plus(BoxSize));
    EXPECT_TRUE(ShowsStepper(program, Minus(BoxSize), GlyphState::Normal));

    // A toggle swaps its two buttons on every click.
    run.Step(Plus(Sound));
    // After a step, the sound value is fitted to 20 characters.
    EXPECT_TRUE(ShowsValue(run, Sound, FitToCharacters(run.T("tSettingsSOUNDON"), 20), palette.bright));
    // Sound is a two-value toggle: turning it on disables the plus and enables the minus, and the
    // next step reverses both.
    ExpectSteppers(program, {{Minus(Sound), GlyphState::Normal}, {Plus(Sound), GlyphState::Disabled}});
    run.Step(Minus(Sound));
    ExpectSteppers(program, {{Minus(Sound), GlyphState::Disabled}, {Plus(Sound), GlyphState::Normal}});

    // The custom rows do nothing while the difficulty is a preset.
    const Image preset = program.screen.canvas;
    // While the difficulty is a preset, a step on the columns' plus leaves the canvas unchanged
    // and the working column count at 29.
    run.Step(Plus(Columns));
    EXPECT_EQ(program.screen.canvas.pixels, preset.pixels);
    EXPECT_EQ(program.screen.working.settings.columns, 29);
}

TEST(SettingsPanelSteps, TheCustomRowsComeAliveOnlyForTheCustomDifficulty)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    Program& program = run.program;
    const Palette& palette = program.look.palette;
    ASSERT_NO_FATAL_FAILURE(run.Open());

    // Difficulties run Easy, Medium, Hard, Custom, so two steps reach Hard, which is still a
    // preset.
    run.Step(Plus(Difficulty), 2);
    EXPECT_TRUE(ShowsValue(run, Columns, "29", palette.disabled)) << "presets leave the rows as they are";
    // The third step reaches Custom. This brightens the custom rows and disables the difficulty's
    // plus, because Custom is last.
    run.Step(Plus(Difficulty));
    EXPECT_TRUE(ShowsValue(run, Difficulty, FitToCharacters(run.T("tSettingsCUSTOM"), 25), palette.bright));
    EXPECT_TRUE(ShowsValue(run, Columns, "29        ", palette.bright));
    EXPECT_TRUE(ShowsValue(run, Mines, "100       ", palette.bright));
    EXPECT_TRUE(run.ShowsAt(HotspotId::SettingsRows, run.T("tSettingsROWS"), palette.bright, palette.backdrop));
    // 29 columns and 15 rows are the bottom of their ranges, so only their pluses act, while 100
    // mines lies inside the mines range.
    ExpectSteppers(program, {{Minus(Columns), GlyphState::Disabled}, {Plus(Columns), GlyphState::Normal},
                             {Minus(Rows), GlyphState::Disabled},    {Plus(Rows), GlyphState::Normal},
                             {Minus(Mines), GlyphState::Normal},     {Plus(Mines), GlyphState::Normal},
                             {Plus(Difficulty), GlyphState::Disabled}});

    // Each mines step is 5, so 40 steps go from 100 to 300, where the plus is disabled.
    run.Step(Plus(Mines), 40);
    EXPECT_EQ(program.screen.working.settings.mines, 300);
    EXPECT_TRUE(ShowsStepper(program, Plus(Mines), GlyphState::Disabled));

    // Back to Hard: the custom rows keep their edited values, 300 mines included, but turn to the
    // disabled colour and lose their buttons. The difficulty's plus acts again.
    run.Step(Minus(Difficulty));
    EXPECT_TRUE(ShowsValue(run, Mines, "300       ", palette.disabled));
    EXPECT_TRUE(run.ShowsAt(HotspotId::SettingsRows, run.T("tSettingsROWS"), palette.disabled, palette.backdrop));
    ExpectSteppers(program, {{Minus(Columns), GlyphState::Disabled}, {Plus(Columns), GlyphState::Disabled},
                             {Minus(Mines), GlyphState::Disabled},   {Plus(Mines), GlyphState::Disabled},
                             {Plus(Difficulty), GlyphState::Normal}});
}

// A player's own language file: the English one under the id zz_ZZ with this display name.
void InstallNamedLanguage(SettingsRun& run, const std::string& name)
{
    // Reads the English language file from the program folder in binary mode, so its line endings
    // stay as they are.
    std::ifstream english(ProgramFolder() + "Dravelock.lang/en_GB.language", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(english)), {});
    // Only the first "English (UK)" is replaced, and the 12 is that text's length. If the name is
    // missing, the assertion returns from the helper before anything is written.
    const size_t at = text.find("English (UK)");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 12, name);
    // The copy goes to the run's game folder under zz_ZZ. Because the list is in display-name
    // order, a name starting with "Zz" comes last.
    std::filesystem::create_directories(run.gameDir.path / "Dravelock.lang");
    ASSERT_TRUE(ReplaceFile(run.gameDir.Folder() + "Dravelock.lang/zz_ZZ.language", text));
}

TEST(SettingsPanelSteps, ALongLanguageNameShowsInFullAtOpeningAndCutAfterAStep)
{
    SettingsRun run;
    // A 28-character name, three characters longer than the 25 that a step leaves.
    const std::string longName = "Zz language of 28 characters";
    ASSERT_NO_FATAL_FAILURE(InstallNamedLanguage(run, longName));
    ASSERT_NO_FATAL_FAILURE(run.Start("Language = zz_ZZ\r\n"));
    ASSERT_NO_FATAL_FAILURE(run.Open());
    Program& program = run.program;
    // At opening all 28 characters are drawn, and as the last of the list its plus is disabled.
    EXPECT_TRUE(ShowsValue(run, Language, longName, program.look.palette.bright));
    EXPECT_TRUE(ShowsStepper(program, Plus(Language), GlyphState::Disabled)) << "the last of the list";
    // Stepping away and back redraws the same name cut to its first 25 characters.
    run.Step(Minus(Language));
    run.Step(Plus(Language));
    EXPECT_TRUE(ShowsValue(run, Language, longName.substr(0, 25), program.look.palette.bright));
}

// A name that runs over the panel's border at opening, then steps to shorter names and back: each
// step leaves the row as the panel's ground with the new value on it, not a pixel of the one before.
TEST(SettingsPanelSteps, AStepWipesAllThePreviousValueDrew)
{
    SettingsRun run;
    const std::string longName = "Zzzz language with a display name here";
    // At 38 characters, the opening draws the name past the panel, which at box size 1 ends at x
    // 160 + 640 = 800.
    ASSERT_EQ(longName.size(), 38u);
    ASSERT_NO_FATAL_FAILURE(InstallNamedLanguage(run, longName));
    ASSERT_NO_FATAL_FAILURE(run.Start("Language = zz_ZZ\r\n"));
    ASSERT_NO_FATAL_FAILURE(run.Open());
    Program& program = run.program;
    const Hotspot value = FindHotspot(program.screen.hotspots, HotspotId::SettingsLanguageValue);
    const TextSize opened = MeasureText(program.look.fonts.textFont, longName);
    ASSERT_GT(value.x + opened.width, 800) << "the name should run past the panel's right edge";

    // From the value's corner to the canvas's right edge, as high as the text: the screen the panel
    // covers, the panel's frame and body, and the value drawn on them.
    const auto expectOnlyTheValue = [&](const std::string& shown) {
        Image expected = program.screen.snapshot;
        DrawPanelFrame(expected, program.screen.panel, program.look.profile.lineHeight, program.look.palette);
        DrawText(expected, program.look.fonts.textFont, value.x, value.y, shown, program.look.palette.bright);
        const int32_t width = program.screen.canvas.width - value.x;
        EXPECT_EQ(CutOut(program.screen.canvas, value.x, value.y, width, opened.height).pixels,
                  CutOut(expected, value.x, value.y, width, opened.height).pixels)
            << "after a step to " << shown;
    };
    // The second-to-last display name, which one minus step from the last entry reaches.
    const std::string before = program.languages.list[program.languages.list.size() - 2].displayName;
    run.Step(Minus(Language));
    expectOnlyTheValue(FitToCharacters(before, 25));
    run.Step(Plus(Language));
    expectOnlyTheValue(longName.substr(0, 25));
    run.Step(Minus(Language));
    expectOnlyTheValue(FitToCharacters(before, 25));
}

TEST(SettingsPanelCancel, PutsBackTheVeryPictureAndForgetsTheEdits)
{
    SettingsRun run;
    Image before;
    std::string logBefore;
    // Opens over a marked screen, filling in the picture and the log text from before opening.
    ASSERT_NO_FATAL_FAILURE(run.OpenOverAMarkedScreen(before, logBefore));
    Program& program = run.program;
    // Edits several kinds of row: language, difficulty up to Custom, and four more columns.
    run.Step(Minus(Language));
    run.Step(Plus(Difficulty), 3);
    run.Step(Plus(Columns), 4);
    run.ClickHotspot(HotspotId::SettingsCancel);

    ExpectThePictureBackInIdle(program, before);
    // The kept settings are the defaults, unchanged. In this struct, centring comes before sound
    // (1 and 0 here), the reverse of the log's order.
    EXPECT_EQ(program.kept.settings, (GameSettings{"en_GB", 1, ::Difficulty::Easy, 29, 15, 100, 1, 0}));
    EXPECT_EQ(run.LogText(), logBefore) << "Cancel logs nothing";

    // Reopening starts the working copy from the kept settings again, not from the cancelled
    // edits.
    ASSERT_NO_FATAL_FAILURE(run.Open());
    EXPECT_TRUE(ShowsValue(run, Language, "English (UK)", program.look.palette.bright)) << "the language in force again";
    EXPECT_EQ(program.screen.working.settings, program.kept.settings);
}

// ---------------------------------------------------------------------------------------------

TEST(SettingsPanelOk, WithoutAChangeRestoresTheScreenAndLogsTheBlock)
{
    SettingsRun run;
    Image before;
    std::string logBefore;
    ASSERT_NO_FATAL_FAILURE(run.OpenOverAMarkedScreen(before, logBefore));
    Program& program = run.program;
    // OK with no step taken.
    run.ClickHotspot(HotspotId::SettingsOk);

    ExpectThePictureBackInIdle(program, before);
    // An OK with a preset always sets the preset's board, so "Mines" shows the easy count.
    EXPECT_EQ(run.LogText().substr(logBefore.size()),
              "\r\nCHANGE SETTINGS\r\nWindowwidth:\t960\r\nWindowheight:\t540\r\nLanguage:\ten_GB\r\nBoxsize:\t1\r\n"
              "Difficulty:\t0\r\nColumns:\t29\r\nRows:\t15\r\nMines:\t60\r\nSound:\t0\r\nCenterWindow:\t1\r\n");
}

TEST(SettingsPanelOk, PresetsAndCustomBoardsTakeEffectAsTheyShould)
{
    // Each case has a name for the trace, the preference text to start with, steps given as
    // stepper and count, the kept settings OK must leave, and whether OK must rebuild the layout.
    struct Case {
        const char* what;
        std::string preferences;
        std::vector<std::pair<Stepper, int32_t>> steps;
        GameSettings after;
        bool newLayout;
    };
    // Preset boards are all 29 x 15 and differ in mines: 60 for Easy, 80 for Medium, 110 for Hard.
    // Custom keeps its own board, so 150 mines less two steps of 5 gives 140. A new board size
    // brings a new layout, and so does Custom 29 x 15 turning into Hard, but Easy turning into an
    // untouched Custom does not.
    const Case cases[] = {
        {"easy to medium", "", {{Plus(Difficulty), 1}}, {"en_GB", 1, ::Difficulty::Medium, 29, 15, 80, 1, 0}, false},
        {"easy to custom untouched", "", {{Plus(Difficulty), 3}}, {"en_GB", 1, ::Difficulty::Custom, 29, 15, 100, 1, 0}, false},
        {"custom mines only", "Difficulty = 3\r\nMines = 150\r\n", {{Minus(Mines), 2}},
         {"en_GB", 1, ::Difficulty::Custom, 29, 15, 140, 1, 0}, false},
        {"custom 29 x 15 to hard", "Difficulty = 3\r\n", {{Minus(Difficulty), 1}},
         {"en_GB", 1, ::Difficulty::Hard, 29, 15, 110, 1, 0}, true},
        {"custom board grows", "", {{Plus(Difficulty), 3}, {Plus(Columns), 11}, {Plus(Rows), 5}},
         {"en_GB", 1, ::Difficulty::Custom, 40, 20, 100, 1, 0}, true},
        {"a preset forgets the custom board", "Difficulty = 3\r\nColumns = 40\r\nRows = 20\r\n", {{Minus(Difficulty), 3}},
         {"en_GB", 1, ::Difficulty::Easy, 29, 15, 60, 1, 0}, true},
        {"sound and centring", "", {{Plus(Sound), 1}, {Minus(CenterWindow), 1}}, {"en_GB", 1, ::Difficulty::Easy, 29, 15, 60, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRun run;
        ASSERT_NO_FATAL_FAILURE(run.Start(c.preferences));
        Program& program = run.program;
        // Marks the screen, so a canvas that OK leaves untouched can be told apart from a fresh
        // board.
        run.MarkTheScreen();
        const Image before = program.screen.canvas;
        ASSERT_NO_FATAL_FAILURE(run.Open());
        for (const auto& [stepper, times] : c.steps) run.Step(stepper, times);
        run.ClickHotspot(HotspotId::SettingsOk);

        EXPECT_EQ(program.kept.settings, c.after);
        EXPECT_EQ(program.screen.state, ScreenState::Idle);
        // The canvas, window and hit map all take the size that the kept board needs at the kept
        // box size.
        const CanvasSize size = CanvasSizeFor(c.after.columns, c.after.rows, program.look.profile);
        EXPECT_EQ(program.screen.canvas.width, size.width);
        EXPECT_EQ(program.screen.canvas.height, size.height);
        EXPECT_EQ(program.services.window.innerWidth, size.width);
        // A new layout lets the old snapshot go; the next panel makes one of the new size.
        EXPECT_EQ(program.screen.snapshot.width, c.newLayout ? 0 : size.width);
        EXPECT_EQ(program.screen.hitMap.width, size.width);
        EXPECT_EQ(CanvasSizeInForce(program), size);
        // A new layout is a fresh board: the marks of the last game are gone.
        EXPECT_EQ(ShowsImage(program.screen.canvas, PositionOf(program.screen.cellPositions, 1, 1).x,
                             PositionOf(program.screen.cellPositions, 1, 1).y, program.look.tiles.covered),
                  c.newLayout);
        if (!c.newLayout) {
            // Without a new layout, the marked picture survives OK pixel for pixel.
            EXPECT_EQ(program.screen.canvas.pixels, before.pixels);
        }
        const std::string log = run.LogText();
        // The logged window size is the canvas size in force, and the logged mines are the kept
        // ones.
        EXPECT_NE(log.find("Windowwidth:\t" + std::to_string(size.width) + "\r\nWindowheight:\t" +
                           std::to_string(size.height) + "\r\n"),
                  std::string::npos);
        EXPECT_NE(log.find("Mines:\t" + std::to_string(c.after.mines) + "\r\nSound:"), std::string::npos);

        // The next game is played on the board in force.
        run.ClickHotspot(HotspotId::Start);
        EXPECT_EQ(program.game.board.columns, c.after.columns);
        EXPECT_EQ(program.game.board.rows, c.after.rows);
        // Mines left come from MineCountFor applied to the kept settings, not from the panel.
        EXPECT_EQ(program.game.board.minesLeft, MineCountFor(c.after));
    }
}

TEST(SettingsPanelOk, ANewBoxSizeRebuildsFontsTilesGlyphsAndTheWindow)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    Program& program = run.program;
    ASSERT_NO_FATAL_FAILURE(run.Open());
    run.Step(Minus(BoxSize));
    run.ClickHotspot(HotspotId::SettingsOk);

    // Box size 0 gives a 728 x 410 canvas for the 29 x 15 board, with 24-px tiles.
    EXPECT_EQ(program.kept.settings.boxSize, 0);
    EXPECT_EQ(program.screen.canvas.width, 728);
    EXPECT_EQ(program.screen.canvas.height, 410);
    EXPECT_EQ(program.services.window.innerWidth, 728);
    EXPECT_EQ(program.services.window.innerHeight, 410);
    EXPECT_EQ(program.look.tiles.covered.width, 24);
    EXPECT_EQ(program.look.tiles.number[3].width, 24);
    EXPECT_EQ(program.look.tiles.markedFlag.width, 24);
    // The glyphs and the font are rebuilt from the new profile's spacing and font size.
    EXPECT_EQ(MinusGlyph(program.look.glyphs, GlyphState::Normal).width, 4 * program.look.profile.spacing);
    EXPECT_EQ(program.look.fonts.textFont.points, program.look.profile.fontSize);
    // The first covered tile sits at (2, 33).
    EXPECT_TRUE(ShowsImage(program.screen.canvas, 2, 33, program.look.tiles.covered));
    // Cells are counted from 1 and step 25 px. The last cell, (29, 15), starts at (2 + 28 x 25, 33
    // + 14 x 25) = (702, 383), and the hit map maps a pixel 5 px inside it back to that cell.
    EXPECT_EQ(CellAt(program.screen.hitMap, 2 + 25 * 28 + 5, 33 + 25 * 14 + 5), (CellRef{29, 15}));
    EXPECT_TRUE(run.ShowsAt(HotspotId::Start, run.T("tMainSTART"), program.look.palette.caption, program.look.palette.bar));

    // The panel opens at the new size and can be closed again.
    ASSERT_NO_FATAL_FAILURE(run.Open());
    // The reopened panel stands where the box size 0 layout case puts it, at x 124.
    EXPECT_EQ(program.screen.panel.x, 124);
    run.ClickHotspot(HotspotId::SettingsCancel);
    EXPECT_EQ(program.screen.state, ScreenState::Idle);
}

TEST(SettingsPanelOk, TheWindowIsCentredOrLeftWhereItIs)
{
    for (const bool centre : {true, false}) {
        SCOPED_TRACE(centre ? "centring on" : "centring off");
        SettingsRun run;
        ASSERT_NO_FATAL_FAILURE(run.Start());
        Program& program = run.program;
        // The expected centre is taken from the primary display, so the run must see exactly one
        // display.
        ASSERT_EQ(DisplayCount(), 1);
        // Moves the window to a known corner before opening, so that leaving it in place can be
        // observed.
        SDL_SetWindowPosition(program.services.window.handle.get(), 17, 23);
        ASSERT_NO_FATAL_FAILURE(run.Open());
        if (!centre) run.Step(Minus(CenterWindow));
        // Box size 0 changes the window to 728 x 410, so OK has to place the window.
        run.Step(Minus(BoxSize));
        run.ClickHotspot(HotspotId::SettingsOk);

        const ScreenSize display = PrimaryDisplaySize();
        // With centring, the corner is half the free space on the primary display; without it, the
        // window keeps (17, 23).
        const std::pair<int, int> expected =
            centre ? std::pair<int, int>{(display.width - 728) / 2, (display.height - 410) / 2} : std::pair<int, int>{17, 23};
        EXPECT_EQ(WindowPosition(program), expected);
    }
}

TEST(SettingsPanelOk, CentringNeverPutsTheFrameAboveOrLeftOfTheDisplay)
{
    EXPECT_EQ(CentredWindowCorner({1920, 1080}, {960, 540}), (ScreenPoint{480, 270}));
    // Halves the free space and rounds down: (1920 - 1193) / 2 = 363.5 gives 363, and (1080 - 671)
    // / 2 = 204.5 gives 204.
    EXPECT_EQ(CentredWindowCorner({1920, 1080}, {1193, 671}), (ScreenPoint{363, 204}));
    // On an axis where the window is larger than the display, that coordinate is 0. Both axes
    // here, and only x on the next one, which gives (0, 40).
    EXPECT_EQ(CentredWindowCorner({1920, 1080}, {4237, 2285}), (ScreenPoint{0, 0}));
    EXPECT_EQ(CentredWindowCorner({1920, 1080}, {2120, 1000}), (ScreenPoint{0, 40}));
}

TEST(SettingsPanelOk, ANewLanguageWithoutANewLayoutRedrawsTheBarInTheCaptionColour)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    Program& program = run.program;
    run.MarkTheScreen();
    const Image before = program.screen.canvas;
    const std::string logBefore = run.LogText();
    ASSERT_NO_FATAL_FAILURE(run.Open());
    run.Step(Minus(Language));  // Deutsch, first of the list
    run.ClickHotspot(HotspotId::SettingsOk);

    EXPECT_EQ(program.kept.settings.language, "de_DE");
    // "Start" reads the same in the German file, so the settings label is the text that shows the
    // language changed.
    EXPECT_EQ(run.T("tMainSTART"), "Start");
    EXPECT_NE(run.T("tMainSETTINGS"), "Settings");
    const Palette& palette = program.look.palette;
    // Every bar text and value must be redrawn in the caption colour on the bar.
    for (const auto& [hotspot, text] : std::vector<std::pair<HotspotId, std::string>>{
             {HotspotId::Mines, run.T("tMainMINES")}, {HotspotId::ValMines, "000"}, {HotspotId::Time, run.T("tMainTIME")},
             {HotspotId::ValTime, "0:00:00"}, {HotspotId::BestTime, run.T("tMainBESTTIME")}, {HotspotId::ValBestTime, "0:00:00"},
             {HotspotId::Settings, run.T("tMainSETTINGS")}, {HotspotId::About, run.T("tMainABOUT")}}) {
        EXPECT_TRUE(run.ShowsAt(hotspot, text, palette.caption, palette.bar)) << hotspot;
    }
    // Below the bar the marked board is untouched, as a language change alone is not a new layout.
    const int32_t barHeight = program.look.profile.barHeight;
    EXPECT_EQ(CutOut(program.screen.canvas, 0, barHeight, 960, 540 - barHeight).pixels,
              CutOut(before, 0, barHeight, 960, 540 - barHeight).pixels)
        << "the board keeps its picture";
    const std::string added = run.LogText().substr(logBefore.size());
    // The language load is logged first, followed by a blank line and then the settings block.
    EXPECT_TRUE(added.starts_with("Load language (de_DE):\t\tOK\r\n\r\nCHANGE SETTINGS\r\n")) << added;
    EXPECT_NE(added.find("Language:\tde_DE\r\n"), std::string::npos);
}

TEST(SettingsPanelOk, ALanguageThatFailsToLoadIsLoggedAndStillTakesEffect)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    Program& program = run.program;
    // Removes the German file from the run's game folder before opening, so the load at OK fails.
    std::filesystem::remove(run.gameDir.path / "Dravelock.lang" / "de_DE.language");
    ASSERT_NO_FATAL_FAILURE(run.Open());
    run.Step(Minus(Language));
    run.ClickHotspot(HotspotId::SettingsOk);
    // The kept language is de_DE even though its file could not be loaded.
    EXPECT_EQ(program.kept.settings.language, "de_DE");
    EXPECT_EQ(run.T("tMainSETTINGS"), "Settings") << "the texts are what the failed load left";
    EXPECT_NE(run.LogText().find("Load language (de_DE):\t\tFAILED\r\n"), std::string::npos);
    EXPECT_EQ(program.screen.state, ScreenState::Idle);
}

TEST(SettingsPanelOk, TheLargestBoardWorksAndShrinkingGivesTheMemoryBack)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    Program& program = run.program;
    ASSERT_NO_FATAL_FAILURE(run.Open());
    // Box size 6 and a Custom board of 29 + 29 = 58 columns by 15 + 15 = 30 rows give the 4237 x
    // 2285 canvas.
    run.Step(Plus(BoxSize), 5);
    run.Step(Plus(Difficulty), 3);
    run.Step(Plus(Columns), 29);
    run.Step(Plus(Rows), 15);
    run.ClickHotspot(HotspotId::SettingsOk);
    ASSERT_EQ(program.screen.canvas.width, 4237);
    ASSERT_EQ(program.screen.canvas.height, 2285);
    // A pixel near the bottom-right corner maps to the last cell, (58, 30).
    EXPECT_EQ(CellAt(program.screen.hitMap, 4237 - 3, 2285 - 4), (CellRef{58, 30}));
    run.ClickHotspot(HotspotId::Start);
    // A right click on the last cell takes one from the 100 mines left.
    run.ClickCell(58, 30, CanvasEventType::RightClick);
    EXPECT_EQ(program.game.board.minesLeft, 99) << "the hit map finds the last cell";
    run.ClickHotspot(HotspotId::Start);

    ASSERT_NO_FATAL_FAILURE(run.Open());
    // Back to box size 0 and Easy, the smallest canvas.
    run.Step(Minus(BoxSize), 6);
    run.Step(Minus(Difficulty), 3);
    run.ClickHotspot(HotspotId::SettingsOk);
    ASSERT_EQ(program.screen.canvas.width, 728);
    // Three bytes per pixel of the 728 x 410 canvas: 895440 bytes.
    const size_t small = 728u * 410u * 3u;
    // The canvas buffer must have exactly this capacity, so the large buffer has been given back.
    // The snapshot and the hit map's column and row tables may be smaller than their limits but
    // not larger.
    EXPECT_EQ(program.screen.canvas.pixels.capacity(), small);
    EXPECT_LE(program.screen.snapshot.pixels.capacity(), small);
    EXPECT_LE(program.screen.hitMap.columnAt.capacity(), 728u);
    EXPECT_LE(program.screen.hitMap.rowAt.capacity(), 410u);
}

TEST(SettingsPanelOk, ThePreferencesAtShutdownHoldTheSettingsInForce)
{
    SettingsRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    ASSERT_NO_FATAL_FAILURE(run.Open());
    // Switches to German, takes the difficulty two steps to Hard and turns sound on, all confirmed
    // with OK.
    run.Step(Minus(Language));
    run.Step(Plus(Difficulty), 2);
    run.Step(Plus(Sound));
    run.ClickHotspot(HotspotId::SettingsOk);
    ASSERT_NO_FATAL_FAILURE(run.Open());
    run.Step(Plus(BoxSize));  // browsed, then dropped with the closing window
    // Closes the window through the dispatcher while the panel is still open, then shuts down,
    // which writes the preferences loaded below.
    Dispatch(run.program, CloseEvent());
    Shutdown(run.program);

    GameSettings saved;
    ASSERT_TRUE(LoadPreferences(saved, run.UserFolder()));
    // Hard brings 110 mines; centring stays on, sound is on, and the browsed box size is not
    // saved.
    EXPECT_EQ(saved, (GameSettings{"de_DE", 1, ::Difficulty::Hard, 29, 15, 110, 1, 1}));
}

}  // namespace
