/*
 * Centres a panel on the canvas, fills it in `frame` with a `backdrop` body below a two-line title
 * band, and writes its title.
 */
#include "ui/panel_frame.h"

PanelPlacement CentredPanel(int32_t canvasWidth, int32_t canvasHeight, int32_t width, int32_t height)
{
    // Each size is halved separately, rounding toward zero: a canvas 253 wide and a panel 100 wide
    // put x at 126 - 50 = 76.
    return {canvasWidth / 2 - width / 2, canvasHeight / 2 - height / 2, width, height};
}

void DrawPanelFrame(Image& image, const PanelPlacement& panel, int32_t lineHeight, const Palette& palette)
{
    FillBox(image, panel.x, panel.y, panel.width, panel.height, palette.frame);
    const Rect body = PanelBody(panel, lineHeight);
    FillBox(image, body.x, body.y, body.width, body.height, palette.backdrop);
}

Rect PanelBody(const PanelPlacement& panel, int32_t lineHeight)
{
    // With lineHeight 14, the body starts 28 below the top and is 30 shorter than the panel.
    return {panel.x + 2, panel.y + 2 * lineHeight, panel.width - 4, panel.height - 2 * lineHeight - 2};
}

PanelPlacement DrawTitledPanel(const Drawing& drawing, int32_t width, int32_t height, std::string_view titleKey)
{
    const BoxSizeProfile& profile = drawing.profile;
    const PanelPlacement panel = CentredPanel(drawing.canvas.width, drawing.canvas.height, width, height);
    DrawPanelFrame(drawing.canvas, panel, profile.lineHeight, drawing.palette);
    // The title is indented 2 * spacing and stands half a line below the panel's top.
    DrawText(drawing.canvas, drawing.fonts.textFont, panel.x + 2 * profile.spacing, panel.y + profile.lineHeight / 2,
             Text(drawing.texts, titleKey), drawing.palette.bright);
    return panel;
}
