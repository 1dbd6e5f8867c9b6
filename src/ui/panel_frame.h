// The frame every panel shares: a `frame` rectangle with a two-line title band and a `backdrop`
// body, centred on the canvas, with the panel's title in the band.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/image.h"
#include "ui/drawing.h"
#include "ui/metrics.h"

using PanelPlacement = Rect;

// A panel of the given size centred on a canvas (integer halves).
PanelPlacement CentredPanel(int32_t canvasWidth, int32_t canvasHeight, int32_t width, int32_t height);
// The shared frame: the whole panel in `frame`, then the body below the two-line title band in
// `backdrop`.
void DrawPanelFrame(Image& image, const PanelPlacement& panel, int32_t lineHeight, const Palette& palette);
// The body of a panel: below the title band, inside the two-pixel border.
Rect PanelBody(const PanelPlacement& panel, int32_t lineHeight);
// A panel of the given size centred on the canvas: its frame, and the title of titleKey in the band
// in `bright`. Returns where it stands.
PanelPlacement DrawTitledPanel(const Drawing& drawing, int32_t width, int32_t height, std::string_view titleKey);
