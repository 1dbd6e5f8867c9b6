#include "ui/buttons.h"

#include "ui/canvas.h"


void DrawTextButton(Program& program, HotspotId hotspot, std::string_view text, Rgb colour, Rgb background)
{
    const Hotspot spot = FindHotspot(program.hotspots, hotspot);
    DrawTextOn(program.canvas, program.fonts.textFont, spot.x, spot.y, text, colour, background);
    PresentPass(program.window, program.canvas);
}

void DrawGlyphButton(Program& program, HotspotId hotspot, const Image& glyph)
{
    const Hotspot spot = FindHotspot(program.hotspots, hotspot);
    CopyImage(program.canvas, glyph, spot.x, spot.y);
    PresentPass(program.window, program.canvas);
}
