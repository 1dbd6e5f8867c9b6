#include "ui/panels.h"

#include <iterator>

#include "game/best_time_insert.h"
#include "game/duration.h"
#include "platform/utf8.h"
#include "ui/canvas.h"
#include "ui/main_screen.h"
#include "ui/panel_frame.h"

namespace {

// The credits of the about panel that no language file translates.
constexpr const char* kProductLine = "Dravelock 2.0";
constexpr const char* kAuthor = "Henrike Vasselot";
constexpr const char* kExplosionArtist = "Tobiah Crennick";
constexpr const char* kSoundDesigner = "Ma\u00EBlle Orwenthal";
constexpr const char* kRightsLine = "\u00A9 2019-2026 Henrike Vasselot";
constexpr const char* kStudioName = "BRACKENWOLD GAME STUDIO";  // already in capitals, drawn as it is
constexpr const char* kCompanyName = "Quillmarch Interactive";
constexpr const char* kWebAddress = "www.brackenwold.example";

// The tabs of the top-ten panel, in the order of the tables.
struct TopTenTab {
    HotspotId hotspot;
    std::string_view captionKey;
};
constexpr TopTenTab kTopTenTabs[kBestTimeTableCount] = {
    {HotspotId::TopTenEasy, "tSettingsEASY"},
    {HotspotId::TopTenMedium, "tSettingsMEDIUM"},
    {HotspotId::TopTenHard, "tSettingsHARD"}};

struct ResultPanelLook {
    std::string_view titleKey;
    std::string_view headlineKey;
    HotspotId okHotspot;
    int32_t heightInCells;
};

const ResultPanelLook& LookOf(ResultPanel kind)
{
    static const ResultPanelLook looks[] = {
        {"tWellDoneFOUNDALL", "tWellDoneWELLDONE", HotspotId::WellDoneOk, 5},
        {"tEnterNameNEWTOPTEN", "tEnterNameCONGRATS", HotspotId::EnterNameOk, 9},
        {"tGameOverSTEPPEDONMINE", "tGameOverGAMEOVER", HotspotId::GameOverOk, 5},
    };
    return looks[static_cast<size_t>(kind)];
}

// The top of line k of the panel last drawn.
int32_t LineTop(const Program& program, int32_t line)
{
    return program.panel.y + line * ProfileInForce(program).lineHeight;
}

void DrawCentred(Program& program, const Font& font, int32_t line, std::string_view text)
{
    const PanelPlacement& panel = program.panel;
    const int32_t x = panel.x + panel.width / 2 - MeasureText(font, text).width / 2;
    DrawText(program.canvas, font, x, LineTop(program, line), text, program.palette.bright);
}

// Places the panel, remembers it, and draws its frame and title (one pass, opened by the caller).
void DrawPanelBase(Program& program, int32_t width, int32_t height, std::string_view titleKey)
{
    const BoxSizeProfile& profile = ProfileInForce(program);
    program.panel = CentredPanel(program.canvas.width, program.canvas.height, width, height);
    DrawPanelFrame(program.canvas, program.panel, profile.lineHeight, program.palette);
    DrawText(program.canvas, program.fonts.textFont, program.panel.x + 2 * profile.spacing,
             program.panel.y + profile.lineHeight / 2, Text(program.texts, titleKey), program.palette.bright);
}

void SetToCaption(Program& program, HotspotId hotspot, int32_t x, int32_t y, const TextSize& size)
{
    SetHotspot(program.hotspots, hotspot, {x, y, size.width, size.height});
}

void DrawCaption(Program& program, HotspotId hotspot, std::string_view text)
{
    const Hotspot spot = FindHotspot(program.hotspots, hotspot);
    DrawText(program.canvas, program.fonts.textFont, spot.x, spot.y, text, program.palette.caption);
}

// The OK button stands in the bottom right corner of every panel.
void SetOkHotspot(Program& program, HotspotId hotspot)
{
    const PanelPlacement& panel = program.panel;
    const TextSize size = MeasureText(program.fonts.textFont, Text(program.texts, "tRequesterOK"));
    SetToCaption(program, hotspot, panel.x + panel.width - size.width - 16, panel.y + panel.height - size.height - 8, size);
}

// The tabs stand in the bottom left corner, 3P apart.
void SetTabHotspots(Program& program)
{
    const PanelPlacement& panel = program.panel;
    int32_t x = panel.x + 8;
    for (const TopTenTab& tab : kTopTenTabs) {
        const TextSize size = MeasureText(program.fonts.textFont, Text(program.texts, tab.captionKey));
        SetToCaption(program, tab.hotspot, x, panel.y + panel.height - size.height - 8, size);
        x += size.width + 3 * ProfileInForce(program).spacing;
    }
}

// The difficulty name at line 3 and slots 0 to 9 at lines 5 to 14; the body is not cleared.
void DrawTopTenRows(Program& program, Difficulty table)
{
    const int32_t spacing = ProfileInForce(program).spacing;
    const Font& font = program.fonts.textFont;
    const Rgb bright = program.palette.bright;
    const int32_t left = program.panel.x + 2 * spacing;
    const int32_t right = program.panel.x + program.panel.width - 2 * spacing;
    DrawText(program.canvas, font, left, LineTop(program, 3), Text(program.texts, kTopTenTabs[table].captionKey), bright);
    const BestTimeTable& times = program.bestTimes[static_cast<size_t>(table)];
    for (int32_t slot = 0; slot < kBestTimeSlots; ++slot) {
        const BestTimeEntry& entry = times.slots[static_cast<size_t>(slot)];
        const int32_t top = LineTop(program, slot + 5);
        const std::string time = FormatDuration(entry.time);
        DrawText(program.canvas, font, left, top, entry.name, bright);
        DrawText(program.canvas, font, right - MeasureText(font, time).width, top, time, bright);
    }
}

// The name box of the name-entry panel.
Rect NameBox(const Program& program)
{
    const BoxSizeProfile& profile = ProfileInForce(program);
    const int32_t line = profile.lineHeight;
    return {program.panel.x + 2 * profile.spacing, program.panel.y + 10 * line - line / 2,
            20 * profile.cellSize - 4 * profile.spacing, 2 * line};
}

}  // namespace

// The status-bar buttons disabled and the screen kept, before a panel opens over Idle. The snapshot
// is made at the canvas's size when a panel first needs it and kept for the next. Without one the
// panel could not be closed again, so it does not open; the buttons then stay disabled until the
// next redraw of the main screen.
bool PreparePanelOverIdle(Program& program)
{
    DrawStatusButtons(program, ButtonLook::Disabled, "tMainSTART");
    return TakeSnapshot(program);
}

void ReturnToIdle(Program& program)
{
    program.screenState = ScreenState::Idle;
    DrawStatusButtons(program, ButtonLook::Normal, "tMainSTART");
}

void OpenTopTenPanel(Program& program)
{
    if (!PreparePanelOverIdle(program)) return;
    const BoxSizeProfile& profile = ProfileInForce(program);
    DrawPanelBase(program, profile.panelWidth, profile.panelHeight, "tMainTOPTEN");
    DrawTopTenRows(program, Easy);
    SetOkHotspot(program, HotspotId::TopTenOk);
    SetTabHotspots(program);
    DrawCaption(program, HotspotId::TopTenOk, Text(program.texts, "tRequesterOK"));
    for (const TopTenTab& tab : kTopTenTabs) DrawCaption(program, tab.hotspot, Text(program.texts, tab.captionKey));
    program.screenState = ScreenState::TopTenPanel;
    PresentPass(program.window, program.canvas);
}

void ShowTopTenTable(Program& program, Difficulty table)
{
    if (table < Easy || table > Hard) return;
    const int32_t line = ProfileInForce(program).lineHeight;
    const PanelPlacement& panel = program.panel;
    // The body above the band of the buttons, which keep their look (a highlight included).
    FillBox(program.canvas, panel.x + 2, panel.y + 2 * line, panel.width - 4, panel.height - 4 * line - 2,
            program.palette.backdrop);
    DrawTopTenRows(program, table);
    PresentPass(program.window, program.canvas);
}

Difficulty TopTenTabTable(HotspotId hotspot)
{
    for (size_t i = 0; i < std::size(kTopTenTabs); ++i) {
        if (kTopTenTabs[i].hotspot == hotspot) return static_cast<Difficulty>(i);
    }
    return Easy;
}

void CloseTopTenPanel(Program& program)
{
    ShowSnapshot(program);
    ClearHotspot(program.hotspots, HotspotId::TopTenOk);
    for (const TopTenTab& tab : kTopTenTabs) ClearHotspot(program.hotspots, tab.hotspot);
    ReturnToIdle(program);
}

std::array<AboutLine, 10> AboutLines(const TextCatalog& texts)
{
    const auto upper = [](std::string_view text) { return UpperCaseText(text); };
    const std::string space = " ";
    return {{
        {3, upper(kProductLine)},
        {5, upper(Text(texts, "tAboutCODEANDDESIGN"))},
        {6, upper(kAuthor)},
        {8, upper(Text(texts, "tABoutCONTRIBUTORS"))},
        {9, upper(Text(texts, "tAboutEXPLOSIONART") + space + kExplosionArtist)},
        {10, upper(Text(texts, "tAboutEXPLOSIONSOUND") + space + kSoundDesigner)},
        {12, upper(kRightsLine)},
        {13, kStudioName},
        {14, upper(kCompanyName)},
        {16, upper(kWebAddress)},
    }};
}

void OpenAboutPanel(Program& program)
{
    if (!PreparePanelOverIdle(program)) return;
    const BoxSizeProfile& profile = ProfileInForce(program);
    DrawPanelBase(program, profile.panelWidth, profile.panelHeight, "tMainABOUT");
    for (const AboutLine& line : AboutLines(program.texts)) DrawCentred(program, program.fonts.textFont, line.line, line.text);
    SetOkHotspot(program, HotspotId::AboutOk);
    DrawCaption(program, HotspotId::AboutOk, Text(program.texts, "tRequesterOK"));
    program.screenState = ScreenState::AboutPanel;
    PresentPass(program.window, program.canvas);
}

void CloseAboutPanel(Program& program)
{
    ShowSnapshot(program);
    ClearHotspot(program.hotspots, HotspotId::AboutOk);
    ReturnToIdle(program);
}

void DrawResultPanel(Program& program, ResultPanel kind)
{
    const ResultPanelLook& look = LookOf(kind);
    const BoxSizeProfile& profile = ProfileInForce(program);
    DrawPanelBase(program, 20 * profile.cellSize, look.heightInCells * profile.cellSize, look.titleKey);
    DrawCentred(program, program.fonts.largeFont, 3, Text(program.texts, look.headlineKey));
    if (kind == ResultPanel::NameEntry) {
        const Font& font = program.fonts.textFont;
        DrawCentred(program, font, 6, Text(program.texts, "tEnterNameYOURTIME") + " " + FormatDuration(program.clock.elapsedTime));
        DrawCentred(program, font, 8, Text(program.texts, "tEnterNameENTERNAME"));
        const Rect box = NameBox(program);
        FillBox(program.canvas, box.x, box.y, box.width, box.height, program.palette.frame);
    }
    SetOkHotspot(program, look.okHotspot);
    DrawCaption(program, look.okHotspot, Text(program.texts, "tRequesterOK"));
    PresentPass(program.window, program.canvas);
    if (kind == ResultPanel::NameEntry) program.typedName.clear();
}

void RedrawTypedName(Program& program, bool clearFirst)
{
    const Palette& palette = program.palette;
    if (clearFirst) {
        const Rect box = NameBox(program);
        FillBox(program.canvas, box.x, box.y, box.width, box.height, palette.frame);
    }
    const std::string name = Utf8FromUtf32(program.typedName);
    const Font& font = program.fonts.textFont;
    const int32_t x = program.panel.x + program.panel.width / 2 - MeasureText(font, name).width / 2;
    DrawTextOn(program.canvas, font, x, LineTop(program, 10), name, palette.bright, palette.frame);
    PresentPass(program.window, program.canvas);
}
