/*
 * Helpers over the program record: the canvas size and the clock in force, the title fitted beside
 * the main thread, a drawing context built from the current look, and presenting only the canvas's
 * dirty area.
 */
#include "app/program.h"

#include "app/screen_buttons.h"
#include "platform/clock.h"

CanvasSize CanvasSizeInForce(const Program& program)
{
    const GameSettings& settings = program.kept.settings;
    return CanvasSizeFor(settings.columns, settings.rows, program.look.profile);
}

// A clock fixed by a test wins over the monotonic one.
int64_t Now(const Program& program) { return program.platform.fixedClockMs.value_or(MonotonicMs()); }

Image TakeFittedTitle(Program& program)
{
    if (!program.titleFitting.valid()) return {};
    return program.titleFitting.get().value_or(Image{});
}

Drawing DrawingOf(Program& program)
{
    return {program.screen.canvas, program.screen.snapshot, program.screen.hotspots, program.look.fonts, program.look.palette,
            program.look.profile, program.texts, program.look.tiles, program.look.glyphs, BarButtons()};
}

void PresentDrawn(Program& program)
{
    const Rect drawn = TakeDirty(program.screen.canvas);
    if (!drawn.IsEmpty()) PresentCanvas(program.services.window, program.screen.canvas, drawn);
}
