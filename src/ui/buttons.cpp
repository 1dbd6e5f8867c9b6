/*
 * Draws text and glyphs with their top left corner at a registered hotspot's corner, and measures
 * text so a caller can lay out a button. Each function looks its hotspot up by id in the drawing's
 * registry.
 */
#include "ui/buttons.h"

void DrawTextButton(const Drawing& drawing, HotspotId hotspot, std::string_view text, Rgb colour, Rgb background)
{
    // A caption is drawn exactly as a field's text: same font, same corner, on the given
    // background.
    DrawTextField(drawing, hotspot, text, colour, background);
}

void DrawTextField(const Drawing& drawing, HotspotId hotspot, std::string_view text, Rgb colour, Rgb background)
{
    const Hotspot spot = FindHotspot(drawing.hotspots, hotspot);
    DrawTextOn(drawing.canvas, drawing.fonts.textFont, spot.x, spot.y, text, colour, background);
}

void DrawTextAt(const Drawing& drawing, Image& target, HotspotId hotspot, std::string_view text, Rgb colour)
{
    const Hotspot spot = FindHotspot(drawing.hotspots, hotspot);
    DrawText(target, drawing.fonts.textFont, spot.x, spot.y, text, colour);
}

void DrawGlyphButton(const Drawing& drawing, HotspotId hotspot, const Image& glyph)
{
    const Hotspot spot = FindHotspot(drawing.hotspots, hotspot);
    CopyImage(drawing.canvas, glyph, spot.x, spot.y);
}

Rect TextArea(const Drawing& drawing, int32_t x, int32_t y, std::string_view text)
{
    // The font gives only the size; the corner is the (x, y) passed in.
    const TextSize size = MeasureText(drawing.fonts.textFont, text);
    return {x, y, size.width, size.height};
}
