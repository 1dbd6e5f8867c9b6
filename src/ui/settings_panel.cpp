#include "ui/settings_panel.h"

#include "ui/buttons.h"
#include "ui/canvas.h"
#include "ui/panel_frame.h"

namespace {

constexpr Stepper MinusOf(SettingsControl control) { return {control, StepDirection::Minus}; }
constexpr Stepper PlusOf(SettingsControl control) { return {control, StepDirection::Plus}; }

std::string ValueOf(const Program& program, SettingsControl control)
{
    return ValueText(program.working, control, program.texts, program.languages.list, program.profiles);
}

bool CustomBoardLive(const Program& program) { return program.working.settings.difficulty == Custom; }

// Label and value colour of a row: the custom-board rows are grey unless the board is custom.
Rgb RowColour(const Program& program, SettingsControl control)
{
    return IsCustomBoardRow(control) && !CustomBoardLive(program) ? program.palette.disabled : program.palette.bright;
}

const Image& GlyphOf(const Glyphs& glyphs, Stepper stepper, GlyphState look)
{
    return stepper.direction == StepDirection::Minus ? MinusGlyph(glyphs, look) : PlusGlyph(glyphs, look);
}

Rect TextArea(const Program& program, int32_t x, int32_t y, std::string_view text)
{
    const TextSize size = MeasureText(program.fonts.textFont, text);
    return {x, y, size.width, size.height};
}

Rect& ValueInk(Program& program, SettingsControl control)
{
    return program.settingsValueInk[static_cast<size_t>(control)];
}

// What the opening drew under an area: the screen outside the panel (kept in the snapshot), the
// frame and the body. A value that ran over the border or past the panel is wiped this way.
void RestorePanelGround(Program& program, const Rect& area)
{
    const Rect clipped = IntersectRect(area, program.canvas.Bounds());
    if (clipped.IsEmpty()) return;
    CopyImage(program.canvas, CutOut(program.screenSnapshot, clipped.x, clipped.y, clipped.width, clipped.height),
              clipped.x, clipped.y);
    const PanelPlacement& panel = program.panel;
    const Rect inPanel = IntersectRect(clipped, {panel.x, panel.y, panel.width, panel.height});
    FillBox(program.canvas, inPanel.x, inPanel.y, inPanel.width, inPanel.height, program.palette.frame);
    const Rect inBody = IntersectRect(clipped, PanelBody(panel, ProfileInForce(program).lineHeight));
    FillBox(program.canvas, inBody.x, inBody.y, inBody.width, inBody.height, program.palette.backdrop);
}

// One row inside the open pass: label, both steppers and the value as they are, hotspots set.
void DrawRow(Program& program, const SettingsRow& row)
{
    const int32_t spacing = ProfileInForce(program).spacing;
    const PanelPlacement& panel = program.panel;
    const int32_t y = panel.y + row.line * ProfileInForce(program).lineHeight;
    const Rgb colour = RowColour(program, row.control);
    Image& canvas = program.canvas;
    const Font& font = program.fonts.textFont;

    const std::string& label = Text(program.texts, row.labelKey);
    const int32_t labelX = panel.x + (row.labelHotspot ? 3 : 2) * spacing;
    if (row.labelHotspot) SetHotspot(program.hotspots, *row.labelHotspot, TextArea(program, labelX, y, label));
    DrawText(canvas, font, labelX, y, label, colour);

    const int32_t side = 4 * spacing;
    for (const Stepper stepper : {MinusOf(row.control), PlusOf(row.control)}) {
        const int32_t x = panel.x + (stepper.direction == StepDirection::Minus ? 50 : 56) * spacing;
        SetHotspot(program.hotspots, StepperHotspot(stepper), {x, y, side, side});
        CopyImage(canvas, GlyphOf(program.glyphs, stepper, RestingLook(program, stepper)), x, y);
    }

    const std::string value = ValueOf(program, row.control);
    const int32_t valueX = panel.x + 62 * spacing;
    const Rect& ink = ValueInk(program, row.control) = TextArea(program, valueX, y, value);
    SetHotspot(program.hotspots, row.valueHotspot, {ink.x, ink.y, ink.width, ink.height});
    DrawText(canvas, font, valueX, y, value, colour);
}

// OK stands 3P to the left of Cancel in the bottom right corner.
void DrawPanelButtons(Program& program)
{
    const PanelPlacement& panel = program.panel;
    const std::string& cancel = Text(program.texts, "tRequesterCANCEL");
    const std::string& ok = Text(program.texts, "tRequesterOK");
    const TextSize cancelSize = MeasureText(program.fonts.textFont, cancel);
    const TextSize okSize = MeasureText(program.fonts.textFont, ok);
    const int32_t cancelX = panel.x + panel.width - cancelSize.width - 16;
    const int32_t okX = cancelX - 3 * ProfileInForce(program).spacing - okSize.width;
    SetHotspot(program.hotspots, HotspotId::SettingsCancel,
               {cancelX, panel.y + panel.height - cancelSize.height - 8, cancelSize.width, cancelSize.height});
    SetHotspot(program.hotspots, HotspotId::SettingsOk,
               {okX, panel.y + panel.height - okSize.height - 8, okSize.width, okSize.height});
    for (const auto& [hotspot, caption] : {std::pair{HotspotId::SettingsCancel, &cancel}, std::pair{HotspotId::SettingsOk, &ok}}) {
        const Hotspot spot = FindHotspot(program.hotspots, hotspot);
        DrawText(program.canvas, program.fonts.textFont, spot.x, spot.y, *caption, program.palette.caption);
    }
}

}  // namespace

void DrawSettingsPanel(Program& program)
{
    const BoxSizeProfile& profile = ProfileInForce(program);
    program.panel = CentredPanel(program.canvas.width, program.canvas.height, profile.panelWidth, profile.panelHeight);
    DrawPanelFrame(program.canvas, program.panel, profile.lineHeight, program.palette);
    DrawText(program.canvas, program.fonts.textFont, program.panel.x + 2 * profile.spacing,
             program.panel.y + profile.lineHeight / 2, Text(program.texts, "tMainSETTINGS"), program.palette.bright);
    for (const SettingsRow& row : kSettingsRows) DrawRow(program, row);
    DrawPanelButtons(program);
    program.screenState = ScreenState::SettingsPanel;
    PresentPass(program.window, program.canvas);
}

GlyphState RestingLook(const Program& program, Stepper stepper)
{
    return StepActs(program.working, stepper) ? GlyphState::Normal : GlyphState::Disabled;
}

void DrawStepper(Program& program, Stepper stepper, GlyphState look)
{
    DrawGlyphButton(program, StepperHotspot(stepper), GlyphOf(program.glyphs, stepper, look));
}

// The fitted text covers a shorter one of its row, but not the full length of a name the opening
// drew, nor a wider cut of another: what the value drew last is wiped first.
void DrawSteppedValue(Program& program, SettingsControl control)
{
    const SettingsRow& row = RowOf(control);
    const std::string value = FitToCharacters(ValueOf(program, control), row.fittedCharacters);
    Rect& ink = ValueInk(program, control);
    RestorePanelGround(program, ink);
    DrawTextButton(program, row.valueHotspot, value, RowColour(program, control), program.palette.backdrop);
    const Hotspot spot = FindHotspot(program.hotspots, row.valueHotspot);
    ink = TextArea(program, spot.x, spot.y, value);
}

void DrawCustomBoardRows(Program& program)
{
    for (const SettingsRow& row : kSettingsRows) {
        if (!row.labelHotspot) continue;
        DrawTextButton(program, *row.labelHotspot, Text(program.texts, row.labelKey), RowColour(program, row.control),
                       program.palette.backdrop);
        DrawSteppedValue(program, row.control);
        for (const Stepper stepper : {MinusOf(row.control), PlusOf(row.control)}) {
            DrawStepper(program, stepper, RestingLook(program, stepper));
        }
    }
}

void ClearSettingsPanelHotspots(HotspotRegistry& registry)
{
    for (const SettingsRow& row : kSettingsRows) {
        for (const HotspotId id : {row.minusHotspot, row.plusHotspot, row.valueHotspot}) ClearHotspot(registry, id);
        if (row.labelHotspot) ClearHotspot(registry, *row.labelHotspot);
    }
    ClearHotspot(registry, HotspotId::SettingsOk);
    ClearHotspot(registry, HotspotId::SettingsCancel);
}
