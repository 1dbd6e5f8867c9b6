// The look of a box size: its profile row, the palette, the three fonts, the tiles and the glyphs.
// One function builds it, at start-up and on a new box size; drawing only reads it.
#pragma once

#include "platform/image.h"
#include "ui/fonts.h"
#include "ui/metrics.h"
#include "ui/tiles.h"

struct Look {
    BoxSizeProfile profile{};
    Palette palette;
    Fonts fonts;
    Tiles tiles;
    Glyphs glyphs;
};

// Everything drawn at the box size of the profile: the text and large fonts, the covered tile, the
// cell tiles (with their number font) and the steppers' glyphs. What cannot be made keeps what it
// had.
void BuildLook(Look& look, const BoxSizeProfile& profile, const Image& flagPicture, const Image& minePicture);
