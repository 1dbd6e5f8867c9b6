// What every drawing function works with: the images it draws into, the hotspot registry where it
// lays out the buttons it draws, and what it draws with, read-only. The program hands one out for
// each piece of work; drawing never presents: what it touched is marked on the canvas, and the
// event loop shows that once the event is handled.
#pragma once

#include <span>
#include <string_view>

#include "platform/image.h"
#include "storage/text_catalog.h"
#include "ui/fonts.h"
#include "ui/hotspots.h"
#include "ui/metrics.h"
#include "ui/tiles.h"

// A button of the status bar: its hotspot and the caption it shows in Idle.
struct BarButton {
    HotspotId hotspot;
    std::string_view captionKey;
};

struct Drawing {
    Image& canvas;
    Image& snapshot;  // the screen kept while a panel covers it
    HotspotRegistry& hotspots;
    const Fonts& fonts;
    const Palette& palette;
    const BoxSizeProfile& profile;  // of the box size in force
    const TextCatalog& texts;
    const Tiles& tiles;
    const Glyphs& glyphs;
    std::span<const BarButton> barButtons;  // from the left
};
