/*
 * Draws the settings panel from a SettingsPanelView and redraws only what one step changes.
 * DrawSettingsPanel opens a titled panel, draws every row of kSettingsRows with its label, two
 * steppers and value, sets their hotspots, and notes each value's ink rectangle in the caller's
 * SettingsValueInk. DrawSettingsStep later compares the view before and after a step and redraws
 * the stepped value over its wiped ink, each stepper whose look changed and each row whose live
 * flag flipped. The ink array is state shared between these calls, so DrawSettingsPanel must fill
 * it before any step, and each redraw of a value overwrites its entry. Both view.rows and the ink
 * array are indexed by the numeric value of SettingsControl.
 */
#include "ui/settings_panel.h"

#include "ui/buttons.h"

namespace {

constexpr Stepper MinusOf(SettingsControl control) { return {control, StepDirection::Minus}; }
constexpr Stepper PlusOf(SettingsControl control) { return {control, StepDirection::Plus}; }

// Relies on view.rows being in control order, which ViewOfSettings keeps by indexing the same way.
const SettingsRowView& RowView(const SettingsPanelView& view, SettingsControl control)
{
    return view.rows[static_cast<size_t>(control)];
}

// Label and value colour of a row.
Rgb RowColour(const Drawing& drawing, const SettingsRowView& row)
{
    return row.live ? drawing.palette.bright : drawing.palette.disabled;
}

GlyphState LookOf(const SettingsRowView& row, StepDirection direction)
{
    return direction == StepDirection::Minus ? row.minusLook : row.plusLook;
}

const Image& GlyphOf(const Glyphs& glyphs, Stepper stepper, GlyphState look)
{
    return stepper.direction == StepDirection::Minus ? MinusGlyph(glyphs, look) : PlusGlyph(glyphs, look);
}

// Returns a reference, so callers overwrite the stored rectangle in place.
Rect& ValueInk(SettingsValueInk& ink, SettingsControl control) { return ink[static_cast<size_t>(control)]; }

// What the opening drew under an area: the screen outside the panel (kept in the snapshot), the
// frame and the body. A value that ran over the border or past the panel is wiped this way.
void RestorePanelGround(const Drawing& drawing, const PanelPlacement& panel, const Rect& area)
{
    // Clipping keeps the snapshot cut inside the canvas; an empty result, such as an area wholly
    // off the canvas, returns before anything is copied.
    const Rect clipped = IntersectRect(area, drawing.canvas.Bounds());
    if (clipped.IsEmpty()) return;
    CopyImage(drawing.canvas, CutOut(drawing.snapshot, clipped.x, clipped.y, clipped.width, clipped.height),
              clipped.x, clipped.y);
    const Rect inPanel = IntersectRect(clipped, {panel.x, panel.y, panel.width, panel.height});
    // The layers go from outside in: the frame fill overwrites the snapshot inside the panel, then
    // the backdrop overwrites the frame inside the body.
    FillBox(drawing.canvas, inPanel.x, inPanel.y, inPanel.width, inPanel.height, drawing.palette.frame);
    const Rect inBody = IntersectRect(clipped, PanelBody(panel, drawing.profile.lineHeight));
    FillBox(drawing.canvas, inBody.x, inBody.y, inBody.width, inBody.height, drawing.palette.backdrop);
}

// One row: label, both steppers and the value as they are, hotspots set.
void DrawRow(const Drawing& drawing, const SettingsPanelView& view, const PanelPlacement& panel, SettingsValueInk& ink,
             const SettingsRow& row)
{
    const int32_t spacing = drawing.profile.spacing;
    const int32_t y = panel.y + row.line * drawing.profile.lineHeight;
    const SettingsRowView& shown = RowView(view, row.control);
    const Rgb colour = RowColour(drawing, shown);
    Image& canvas = drawing.canvas;
    const Font& font = drawing.fonts.textFont;

    const std::string& label = Text(drawing.texts, row.labelKey);
    // Labels with a hotspot stand one spacing further in: with a spacing of 4, at 12 px instead of
    // 8.
    const int32_t labelX = panel.x + (row.labelHotspot ? 3 : 2) * spacing;
    if (row.labelHotspot) SetHotspot(drawing.hotspots, *row.labelHotspot, TextArea(drawing, labelX, y, label));
    DrawText(canvas, font, labelX, y, label, colour);

    // The stepper side is 4 spacings, so minus spans spacings 50 to 54, plus 56 to 60, and the
    // value starts at 62, leaving two spacings between them.
    const int32_t side = 4 * spacing;
    for (const Stepper stepper : {MinusOf(row.control), PlusOf(row.control)}) {
        const int32_t x = panel.x + (stepper.direction == StepDirection::Minus ? 50 : 56) * spacing;
        SetHotspot(drawing.hotspots, StepperHotspot(stepper), {x, y, side, side});
        CopyImage(canvas, GlyphOf(drawing.glyphs, stepper, LookOf(shown, stepper.direction)), x, y);
    }

    const std::string& value = shown.value;
    const int32_t valueX = panel.x + 62 * spacing;
    SetHotspot(drawing.hotspots, row.valueHotspot, TextArea(drawing, valueX, y, value));
    // The ink is measured separately from the hotspot area and kept, so that the first step redraw
    // can wipe exactly what this full, unfitted value drew.
    ValueInk(ink, row.control) = TextCover(font, valueX, y, value);
    DrawText(canvas, font, valueX, y, value, colour);
}

// The fitted text covers a shorter one of its row, but not the full length of a name the opening
// drew, nor a wider cut of another: what the value drew last is wiped first.
void DrawSteppedValue(const Drawing& drawing, const SettingsPanelView& view, const PanelPlacement& panel,
                      SettingsValueInk& ink, SettingsControl control)
{
    const SettingsRow& row = RowOf(control);
    const SettingsRowView& shown = RowView(view, control);
    // A fixed character count keeps the field width steady; a Columns value "9" becomes "9" and
    // nine spaces.
    const std::string value = FitToCharacters(shown.value, row.fittedCharacters);
    Rect& valueInk = ValueInk(ink, control);
    // The wipe must come before the draw, or it would erase the new text.
    RestorePanelGround(drawing, panel, valueInk);
    DrawTextField(drawing, row.valueHotspot, value, RowColour(drawing, shown), drawing.palette.backdrop);
    // The new ink is measured where DrawTextField placed the text, read back from the row's value
    // hotspot.
    const Hotspot spot = FindHotspot(drawing.hotspots, row.valueHotspot);
    valueInk = TextCover(drawing.fonts.textFont, spot.x, spot.y, value);
}

// A custom-board row that became live or greyed out: its label, value and steppers.
void DrawSwitchedRow(const Drawing& drawing, const SettingsPanelView& view, const PanelPlacement& panel,
                     SettingsValueInk& ink, const SettingsRow& row)
{
    const SettingsRowView& shown = RowView(view, row.control);
    // Only rows with a label hotspot redraw their label in the new colour; the others keep what
    // the opening drew.
    if (row.labelHotspot) {
        DrawTextField(drawing, *row.labelHotspot, Text(drawing.texts, row.labelKey), RowColour(drawing, shown),
                       drawing.palette.backdrop);
    }
    DrawSteppedValue(drawing, view, panel, ink, row.control);
    DrawStepper(drawing, MinusOf(row.control), shown.minusLook);
    DrawStepper(drawing, PlusOf(row.control), shown.plusLook);
}

// OK stands 3P to the left of Cancel in the bottom right corner.
void DrawPanelButtons(const Drawing& drawing, const PanelPlacement& panel)
{
    const std::string& cancel = Text(drawing.texts, "tRequesterCANCEL");
    const std::string& ok = Text(drawing.texts, "tRequesterOK");
    const TextSize cancelSize = MeasureText(drawing.fonts.textFont, cancel);
    const TextSize okSize = MeasureText(drawing.fonts.textFont, ok);
    // Cancel ends 16 px from the right edge. With panel.x 100, width 600, Cancel 60 wide, OK 30
    // wide and spacing 4: cancelX = 624 and okX = 624 - 12 - 30 = 582.
    const int32_t cancelX = panel.x + panel.width - cancelSize.width - 16;
    const int32_t okX = cancelX - 3 * drawing.profile.spacing - okSize.width;
    SetHotspot(drawing.hotspots, HotspotId::SettingsCancel,
               {cancelX, panel.y + panel.height - cancelSize.height - 8, cancelSize.width, cancelSize.height});
    SetHotspot(drawing.hotspots, HotspotId::SettingsOk,
               {okX, panel.y + panel.height - okSize.height - 8, okSize.width, okSize.height});
    // DrawTextAt gets no coordinates, only the hotspot id, so both SetHotspot calls must come
    // first.
    DrawTextAt(drawing, drawing.canvas, HotspotId::SettingsCancel, cancel, drawing.palette.caption);
    DrawTextAt(drawing, drawing.canvas, HotspotId::SettingsOk, ok, drawing.palette.caption);
}

}  // namespace

PanelPlacement DrawSettingsPanel(const Drawing& drawing, const SettingsPanelView& view, SettingsValueInk& ink)
{
    const PanelPlacement panel =
        DrawTitledPanel(drawing, drawing.profile.panelWidth, drawing.profile.panelHeight, "tMainSETTINGS");
    // This loop is what fills every entry of the ink array that later step redraws read.
    for (const SettingsRow& row : kSettingsRows) DrawRow(drawing, view, panel, ink, row);
    DrawPanelButtons(drawing, panel);
    return panel;
}

void DrawStepper(const Drawing& drawing, Stepper stepper, GlyphState look)
{
    // The glyph goes to the stepper's hotspot, so this is only meaningful after DrawRow has set
    // it.
    DrawGlyphButton(drawing, StepperHotspot(stepper), GlyphOf(drawing.glyphs, stepper, look));
}

void DrawSettingsStep(const Drawing& drawing, const SettingsPanelView& before, const SettingsPanelView& after,
                      const PanelPlacement& panel, SettingsValueInk& ink, SettingsControl control)
{
    // The stepped value is always redrawn, even when its text did not change.
    DrawSteppedValue(drawing, after, panel, ink, control);
    for (const StepDirection direction : {StepDirection::Minus, StepDirection::Plus}) {
        const GlyphState look = LookOf(RowView(after, control), direction);
        // A stepper is redrawn only when its resting look differs between the views, for example
        // going from Normal to Disabled.
        if (look != LookOf(RowView(before, control), direction)) DrawStepper(drawing, {control, direction}, look);
    }
    // Every row is checked, because a step of one control can flip the live flag of others. A
    // switched row gets its value and both steppers redrawn, whatever their looks.
    for (const SettingsRow& row : kSettingsRows) {
        if (RowView(before, row.control).live != RowView(after, row.control).live) {
            DrawSwitchedRow(drawing, after, panel, ink, row);
        }
    }
}
