#include "ui/buttons.h"

void DrawTextButton(const Drawing& drawing, HotspotId hotspot, std::string_view text, Rgb colour, Rgb background)
{
    const Hotspot spot = FindHotspot(drawing.hotspots, hotspot);
    DrawTextOn(drawing.canvas, drawing.fonts.textFont, spot.x, spot.y, text, colour, background);
}

void DrawGlyphButton(const Drawing& drawing, HotspotId hotspot, const Image& glyph)
{
    const Hotspot spot = FindHotspot(drawing.hotspots, hotspot);
    CopyImage(drawing.canvas, glyph, spot.x, spot.y);
}
