// Drawing the named buttons and fields: a text or a glyph at a hotspot's corner.
#pragma once

#include <string_view>

#include "ui/drawing.h"

// The text at the hotspot's corner on a background, in TextFont.
void DrawTextButton(const Drawing& drawing, HotspotId hotspot, std::string_view text, Rgb colour, Rgb background);
// The glyph with its corner at the hotspot's.
void DrawGlyphButton(const Drawing& drawing, HotspotId hotspot, const Image& glyph);
