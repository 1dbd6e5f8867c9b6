// Drawing the named buttons and fields: a text or a glyph at a hotspot's corner, and the area a
// text covers, which lays a button out.
#pragma once

#include <string_view>

#include "ui/drawing.h"

// A button's caption at its hotspot's corner on a background, in TextFont.
void DrawTextButton(const Drawing& drawing, HotspotId hotspot, std::string_view text, Rgb colour, Rgb background);
// A field's text (a value, a label) in the same manner: on its background, over what it showed.
void DrawTextField(const Drawing& drawing, HotspotId hotspot, std::string_view text, Rgb colour, Rgb background);
// The text at the hotspot's corner, in TextFont, straight onto the target (the canvas, or the
// snapshot when the screen behind a panel is redrawn).
void DrawTextAt(const Drawing& drawing, Image& target, HotspotId hotspot, std::string_view text, Rgb colour);
// The glyph with its corner at the hotspot's.
void DrawGlyphButton(const Drawing& drawing, HotspotId hotspot, const Image& glyph);
// Where the text stands in TextFont with its corner at (x, y).
Rect TextArea(const Drawing& drawing, int32_t x, int32_t y, std::string_view text);
