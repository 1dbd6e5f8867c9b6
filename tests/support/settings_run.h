// A headless program for the settings panel's tests: started on given preferences with the log on,
// the panel opened, steppers clicked and the mouse moved, and the steppers' looks read back.
#pragma once

#include "headless_run.h"
#include "ui/settings_rows.h"

inline constexpr Stepper Minus(SettingsControl control) { return {control, StepDirection::Minus}; }
inline constexpr Stepper Plus(SettingsControl control) { return {control, StepDirection::Plus}; }

struct SettingsRun : HeadlessRun {
    // The shipped languages, the given preferences (none when empty), the log on, then Idle.
    void Start(const std::string& preferences = "")
    {
        InstallLanguages();
        if (!preferences.empty()) {
            ASSERT_TRUE(CreateFolders(UserFolder()));
            ASSERT_TRUE(ReplaceFile(UserFolder() + "Dravelock.prefs", "[General]\r\n" + preferences));
        }
        OpenTestLog();
        StartToIdle();
    }
    void Open()
    {
        ClickHotspot(HotspotId::Settings);
        ASSERT_EQ(program.screen.state, ScreenState::SettingsPanel);
    }
    void Step(Stepper stepper, int32_t times = 1)
    {
        for (int32_t i = 0; i < times; ++i) ClickHotspot(StepperHotspot(stepper));
    }
    void MoveTo(int32_t x, int32_t y) { Dispatch(program, CanvasEvent(CanvasEventType::MouseMove, x, y)); }
    void MoveOnto(HotspotId hotspot)
    {
        const Hotspot spot = FindHotspot(program.screen.hotspots, hotspot);
        MoveTo(spot.x + spot.width / 2, spot.y + spot.height / 2);
    }
    const std::string& T(std::string_view key) const { return Text(program.texts, key); }
    // The text drawn at the hotspot's corner.
    bool ShowsAt(HotspotId hotspot, std::string_view text, Rgb colour, Rgb background) const
    {
        const Hotspot spot = FindHotspot(program.screen.hotspots, hotspot);
        return ShowsText(program.screen.canvas, program.look.fonts.textFont, spot.x, spot.y, text, colour, background);
    }
    // Started, the screen marked, then the panel opened; what the screen and the log held before.
    void OpenOverAMarkedScreen(Image& before, std::string& logBefore)
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        MarkTheScreen();
        before = program.screen.canvas;
        logBefore = LogText();
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    // A stray pixel on the first cell, as if something had been left on the screen: a restored
    // picture keeps it, a fresh main screen does not.
    void MarkTheScreen()
    {
        const CellPosition& cell = PositionOf(program.screen.cellPositions, 1, 1);
        SetPixel(program.screen.canvas, cell.x + 5, cell.y + 5, {1, 2, 3});
    }
};

inline const Image& GlyphFor(const Program& program, Stepper stepper, GlyphState look)
{
    return stepper.direction == StepDirection::Minus ? MinusGlyph(program.look.glyphs, look) : PlusGlyph(program.look.glyphs, look);
}

inline bool ShowsStepper(const Program& program, Stepper stepper, GlyphState look)
{
    const Hotspot spot = FindHotspot(program.screen.hotspots, StepperHotspot(stepper));
    return ShowsImage(program.screen.canvas, spot.x, spot.y, GlyphFor(program, stepper, look));
}

inline void ExpectSteppers(const Program& program, const std::vector<std::pair<Stepper, GlyphState>>& looks)
{
    for (const auto& [stepper, look] : looks) {
        EXPECT_TRUE(ShowsStepper(program, stepper, look))
            << StepperHotspot(stepper) << " should look " << static_cast<int>(look);
    }
}
