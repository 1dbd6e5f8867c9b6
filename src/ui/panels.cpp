/*
 * Draws the top-ten, about and result panels on the shared titled frame. Rows are placed by line
 * number, at that many lineHeights below the panel's top. Each panel sets its OK hotspot, and the
 * top-ten panel also its tabs, from the measured caption, and only then draws the captions at
 * those hotspots. The placement each panel returns is what the later partial redraws (a table, the
 * typed name) take.
 */
#include "ui/panels.h"

#include <iterator>

#include "game/best_time_insert.h"
#include "game/duration.h"
#include "platform/utf8.h"
#include "ui/buttons.h"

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
// The tabs must stand in Difficulty order: TopTenTabTable turns a tab's index into a Difficulty,
// and DrawTopTenRows indexes this array by one.
constexpr TopTenTab kTopTenTabs[kBestTimeTableCount] = {
    {HotspotId::TopTenEasy, "tSettingsEASY"},
    {HotspotId::TopTenMedium, "tSettingsMEDIUM"},
    {HotspotId::TopTenHard, "tSettingsHARD"}};

// The panel is heightInCells * cellSize tall.
struct ResultPanelLook {
    std::string_view titleKey;
    std::string_view headlineKey;
    HotspotId okHotspot;
    int32_t heightInCells;
};

const ResultPanelLook& LookOf(ResultPanel kind)
{
    // The rows stand in ResultPanel order, because the kind indexes them.
    static const ResultPanelLook looks[] = {
        {"tWellDoneFOUNDALL", "tWellDoneWELLDONE", HotspotId::WellDoneOk, 5},
        {"tEnterNameNEWTOPTEN", "tEnterNameCONGRATS", HotspotId::EnterNameOk, 9},
        {"tGameOverSTEPPEDONMINE", "tGameOverGAMEOVER", HotspotId::GameOverOk, 5},
    };
    return looks[static_cast<size_t>(kind)];
}

// The top of line k of the panel.
int32_t LineTop(const Drawing& drawing, const PanelPlacement& panel, int32_t line)
{
    return panel.y + line * drawing.profile.lineHeight;
}

void DrawCentred(const Drawing& drawing, const PanelPlacement& panel, const Font& font, int32_t line,
                 std::string_view text)
{
    // A panel 200 wide and a text 60 wide put the text at panel.x + 70.
    const int32_t x = panel.x + panel.width / 2 - MeasureText(font, text).width / 2;
    DrawText(drawing.canvas, font, x, LineTop(drawing, panel, line), text, drawing.palette.bright);
}

void SetToCaption(const Drawing& drawing, HotspotId hotspot, int32_t x, int32_t y, const TextSize& size)
{
    SetHotspot(drawing.hotspots, hotspot, {x, y, size.width, size.height});
}

void DrawCaption(const Drawing& drawing, HotspotId hotspot, std::string_view text)
{
    DrawTextAt(drawing, drawing.canvas, hotspot, text, drawing.palette.caption);
}

// The OK button stands in the bottom right corner of every panel.
void SetOkHotspot(const Drawing& drawing, const PanelPlacement& panel, HotspotId hotspot)
{
    const TextSize size = MeasureText(drawing.fonts.textFont, Text(drawing.texts, "tRequesterOK"));
    // Fixed pixel margins, not scaled with the box size: 16 from the right edge and 8 from the
    // bottom.
    SetToCaption(drawing, hotspot, panel.x + panel.width - size.width - 16, panel.y + panel.height - size.height - 8, size);
}

// The tabs stand in the bottom left corner, 3P apart.
void SetTabHotspots(const Drawing& drawing, const PanelPlacement& panel)
{
    // The first tab stands 8 pixels in; each later one follows the previous width plus 3 *
    // spacing.
    int32_t x = panel.x + 8;
    for (const TopTenTab& tab : kTopTenTabs) {
        const TextSize size = MeasureText(drawing.fonts.textFont, Text(drawing.texts, tab.captionKey));
        SetToCaption(drawing, tab.hotspot, x, panel.y + panel.height - size.height - 8, size);
        x += size.width + 3 * drawing.profile.spacing;
    }
}

// The difficulty name at line 3 and slots 0 to 9 at lines 5 to 14; the body is not cleared.
void DrawTopTenRows(const Drawing& drawing, const PanelPlacement& panel, const BestTimeTables& bestTimes,
                    Difficulty table)
{
    const int32_t spacing = drawing.profile.spacing;
    const Font& font = drawing.fonts.textFont;
    const Rgb bright = drawing.palette.bright;
    const int32_t left = panel.x + 2 * spacing;
    const int32_t right = panel.x + panel.width - 2 * spacing;
    // The table indexes the tabs, so it must be a preset difficulty.
    DrawText(drawing.canvas, font, left, LineTop(drawing, panel, 3), Text(drawing.texts, kTopTenTabs[static_cast<size_t>(table)].captionKey),
             bright);
    const BestTimeTable& times = TableOf(bestTimes, table);
    for (int32_t slot = 0; slot < kBestTimeSlots; ++slot) {
        const BestTimeEntry& entry = times.slots[static_cast<size_t>(slot)];
        const int32_t top = LineTop(drawing, panel, slot + 5);
        const std::string time = FormatDuration(entry.time);
        DrawText(drawing.canvas, font, left, top, entry.name, bright);
        // Names are aligned left and times right, each 2 * spacing in from the panel's edge.
        DrawText(drawing.canvas, font, right - MeasureText(font, time).width, top, time, bright);
    }
}

// The name box of the name-entry panel.
Rect NameBox(const Drawing& drawing, const PanelPlacement& panel)
{
    const BoxSizeProfile& profile = drawing.profile;
    const int32_t line = profile.lineHeight;
    return {panel.x + 2 * profile.spacing, panel.y + 10 * line - line / 2, 20 * profile.cellSize - 4 * profile.spacing,
            2 * line};
}

}  // namespace

PanelPlacement DrawTopTenPanel(const Drawing& drawing, const BestTimeTables& bestTimes)
{
    const PanelPlacement panel =
        DrawTitledPanel(drawing, drawing.profile.panelWidth, drawing.profile.panelHeight, "tMainTOPTEN");
    DrawTopTenRows(drawing, panel, bestTimes, Difficulty::Easy);
    SetOkHotspot(drawing, panel, HotspotId::TopTenOk);
    SetTabHotspots(drawing, panel);
    DrawCaption(drawing, HotspotId::TopTenOk, Text(drawing.texts, "tRequesterOK"));
    for (const TopTenTab& tab : kTopTenTabs) DrawCaption(drawing, tab.hotspot, Text(drawing.texts, tab.captionKey));
    return panel;
}

void DrawTopTenTable(const Drawing& drawing, const PanelPlacement& panel, const BestTimeTables& bestTimes,
                     Difficulty table)
{
    // Non-preset difficulties have no table or tab, so nothing is drawn.
    if (!IsPreset(table)) return;
    const int32_t line = drawing.profile.lineHeight;
    // The body above the band of the buttons, which keep their look (a highlight included).
    FillBox(drawing.canvas, panel.x + 2, panel.y + 2 * line, panel.width - 4, panel.height - 4 * line - 2,
            drawing.palette.backdrop);
    DrawTopTenRows(drawing, panel, bestTimes, table);
}

Difficulty TopTenTabTable(HotspotId hotspot)
{
    for (size_t i = 0; i < std::size(kTopTenTabs); ++i) {
        // A tab's position in kTopTenTabs is its Difficulty.
        if (kTopTenTabs[i].hotspot == hotspot) return static_cast<Difficulty>(i);
    }
    return Difficulty::Easy;
}

std::array<AboutLine, 10> AboutLines(const TextCatalog& texts)
{
    // Every line but the studio name goes through UpperCaseText.
    const auto upper = [](std::string_view text) { return UpperCaseText(text); };
    const std::string space = " ";
    // The first number of each entry is the panel line on which that text is centred.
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

PanelPlacement DrawAboutPanel(const Drawing& drawing)
{
    const PanelPlacement panel =
        DrawTitledPanel(drawing, drawing.profile.panelWidth, drawing.profile.panelHeight, "tMainABOUT");
    for (const AboutLine& line : AboutLines(drawing.texts)) {
        DrawCentred(drawing, panel, drawing.fonts.textFont, line.line, line.text);
    }
    SetOkHotspot(drawing, panel, HotspotId::AboutOk);
    DrawCaption(drawing, HotspotId::AboutOk, Text(drawing.texts, "tRequesterOK"));
    return panel;
}

PanelPlacement DrawResultPanel(const Drawing& drawing, ResultPanel kind, int32_t winningTime)
{
    const ResultPanelLook& look = LookOf(kind);
    const BoxSizeProfile& profile = drawing.profile;
    const PanelPlacement panel =
        DrawTitledPanel(drawing, 20 * profile.cellSize, look.heightInCells * profile.cellSize, look.titleKey);
    // The headline is the only text drawn in the large font.
    DrawCentred(drawing, panel, drawing.fonts.largeFont, 3, Text(drawing.texts, look.headlineKey));
    // Only the name-entry panel gets the time, the prompt and the name box.
    if (kind == ResultPanel::NameEntry) {
        const Font& font = drawing.fonts.textFont;
        DrawCentred(drawing, panel, font, 6, Text(drawing.texts, "tEnterNameYOURTIME") + " " + FormatDuration(winningTime));
        DrawCentred(drawing, panel, font, 8, Text(drawing.texts, "tEnterNameENTERNAME"));
        const Rect box = NameBox(drawing, panel);
        // The box is filled in `frame`, the same colour RedrawTypedName uses behind the name.
        FillBox(drawing.canvas, box.x, box.y, box.width, box.height, drawing.palette.frame);
    }
    SetOkHotspot(drawing, panel, look.okHotspot);
    DrawCaption(drawing, look.okHotspot, Text(drawing.texts, "tRequesterOK"));
    return panel;
}

void RedrawTypedName(const Drawing& drawing, const PanelPlacement& panel, const std::u32string& typedName,
                     bool clearFirst)
{
    const Palette& palette = drawing.palette;
    // A shorter name covers less than the longer one before it, so after a removal the box is
    // filled first.
    if (clearFirst) {
        const Rect box = NameBox(drawing, panel);
        FillBox(drawing.canvas, box.x, box.y, box.width, box.height, palette.frame);
    }
    // Converted to UTF-8 before it is measured and drawn.
    const std::string name = Utf8FromUtf32(typedName);
    const Font& font = drawing.fonts.textFont;
    const int32_t x = panel.x + panel.width / 2 - MeasureText(font, name).width / 2;
    DrawTextOn(drawing.canvas, font, x, LineTop(drawing, panel, 10), name, palette.bright, palette.frame);
}
