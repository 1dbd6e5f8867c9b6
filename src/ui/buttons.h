// Drawing the named buttons and fields: a text or a glyph at a hotspot's corner.
#pragma once

#include <string_view>

#include "app/program.h"

// The text at the hotspot's corner on a background, in TextFont, in one pass on the canvas.
void DrawTextButton(Program& program, HotspotId hotspot, std::string_view text, Rgb colour, Rgb background);
// The glyph with its corner at the hotspot's, in one pass on the canvas.
void DrawGlyphButton(Program& program, HotspotId hotspot, const Image& glyph);

