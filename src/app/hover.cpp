/*
 * Gives feedback as the mouse moves. Over a button that is live on the current screen and able to
 * act, it draws the button highlighted, remembers its hotspot and sets the hand pointer. Off every
 * button, it restores the arrow and redraws the remembered button at rest. The pointer's shape
 * serves as the state, so drawing happens only when the mouse crosses between a button and
 * something else.
 */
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
        DrawStepper(DrawingOf(program), stepper, highlighted ? GlyphState::Highlighted : RestingLook(program.screen.working, stepper));
        return;
    }
    const Palette& palette = program.look.palette;
    DrawTextButton(DrawingOf(program), button.hotspot, Text(program.texts, button.captionKey),
                   highlighted ? palette.bright : palette.caption,
                   button.place == ButtonPlace::Bar ? palette.bar : palette.backdrop);
}

// A stepper that cannot act on the working copy shows disabled and takes no highlight.
bool CanHighlight(const Program& program, const ScreenButton& button)
{
    return button.place != ButtonPlace::Stepper || StepActs(program.screen.working, *FindStepper(button.hotspot));
}

}  // namespace

void HoverFeedback(Program& program, int32_t x, int32_t y)
{
    const std::optional<HotspotId> hotspot = HotspotAt(program.screen.hotspots, x, y);
    if (IsButton(hotspot)) {
        // With the hand already showing, moving straight from one button onto another draws
        // nothing, so the first button keeps its highlight and stays remembered.
        if (program.services.window.pointer == Pointer::Hand) return;
        const ScreenButton* button = LiveButton(hotspot, program.screen.state);
        if (!button || !CanHighlight(program, *button)) return;
        DrawButtonLook(program, *button, true);
        program.screen.hoveredHotspot = hotspot;
        SetPointer(program.services.window, Pointer::Hand);
        return;
    }
    if (program.services.window.pointer == Pointer::Arrow) return;
    SetPointer(program.services.window, Pointer::Arrow);
    // The remembered hotspot is looked up again for the current screen; if it is not live there,
    // it is not redrawn.
    if (const ScreenButton* hovered = LiveButton(program.screen.hoveredHotspot, program.screen.state)) {
        DrawButtonLook(program, *hovered, false);
    }
    program.screen.hoveredHotspot.reset();
}
