#include "app/hover.h"

#include <optional>

#include "app/screen_buttons.h"
#include "ui/buttons.h"
#include "ui/settings_panel.h"
#include "ui/settings_rows.h"

namespace {

// A caption button highlighted or back to normal; a stepper highlighted or at rest.
void DrawButtonLook(Program& program, const ScreenButton& button, bool highlighted)
{
    if (button.place == ButtonPlace::Stepper) {
        const Stepper stepper = *FindStepper(button.hotspot);
        DrawStepper(DrawingOf(program), stepper, highlighted ? GlyphState::Highlighted : RestingLook(program.working, stepper));
        return;
    }
    const Palette& palette = program.palette;
    DrawTextButton(DrawingOf(program), button.hotspot, Text(program.texts, button.captionKey),
                   highlighted ? palette.bright : palette.caption,
                   button.place == ButtonPlace::Bar ? palette.bar : palette.backdrop);
}

// A stepper that cannot act on the working copy shows disabled and takes no highlight.
bool CanHighlight(const Program& program, const ScreenButton& button)
{
    return button.place != ButtonPlace::Stepper || StepActs(program.working, *FindStepper(button.hotspot));
}

}  // namespace

void HoverFeedback(Program& program, int32_t x, int32_t y)
{
    const std::optional<HotspotId> hotspot = HotspotAt(program.hotspots, x, y);
    if (IsButton(hotspot)) {
        if (program.window.pointer == Pointer::Hand) return;
        const ScreenButton* button = LiveButton(hotspot, program.screenState);
        if (!button || !CanHighlight(program, *button)) return;
        DrawButtonLook(program, *button, true);
        program.hoveredHotspot = hotspot;
        SetPointer(program.window, Pointer::Hand);
        return;
    }
    if (program.window.pointer == Pointer::Arrow) return;
    SetPointer(program.window, Pointer::Arrow);
    if (const ScreenButton* hovered = LiveButton(program.hoveredHotspot, program.screenState)) {
        DrawButtonLook(program, *hovered, false);
    }
    program.hoveredHotspot.reset();
}
