// The top-ten, about and result panels on a headless program at the default box size: where the
// frame, texts and buttons stand (to the pixel; text positions from the measured widths), what
// opening and closing do to the screen, the hotspots and the state, and the upper-casing of the
// about lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "../support/headless_run.h"
#include "game/duration.h"
#include "platform/utf8.h"
#include "ui/panels.h"

namespace {

// Default box size: cell 32, spacing P 5, line L 18, panel 640 x 360 on a 960 x 540 canvas.
constexpr int32_t kP = 5;
// The vertical grid of every panel: the title sits L/2 below the top, the body begins 2L down, and
// text line k stands k × L below the top.
constexpr int32_t kL = 18;

// A program with the shipped languages at Idle on the main screen, in the given locale.
struct PanelRun : HeadlessRun {
    // Holds LANG at the given locale, so the program picks its language from it at start.
    ScopedEnvironment localeVariable;

    explicit PanelRun(const std::string& locale = "en_GB.UTF-8") : localeVariable("LANG", locale) {}

    // Hides the base's StartToIdle so that the shipped language files are installed first. It then
    // stops unless the canvas is the default 960 × 540 that every pixel position here assumes.
    // Being void, it can only leave early on a failed assertion, which a test sees only through
    // ASSERT_NO_FATAL_FAILURE.
    void StartToIdle()
    {
        InstallLanguages();
        HeadlessRun::StartToIdle();
        ASSERT_EQ(program.screen.canvas.width, 960);
        ASSERT_EQ(program.screen.canvas.height, 540);
    }
    TextSize Measure(std::string_view text) const { return MeasureText(program.look.fonts.textFont, text); }
    const std::string& T(std::string_view key) const { return Text(program.texts, key); }
};

// Left-clicks one pixel inside the top-left corner of the hotspot's current rectangle, so the
// click follows the layout rather than fixed coordinates.
void Click(Program& program, HotspotId hotspot)
{
    const Hotspot spot = FindHotspot(program.screen.hotspots, hotspot);
    Dispatch(program, CanvasEvent(CanvasEventType::LeftClick, spot.x + 1, spot.y + 1));
}

// Sends a mouse move, which is what switches hover highlighting on and off.
void MoveTo(Program& program, int32_t x, int32_t y) { Dispatch(program, CanvasEvent(CanvasEventType::MouseMove, x, y)); }

// Empty when the two images agree inside area, else where and how they first differ.
std::string FirstDifference(const Image& actual, const Image& expected, Rect area)
{
    // Sizes are compared first because GetPixel then reads the same coordinates in both images.
    // The area must lie inside the images.
    if (actual.width != expected.width || actual.height != expected.height) return "sizes differ";
    // Rows are the outer loop and columns the inner one, so the difference reported is the
    // top-most, then left-most.
    for (int32_t y = area.y; y < area.y + area.height; ++y) {
        for (int32_t x = area.x; x < area.x + area.width; ++x) {
            const Rgb a = GetPixel(actual, x, y);
            const Rgb e = GetPixel(expected, x, y);
            if (a != e) {
                std::ostringstream text;
                // Channels are printed through int so that they appear as numbers.
                text << "at (" << x << ", " << y << "): " << int(a.r) << "," << int(a.g) << "," << int(a.b) << " instead of "
                     << int(e.r) << "," << int(e.g) << "," << int(e.b);
                return text.str();
            }
        }
    }
    // An empty result means agreement, which is why the tests compare against "" and print the
    // text otherwise.
    return "";
}

std::string FirstDifference(const Image& actual, const Image& expected)
{
    return FirstDifference(actual, expected, actual.Bounds());
}

// The four status-bar buttons as they look over Idle while a panel is shown.
void DrawDisabledBar(Image& image, const PanelRun& run)
{
    // Drawn with DrawTextOn in the disabled colour over the bar colour, so each caption is laid on
    // the bar's background.
    const std::pair<HotspotId, const char*> buttons[] = {{HotspotId::Start, "tMainSTART"},
                                                         {HotspotId::Settings, "tMainSETTINGS"},
                                                         {HotspotId::TopTen, "tMainTOPTEN"},
                                                         {HotspotId::About, "tMainABOUT"}};
    for (const auto& [hotspot, key] : buttons) {
        const Hotspot spot = FindHotspot(run.program.screen.hotspots, hotspot);
        DrawTextOn(image, run.program.look.fonts.textFont, spot.x, spot.y, run.T(key), run.program.look.palette.disabled,
                   run.program.look.palette.bar);
    }
}

// An empty panel: the frame, the body below the two-line band, and the title.
void DrawExpectedFrame(Image& image, const PanelRun& run, Rect panel, std::string_view titleKey)
{
    // The whole panel is first filled in the frame colour. The backdrop fill then leaves 2-pixel
    // frame edges at the sides and bottom and the full 2L band at the top. For the default panel
    // the body runs from (162, 126) at 636 × 322.
    FillBox(image, panel.x, panel.y, panel.width, panel.height, run.program.look.palette.frame);
    FillBox(image, panel.x + 2, panel.y + 2 * kL, panel.width - 4, panel.height - 2 * kL - 2, run.program.look.palette.backdrop);
    // The title sits 2P right and L/2 down from the corner: (170, 99) for the default panel at
    // (160, 90).
    DrawText(image, run.program.look.fonts.textFont, panel.x + 2 * kP, panel.y + kL / 2, run.T(titleKey), run.program.look.palette.bright);
}

// A caption at the hotspot's own corner in the caption colour, the look these buttons have when
// the panel first opens.
void DrawCaptionAt(Image& image, const PanelRun& run, Hotspot spot, std::string_view key)
{
    DrawText(image, run.program.look.fonts.textFont, spot.x, spot.y, run.T(key), run.program.look.palette.caption);
}

// The OK button of a panel: caption measures, 16 from the right edge and 8 from the bottom.
Hotspot ExpectedOk(const PanelRun& run, Rect panel)
{
    // For the default panel, the caption's right edge is 800 − 16 = 784 and its bottom 450 − 8 =
    // 442, the same bottom as the top-ten tabs.
    const TextSize ok = run.Measure(run.T("tRequesterOK"));
    return {panel.x + panel.width - ok.width - 16, panel.y + panel.height - ok.height - 8, ok.width, ok.height};
}

void DrawCentredLine(Image& image, const PanelRun& run, const Font& font, Rect panel, int32_t line, std::string_view text)
{
    // The centre is panel.x + width/2 (480 for the default panel), less half the measured width in
    // integer division. The line sits line × L below the panel's top.
    DrawText(image, font, panel.x + panel.width / 2 - MeasureText(font, text).width / 2, panel.y + line * kL, text,
             run.program.look.palette.bright);
}

// ---------------------------------------------------------------------------------------------

TEST(PanelAboutLines, AreUpperCaseWhateverTheLanguageFileUses)
{
    // AboutLines builds the about panel's lines, each with its line number, from the catalog and
    // upper-cases every text, including letters beyond ASCII.
    TextCatalog texts;
    texts.texts = {{"tAboutCODEANDDESIGN", "kod i projekt"},
                   {"tABoutCONTRIBUTORS", "wsp\u00f3\u0142tw\u00f3rcy"},
                   {"tAboutEXPLOSIONART", "grafika:"},
                   {"tAboutEXPLOSIONSOUND", "d\u017awi\u0119k:"}};
    const auto lines = AboutLines(texts);
    std::vector<int32_t> numbers;
    for (const AboutLine& line : lines) {
        numbers.push_back(line.line);
        // Each text equals its own upper-cased form, so nothing is left in small letters.
        EXPECT_EQ(line.text, UpperCaseText(line.text)) << "line " << line.line;
    }
    EXPECT_EQ(numbers, (std::vector<int32_t>{3, 5, 6, 8, 9, 10, 12, 13, 14, 16}));
    // Entry 0 is fixed text that does not come from the catalog. Entries 1 and 3 are the catalog
    // texts in capitals.
    EXPECT_EQ(lines[0].text, "DRAVELOCK 2.0");
    EXPECT_EQ(lines[1].text, "KOD I PROJEKT");
    EXPECT_EQ(lines[3].text, "WSP\u00d3\u0141TW\u00d3RCY");
    // The art and sound headings are followed by a space and a credit that is not in this catalog.
    EXPECT_TRUE(lines[4].text.starts_with("GRAFIKA: ")) << lines[4].text;
    EXPECT_TRUE(lines[5].text.starts_with("D\u0179WI\u0118K: ")) << lines[5].text;
    EXPECT_EQ(lines[7].text, "BRACKENWOLD GAME STUDIO");
    EXPECT_EQ(lines[8].text, "QUILLMARCH INTERACTIVE");
    EXPECT_EQ(lines[9].text, "WWW.BRACKENWOLD.EXAMPLE");
    EXPECT_NE(lines[2].text, "");  // the author

    // The contributors' key has a capital B; the spelling of the other about keys finds nothing.
    texts.texts = {{"tAboutCONTRIBUTORS", "contributors"}};
    // A key absent from the catalog yields an empty text rather than a failure.
    EXPECT_EQ(AboutLines(texts)[3].text, "");
}

// The panel opens on the easy table even though the difficulty is Hard. It is centred on the 960 ×
// 540 canvas at ((960 − 640)/2, (540 − 360)/2) = (160, 90).
TEST(PanelTopTen, OpensOnTheEasyTableOverADisabledBarWhateverTheDifficulty)
{
    PanelRun run;
    ASSERT_NO_FATAL_FAILURE(run.StartToIdle());
    Program& program = run.program;
    program.kept.settings.difficulty = Difficulty::Hard;
    for (int32_t slot = 0; slot < kBestTimeSlots; ++slot) {
        // Each slot gets its own name and a time in milliseconds that grows by 61 seconds per
        // slot, so every row's text differs.
        TableOf(program.kept.bestTimes, Difficulty::Easy).slots[slot] = {"Player " + std::to_string(slot), 61000 * slot + 999};
    }
    // Taken before the click, this is the idle screen on which the expected snapshot and panel are
    // built.
    Image expected = program.screen.canvas;

    Click(program, HotspotId::TopTen);

    EXPECT_EQ(program.screen.state, ScreenState::TopTenPanel);
    DrawDisabledBar(expected, run);
    // The snapshot holds the idle board under a disabled bar and none of the panel.
    EXPECT_EQ(FirstDifference(program.screen.snapshot, expected), "");

    const Rect panel{160, 90, 640, 360};
    DrawExpectedFrame(expected, run, panel, "tMainTOPTEN");
    // The subtitle is at 90 + 3L = 144 and the names start at 90 + 5L = 180, both at the 2P inset
    // x 170. Times are right-aligned to 790, 2P inside the panel's right edge at 800.
    DrawText(expected, program.look.fonts.textFont, 170, 144, run.T("tSettingsEASY"), program.look.palette.bright);
    for (int32_t slot = 0; slot < kBestTimeSlots; ++slot) {
        const BestTimeEntry& entry = TableOf(program.kept.bestTimes, Difficulty::Easy).slots[slot];
        const int32_t y = 180 + slot * kL;  // the tenth name at 342
        const std::string time = FormatDuration(entry.time);
        DrawText(expected, program.look.fonts.textFont, 170, y, entry.name, program.look.palette.bright);
        DrawText(expected, program.look.fonts.textFont, 790 - run.Measure(time).width, y, time, program.look.palette.bright);
    }
    const Hotspot ok = ExpectedOk(run, panel);
    const TextSize easy = run.Measure(run.T("tSettingsEASY"));
    const TextSize medium = run.Measure(run.T("tSettingsMEDIUM"));
    const TextSize hard = run.Measure(run.T("tSettingsHARD"));
    // The three tabs share the OK button's bottom at 442 and start at x 168, 8 pixels inside the
    // panel, each 3P = 15 pixels after the previous caption.
    const Hotspot tabs[] = {{168, 442 - easy.height, easy.width, easy.height},
                            {168 + easy.width + 3 * kP, 442 - medium.height, medium.width, medium.height},
                            {168 + easy.width + medium.width + 6 * kP, 442 - hard.height, hard.width, hard.height}};
    EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::TopTenOk), ok);
    EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::TopTenEasy), tabs[0]);
    EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::TopTenMedium), tabs[1]);
    EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::TopTenHard), tabs[2]);
    DrawCaptionAt(expected, run, ok, "tRequesterOK");
    DrawCaptionAt(expected, run, tabs[0], "tSettingsEASY");
    DrawCaptionAt(expected, run, tabs[1], "tSettingsMEDIUM");
    DrawCaptionAt(expected, run, tabs[2], "tSettingsHARD");
    // The canvas is the snapshot's picture with the panel drawn over it, pixel for pixel.
    EXPECT_EQ(FirstDifference(program.screen.canvas, expected), "");
    EXPECT_EQ(program.screen.panel.x, 160);
    EXPECT_EQ(program.screen.panel.y, 90);
}

// Switching tables redraws only the body: a 636-wide area from y 126 that stops 38 pixels above
// the panel's bottom at 450. The button band and its highlight are left untouched.
TEST(PanelTopTen, EachTableIsShownInFullWhileTheButtonBandKeepsItsLook)
{
    PanelRun run;
    ASSERT_NO_FATAL_FAILURE(run.StartToIdle());
    Program& program = run.program;
    // Long names on easy and short ones on hard, so that a table drawn over another without the
    // body cleared leaves remnants; medium as read from a best-time file that ended early.
    for (int32_t slot = 0; slot < kBestTimeSlots; ++slot) {
        // Times of 11 hours, so the clock text has two-digit hours, beside long names.
        TableOf(program.kept.bestTimes, Difficulty::Easy).slots[slot] = {"Wilhelmina Quarterstaff " + std::to_string(slot), 3600000 * 11 + slot};
        // Empty names with time 0, expected as 0:00:00.
        TableOf(program.kept.bestTimes, Difficulty::Medium).slots[slot] = {"", 0};
        TableOf(program.kept.bestTimes, Difficulty::Hard).slots[slot] = {"Al", 1000 * slot};
    }
    Click(program, HotspotId::TopTen);
    ASSERT_EQ(program.screen.state, ScreenState::TopTenPanel);
    const Image opened = program.screen.canvas;

    // A highlighted tab stays highlighted through the switches.
    const Hotspot hardTab = FindHotspot(program.screen.hotspots, HotspotId::TopTenHard);
    // Points at the hard tab so that it is highlighted before any switch.
    MoveTo(program, hardTab.x + 1, hardTab.y + 1);
    ASSERT_EQ(program.screen.hoveredHotspot, HotspotId::TopTenHard);
    const Image highlighted = program.screen.canvas;
    // Guards the band check below by making sure that hovering changed the picture.
    ASSERT_NE(FirstDifference(highlighted, opened), "");

    const Rect body{162, 126, 636, 360 - 4 * kL - 2};
    const Rect band{160, body.y + body.height, 640, 450 - (body.y + body.height)};
    // Each switch draws over a different table, and ending on easy returns to the table the panel
    // opened with.
    const Difficulty order[] = {Difficulty::Medium, Difficulty::Hard, Difficulty::Easy};
    for (const Difficulty table : order) {
        Click(program, table == Difficulty::Medium ? HotspotId::TopTenMedium : table == Difficulty::Hard ? HotspotId::TopTenHard : HotspotId::TopTenEasy);
        EXPECT_EQ(program.screen.state, ScreenState::TopTenPanel);

        // The expected image is the highlighted screen with only the body cleared and the chosen
        // table drawn. The band, with the hard tab still lit, comes unchanged from highlighted.
        Image expected = highlighted;
        FillBox(expected, body.x, body.y, body.width, body.height, program.look.palette.backdrop);
        const char* subtitle = table == Difficulty::Easy ? "tSettingsEASY" : table == Difficulty::Medium ? "tSettingsMEDIUM" : "tSettingsHARD";
        DrawText(expected, program.look.fonts.textFont, 170, 144, run.T(subtitle), program.look.palette.bright);
        for (int32_t slot = 0; slot < kBestTimeSlots; ++slot) {
            const BestTimeEntry& entry = TableOf(program.kept.bestTimes, table).slots[slot];
            const std::string time = table == Difficulty::Medium ? "0:00:00" : FormatDuration(entry.time);
            DrawText(expected, program.look.fonts.textFont, 170, 180 + slot * kL, entry.name, program.look.palette.bright);
            DrawText(expected, program.look.fonts.textFont, 790 - run.Measure(time).width, 180 + slot * kL, time,
                     program.look.palette.bright);
        }
        EXPECT_EQ(FirstDifference(program.screen.canvas, expected), "") << "table " << table;
        // Checked apart from the whole image so that a failure points to the band.
        EXPECT_EQ(FirstDifference(program.screen.canvas, highlighted, band), "") << "table " << table;
    }
    // Back on easy the body is exactly as the panel opened.
    EXPECT_EQ(FirstDifference(program.screen.canvas, opened, body), "");
}

// Runs both panels in turn on one program, so a panel that closed badly would spoil the next one's
// comparison with the idle screen.
TEST(PanelTopTenAndAbout, ClosingPutsTheScreenBackAndClearsTheHotspots)
{
    struct Case {
        HotspotId open;
        ScreenState state;
        HotspotId close;
        std::vector<HotspotId> panelHotspots;
    };
    const Case cases[] = {
        {HotspotId::TopTen, ScreenState::TopTenPanel, HotspotId::TopTenOk,
         {HotspotId::TopTenOk, HotspotId::TopTenEasy, HotspotId::TopTenMedium, HotspotId::TopTenHard}},
        {HotspotId::About, ScreenState::AboutPanel, HotspotId::AboutOk, {HotspotId::AboutOk}},
    };
    PanelRun run;
    ASSERT_NO_FATAL_FAILURE(run.StartToIdle());
    Program& program = run.program;
    const Image idle = program.screen.canvas;
    for (const Case& c : cases) {
        Click(program, c.open);
        ASSERT_EQ(program.screen.state, c.state) << c.open;
        // A default Hotspot{} is what an id not on the screen yields, so "not equal" means the
        // hotspot is present.
        for (const HotspotId hotspot : c.panelHotspots) EXPECT_NE(FindHotspot(program.screen.hotspots, hotspot), Hotspot{}) << hotspot;
        // The top-ten panel switches to the hard table first, so closing must also undo a body
        // redrawn since opening.
        if (c.state == ScreenState::TopTenPanel) Click(program, HotspotId::TopTenHard);
        // The player points at OK (it lights up), clicks, and moves on.
        const Hotspot ok = FindHotspot(program.screen.hotspots, c.close);
        MoveTo(program, ok.x + 1, ok.y + 1);
        ASSERT_EQ(program.screen.hoveredHotspot, c.close);
        Click(program, c.close);
        EXPECT_EQ(program.screen.state, ScreenState::Idle) << c.open;
        for (const HotspotId hotspot : c.panelHotspots) EXPECT_EQ(FindHotspot(program.screen.hotspots, hotspot), Hotspot{}) << hotspot;
        // A second move over the old OK area. With the hotspot gone nothing lights up, so the
        // canvas can equal the idle screen.
        MoveTo(program, ok.x + 2, ok.y + 1);
        // Everything as before opening, the four bar buttons normal again.
        EXPECT_EQ(FirstDifference(program.screen.canvas, idle), "") << c.open;
        // Where the OK button stood, a click does nothing now.
        Dispatch(program, CanvasEvent(CanvasEventType::LeftClick, ok.x + 1, ok.y + 1));
        EXPECT_EQ(program.screen.state, ScreenState::Idle);
        EXPECT_EQ(FirstDifference(program.screen.canvas, idle), "") << c.open;
    }
}

// Opening a panel when the snapshot is empty or the wrong size leaves a canvas-sized one, and
// closing still restores the idle screen exactly.
TEST(PanelTopTenAndAbout, TheSnapshotIsMadeAtTheCanvasSizeWhenAPanelFirstNeedsIt)
{
    PanelRun run;
    ASSERT_NO_FATAL_FAILURE(run.StartToIdle());
    Program& program = run.program;
    const Image idle = program.screen.canvas;
    for (const HotspotId open : {HotspotId::TopTen, HotspotId::About}) {
        // None yet, or one of another size (the board was resized since): made anew.
        program.screen.snapshot = open == HotspotId::TopTen ? Image{} : MakeImage(program.screen.canvas.width - 1, 3);
        Click(program, open);
        EXPECT_NE(program.screen.state, ScreenState::Idle) << open;
        EXPECT_EQ(program.screen.snapshot.width, program.screen.canvas.width) << open;
        EXPECT_EQ(program.screen.snapshot.height, program.screen.canvas.height) << open;
        Click(program, open == HotspotId::TopTen ? HotspotId::TopTenOk : HotspotId::AboutOk);
        EXPECT_EQ(program.screen.state, ScreenState::Idle) << open;
        EXPECT_EQ(FirstDifference(program.screen.canvas, idle), "") << open;
    }
}

// Checks the about panel in English and Polish, each run reading its language through LANG.
TEST(PanelAbout, ShowsTheCentredLinesInCapitalsInEveryLanguage)
{
    for (const char* locale : {"en_GB.UTF-8", "pl_PL.UTF-8"}) {
        PanelRun run(locale);
        ASSERT_NO_FATAL_FAILURE(run.StartToIdle());
        Program& program = run.program;
        Image expected = program.screen.canvas;

        Click(program, HotspotId::About);

        EXPECT_EQ(program.screen.state, ScreenState::AboutPanel) << locale;
        DrawDisabledBar(expected, run);
        EXPECT_EQ(FirstDifference(program.screen.snapshot, expected), "") << locale;
        const Rect panel{160, 90, 640, 360};
        DrawExpectedFrame(expected, run, panel, "tMainABOUT");
        const auto lines = AboutLines(program.texts);
        for (const AboutLine& line : lines) DrawCentredLine(expected, run, program.look.fonts.textFont, panel, line.line, line.text);
        const Hotspot ok = ExpectedOk(run, panel);
        EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::AboutOk), ok);
        DrawCaptionAt(expected, run, ok, "tRequesterOK");
        EXPECT_EQ(FirstDifference(program.screen.canvas, expected), "") << locale;

        const std::string& contributors = lines[3].text;
        EXPECT_EQ(contributors, std::string(locale).starts_with("pl") ? "WSP\u00d3\u0141TW\u00d3RCY" : "CONTRIBUTORS");
    }
}

// A player's own language file with Greek and Cyrillic about headings: the panel drawn from it is
// the very panel drawn from the same file with the headings written in capitals.
TEST(PanelAbout, LinesInAnyScriptShowInCapitals)
{
    // The texts are written in small letters. The panel is built once from them and once from
    // their upper-cased forms.
    const std::pair<const char*, const char*> headings[] = {
        {"tAboutCODEANDDESIGN", "\u03ba\u03ce\u03b4\u03b9\u03ba\u03b1\u03c2 \u03ba\u03b1\u03b9 \u03c3\u03c7\u03ad\u03b4\u03b9\u03bf"},
        {"tABoutCONTRIBUTORS", "\u0443\u0447\u0430\u0441\u0442\u043d\u0438\u043a\u0438 \u0451\u0436\u0438\u043a"},
        {"tAboutEXPLOSIONART", "\u03b3\u03c1\u03b1\u03c6\u03b9\u03ba\u03ac"},
        {"tAboutEXPLOSIONSOUND", "\u0437\u0432\u0443\u043a"},
    };
    // Builds a program whose language is a copy of the shipped English file with the four headings
    // replaced, either as capitals or as written. It returns the canvas with the about panel open.
    const auto aboutPanel = [&](bool capitals) {
        PanelRun run;
        // The English file with these headings in place of its own.
        std::string file = ReadWholeFile(ProgramFolder() + "Dravelock.lang/en_GB.language", 1 << 20).value_or("");
        for (const auto& [key, text] : headings) {
            const size_t at = file.find(std::string(key) + " = ");
            EXPECT_NE(at, std::string::npos) << key;
            // The value starts after the key and the three characters " = ".
            const size_t value = at + std::string_view(key).size() + 3;
            // The value runs to the next carriage return, since the file's lines end in CRLF.
            file.replace(value, file.find('\r', value) - value, capitals ? UpperCaseText(text) : text);
        }
        EXPECT_TRUE(CreateFolders(run.gameDir.Folder() + "Dravelock.lang/"));
        // Installed as zz_ZZ in the game folder's language folder, then chosen through the user's
        // prefs file.
        EXPECT_TRUE(ReplaceFile(run.gameDir.Folder() + "Dravelock.lang/zz_ZZ.language", file));
        EXPECT_TRUE(CreateFolders(run.UserFolder()));
        EXPECT_TRUE(ReplaceFile(run.UserFolder() + "Dravelock.prefs", "[General]\r\nLanguage = zz_ZZ\r\n"));
        run.StartToIdle();
        // The catalog keeps the text as the file wrote it, so any capitals on screen come from
        // drawing.
        EXPECT_EQ(run.T("tABoutCONTRIBUTORS"), capitals ? UpperCaseText(headings[1].second) : headings[1].second);
        Click(run.program, HotspotId::About);
        EXPECT_EQ(run.program.screen.state, ScreenState::AboutPanel);
        return run.program.screen.canvas;
    };
    const Image fromSmallLetters = aboutPanel(false);
    const Image fromCapitals = aboutPanel(true);
    // Equal canvases mean the small-letter file is drawn in capitals.
    EXPECT_EQ(FirstDifference(fromSmallLetters, fromCapitals), "");
    // The capitals really differ from the small letters where they are drawn.
    EXPECT_NE(UpperCaseText(headings[0].second), headings[0].second);
}

// Draws each result panel directly over the idle screen and checks its size, texts and OK button.
// The won and game-over panels are 160 high, centred at y (540 − 160)/2 = 190. The name-entry
// panel is 288 high, at (540 − 288)/2 = 126.
TEST(PanelResult, EachResultPanelStandsCentredOverTheBoardWithItsOkButton)
{
    struct Case {
        ResultPanel kind;
        const char* titleKey;
        const char* headlineKey;
        HotspotId ok;
        Rect panel;
    };
    const Case cases[] = {
        {ResultPanel::GameWon, "tWellDoneFOUNDALL", "tWellDoneWELLDONE", HotspotId::WellDoneOk, {160, 190, 640, 160}},
        {ResultPanel::NameEntry, "tEnterNameNEWTOPTEN", "tEnterNameCONGRATS", HotspotId::EnterNameOk, {160, 126, 640, 288}},
        {ResultPanel::GameOver, "tGameOverSTEPPEDONMINE", "tGameOverGAMEOVER", HotspotId::GameOverOk, {160, 190, 640, 160}},
    };
    for (const Case& c : cases) {
        PanelRun run;
        ASSERT_NO_FATAL_FAILURE(run.StartToIdle());
        Program& program = run.program;
        // 3 723 999 ms is 3723 s and 999 ms. The name-entry line shows 1:02:03, with the part
        // second dropped.
        program.game.clock.elapsedTime = 3723999;  // 1:02:03
        // A name left over from before. The expected entry box is plain frame colour, so the name
        // is not drawn.
        program.game.typedName = U"left over";
        // The state a result panel would be shown in. Drawing the panel must leave this state as
        // set.
        program.screen.state = c.kind == ResultPanel::NameEntry ? ScreenState::NameEntryPanel
                              : c.kind == ResultPanel::GameWon ? ScreenState::WonPanel
                                                               : ScreenState::GameOverPanel;
        const ScreenState state = program.screen.state;
        Image expected = program.screen.canvas;

        // The return value is the panel's rectangle, kept as the screen's panel.
        program.screen.panel = DrawResultPanel(DrawingOf(program), c.kind, program.game.clock.elapsedTime);

        EXPECT_EQ(program.screen.state, state);
        DrawExpectedFrame(expected, run, c.panel, c.titleKey);
        DrawCentredLine(expected, run, program.look.fonts.largeFont, c.panel, 3, run.T(c.headlineKey));
        if (c.kind == ResultPanel::NameEntry) {
            DrawCentredLine(expected, run, program.look.fonts.textFont, c.panel, 6, run.T("tEnterNameYOURTIME") + " 1:02:03");
            DrawCentredLine(expected, run, program.look.fonts.textFont, c.panel, 8, run.T("tEnterNameENTERNAME"));
            // The name box starts at 297 = 126 + 171 and is 10 pixels in from each side: 620 wide
            // and 2L high.
            FillBox(expected, 170, 297, 620, 36, program.look.palette.frame);
        }
        const Hotspot ok = ExpectedOk(run, c.panel);
        EXPECT_EQ(FindHotspot(program.screen.hotspots, c.ok), ok) << c.ok;
        DrawCaptionAt(expected, run, ok, "tRequesterOK");
        EXPECT_EQ(FirstDifference(program.screen.canvas, expected), "") << c.ok;
        EXPECT_EQ(program.screen.panel.x, c.panel.x);
        EXPECT_EQ(program.screen.panel.y, c.panel.y);
        EXPECT_EQ(program.screen.panel.width, c.panel.width);
        EXPECT_EQ(program.screen.panel.height, c.panel.height);
    }
}

}  // namespace
