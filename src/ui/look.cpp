/*
 * Copies the profile into the look, then builds the fonts, tiles and glyphs at its sizes.
 */
#include "ui/look.h"

void BuildLook(Look& look, const BoxSizeProfile& profile, const Image& flagPicture, const Image& minePicture)
{
    look.profile = profile;
    LoadFonts(look.fonts, profile);
    BuildCoveredTile(look.tiles, profile.cellSize, look.palette);
    // Uses the number font loaded just above.
    BuildCellTiles(look.tiles, look.fonts.numberFont, profile.cellSize, look.palette, flagPicture, minePicture);
    BuildGlyphs(look.glyphs, 4 * profile.spacing, look.palette);
}
