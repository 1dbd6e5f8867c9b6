#include "app/hover.h"

#include <optional>

#include "ui/buttons.h"
#include "ui/settings_panel.h"
#include "ui/settings_rows.h"

namespace {

// A text button and the state in which it can be highlighted; Start has a row for each of its
// two captions.
struct TextButton {
    HotspotId hotspot;
    ScreenState state;
    std::string_view captionKey;
    bool onBar;  // drawn on the status bar, else on a panel
};

constexpr TextButton kTextButtons[] = {
    {HotspotId::Start, ScreenState::Idle, "tMainSTART", true},
    {HotspotId::Start, ScreenState::Playing, "tMainSTOP", true},
    {HotspotId::Settings, ScreenState::Idle, "tMainSETTINGS", true},
    {HotspotId::TopTen, ScreenState::Idle, "tMainTOPTEN", true},
    {HotspotId::About, ScreenState::Idle, "tMainABOUT", true},
    {HotspotId::SettingsOk, ScreenState::SettingsPanel, "tRequesterOK", false},
    {HotspotId::SettingsCancel, ScreenState::SettingsPanel, "tRequesterCANCEL", false},
    {HotspotId::TopTenOk, ScreenState::TopTenPanel, "tRequesterOK", false},
    {HotspotId::TopTenEasy, ScreenState::TopTenPanel, "tSettingsEASY", false},
    {HotspotId::TopTenMedium, ScreenState::TopTenPanel, "tSettingsMEDIUM", false},
    {HotspotId::TopTenHard, ScreenState::TopTenPanel, "tSettingsHARD", false},
    {HotspotId::AboutOk, ScreenState::AboutPanel, "tRequesterOK", false},
    {HotspotId::WellDoneOk, ScreenState::WonPanel, "tRequesterOK", false},
    {HotspotId::EnterNameOk, ScreenState::NameEntryPanel, "tRequesterOK", false},
    {HotspotId::GameOverOk, ScreenState::GameOverPanel, "tRequesterOK", false},
};

bool IsButton(std::optional<HotspotId> hotspot)
{
    for (const TextButton& button : kTextButtons) {
        if (button.hotspot == hotspot) return true;
    }
    return false;
}

// The row of the button for the current state, if it can act in it.
std::optional<TextButton> LiveButton(std::optional<HotspotId> hotspot, ScreenState state)
{
    for (const TextButton& button : kTextButtons) {
        if (button.hotspot == hotspot && button.state == state) return button;
    }
    return std::nullopt;
}

void DrawButtonLook(Program& program, const TextButton& button, bool highlighted)
{
    const Palette& palette = program.palette;
    DrawTextButton(DrawingOf(program), button.hotspot, Text(program.texts, button.captionKey),
                   highlighted ? palette.bright : palette.caption, button.onBar ? palette.bar : palette.backdrop);
}

}  // namespace

void HoverFeedback(Program& program, int32_t x, int32_t y)
{
    const std::optional<HotspotId> hotspot = HotspotAt(program.hotspots, x, y);
    const std::optional<Stepper> stepper = FindStepper(hotspot);
    if (stepper || IsButton(hotspot)) {
        if (program.window.pointer == Pointer::Hand) return;
        if (stepper) {
            if (program.screenState != ScreenState::SettingsPanel || !StepActs(program.working, *stepper)) return;
            DrawStepper(DrawingOf(program), *stepper, GlyphState::Highlighted);
        } else {
            const std::optional<TextButton> button = LiveButton(hotspot, program.screenState);
            if (!button) return;
            DrawButtonLook(program, *button, true);
        }
        program.hoveredHotspot = hotspot;
        SetPointer(program.window, Pointer::Hand);
        return;
    }
    if (program.window.pointer == Pointer::Arrow) return;
    SetPointer(program.window, Pointer::Arrow);
    if (const std::optional<Stepper> hovered = FindStepper(program.hoveredHotspot)) {
        if (program.screenState == ScreenState::SettingsPanel) {
            DrawStepper(DrawingOf(program), *hovered, RestingLook(program.working, *hovered));
        }
    } else if (const std::optional<TextButton> button = LiveButton(program.hoveredHotspot, program.screenState)) {
        DrawButtonLook(program, *button, false);
    }
    program.hoveredHotspot.reset();
}
