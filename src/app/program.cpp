#include "app/program.h"

#include <algorithm>

#include "app/screen_buttons.h"
#include "platform/clock.h"

const BoxSizeProfile& ProfileInForce(const Program& program)
{
    return program.profiles[static_cast<size_t>(std::clamp(program.settings.boxSize, 0, kBoxSizeCount - 1))];
}

int64_t Now(const Program& program) { return program.platform.fixedClockMs.value_or(MonotonicMs()); }

Image TakeFittedTitle(Program& program)
{
    if (!program.titleFitting.valid()) return {};
    return program.titleFitting.get().value_or(Image{});
}

Drawing DrawingOf(Program& program)
{
    return {program.canvas, program.screenSnapshot, program.hotspots, program.fonts, program.palette,
            ProfileInForce(program), program.texts, program.tiles, program.glyphs, BarButtons()};
}

void PresentDrawn(Program& program)
{
    const Rect drawn = TakeDirty(program.canvas);
    if (!drawn.IsEmpty()) PresentCanvas(program.window, program.canvas, drawn);
}
