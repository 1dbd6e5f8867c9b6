/*
 * Lays out and draws the status bar and the board. Layout writes each button's and field's
 * rectangle into the shared hotspot registry, and the drawing steps then place their text at those
 * rectangles, so layout must run first. Buttons are placed from the left edge and fields from the
 * right edge. Drawing is passed const, but its canvas, snapshot and hotspots are written through
 * it.
 */
#include "ui/main_screen.h"

#include <cstdio>
#include <iterator>

#include "ui/buttons.h"

namespace {

// The same placeholders size the fields when they are laid out, so later values are drawn into
// areas as wide as these.
constexpr const char* kZeroMines = "000";
constexpr const char* kZeroTime = "0:00:00";

// Only button 0 takes its caption from startKey, which switches between start and stop; the others
// keep their own key.
std::string_view CaptionOf(const Drawing& drawing, size_t button, std::string_view startKey)
{
    return button == 0 ? startKey : drawing.barButtons[button].captionKey;
}

void SetToText(const Drawing& drawing, HotspotId hotspot, int32_t x, int32_t y, std::string_view text)
{
    SetHotspot(drawing.hotspots, hotspot, TextArea(drawing, x, y, text));
}

// Every status-bar text stands at this y.
int32_t StatusTextTop(const Drawing& drawing)
{
    // Centres one text line in the bar: with barHeight 30 and a text height of 14, the top is at
    // 8.
    return (drawing.profile.barHeight - MeasureText(drawing.fonts.textFont, " ").height) / 2;
}

// The four buttons from the left, each as wide as its caption and 2P apart.
void LayOutButtons(const Drawing& drawing, std::string_view startKey)
{
    const int32_t spacing = drawing.profile.spacing;
    const int32_t top = StatusTextTop(drawing);
    // Each button starts at the previous x plus its width plus 2 * spacing. With spacing 4, the
    // first button is at 6, and a 40-wide caption puts the next one at 54.
    int32_t x = spacing + 2;
    for (size_t i = 0; i < drawing.barButtons.size(); ++i) {
        SetToText(drawing, drawing.barButtons[i].hotspot, x, top, Text(drawing.texts, CaptionOf(drawing, i, startKey)));
        // Reads back the width just stored, so the step follows the area TextArea gave.
        x += FindHotspot(drawing.hotspots, drawing.barButtons[i].hotspot).width + 2 * spacing;
    }
}

// The six fields from the right edge leftwards, each as wide as what it shows.
void LayOutFields(const Drawing& drawing)
{
    const int32_t spacing = drawing.profile.spacing;
    const int32_t top = StatusTextTop(drawing);
    const Font& font = drawing.fonts.textFont;
    const auto width = [&](std::string_view text) { return MeasureText(font, text).width; };

    // Right to left: each label stands spacing to the left of its value, and each label-value pair
    // stands 2 * spacing to the left of the next pair. Both time fields are as wide as "0:00:00".
    int32_t x = drawing.canvas.width - spacing - width(kZeroTime) - 2;
    SetToText(drawing, HotspotId::ValBestTime, x, top, kZeroTime);
    x -= spacing + width(Text(drawing.texts, "tMainBESTTIME"));
    SetToText(drawing, HotspotId::BestTime, x, top, Text(drawing.texts, "tMainBESTTIME"));
    x -= 2 * spacing + width(kZeroTime);
    SetToText(drawing, HotspotId::ValTime, x, top, kZeroTime);
    x -= spacing + width(Text(drawing.texts, "tMainTIME"));
    SetToText(drawing, HotspotId::Time, x, top, Text(drawing.texts, "tMainTIME"));
    x -= 2 * spacing + width(kZeroMines);
    SetToText(drawing, HotspotId::ValMines, x, top, kZeroMines);
    x -= spacing + width(Text(drawing.texts, "tMainMINES"));
    SetToText(drawing, HotspotId::Mines, x, top, Text(drawing.texts, "tMainMINES"));
}

void DrawButtonCaptions(const Drawing& drawing, Image& target, std::string_view startKey)
{
    for (size_t i = 0; i < drawing.barButtons.size(); ++i) {
        DrawTextAt(drawing, target, drawing.barButtons[i].hotspot, Text(drawing.texts, CaptionOf(drawing, i, startKey)), drawing.palette.caption);
    }
}

void DrawFields(const Drawing& drawing, Image& target, Rgb colour)
{
    DrawTextAt(drawing, target, HotspotId::Mines, Text(drawing.texts, "tMainMINES"), colour);
    DrawTextAt(drawing, target, HotspotId::ValMines, kZeroMines, colour);
    DrawTextAt(drawing, target, HotspotId::Time, Text(drawing.texts, "tMainTIME"), colour);
    DrawTextAt(drawing, target, HotspotId::ValTime, kZeroTime, colour);
    DrawTextAt(drawing, target, HotspotId::BestTime, Text(drawing.texts, "tMainBESTTIME"), colour);
    DrawTextAt(drawing, target, HotspotId::ValBestTime, kZeroTime, colour);
}

// The bar's background and its two-pixel separator, from the left edge to width.
void DrawBarBackground(const Drawing& drawing, Image& target, int32_t width)
{
    const int32_t barHeight = drawing.profile.barHeight;
    FillBox(target, 0, 0, width, barHeight, drawing.palette.bar);
    FillBox(target, 0, barHeight - 2, width, 2, drawing.palette.frame);
}

void LayOutAndDrawBar(const Drawing& drawing, Image& target, Rgb fieldColour)
{
    // The background goes down first. Layout then comes before drawing, because DrawTextAt places
    // text at the hotspots.
    DrawBarBackground(drawing, target, target.width);
    LayOutButtons(drawing, "tMainSTART");
    LayOutFields(drawing);
    DrawButtonCaptions(drawing, target, "tMainSTART");
    DrawFields(drawing, target, fieldColour);
}

const Image& TileOf(const Tiles& tiles, const Board& board, const CellRef& cell)
{
    switch (State(board, cell.column, cell.row)) {
    case CellState::MarkedMine: return tiles.markedMine;
    case CellState::MarkedFlag: return tiles.markedFlag;
    case CellState::Uncovered: {
        const int32_t count = TileForCount(board, cell.column, cell.row);
        // An uncovered cell with count 0 shows the empty tile; any other count indexes the number
        // tiles directly.
        return count == 0 ? tiles.empty : tiles.number[static_cast<size_t>(count)];
    }
    // Every other state shows the covered tile.
    default: return tiles.covered;
    }
}

}  // namespace

std::string MineCountText(int32_t count)
{
    char digits[16];
    // "%03d" pads to at least three digits: 7 gives "007", 1234 gives "1234" and -5 gives "-05".
    // Any int fits in 16 bytes.
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(count));
    return digits;
}

void MainScreenDraw(const Drawing& drawing, int32_t columns, int32_t rows, CellPositionGrid& cellPositions,
                    HitMap& hitMap)
{
    Image& canvas = drawing.canvas;
    FillImage(canvas, drawing.palette.backdrop);
    LayOutAndDrawBar(drawing, canvas, drawing.palette.bright);

    const BoxSizeProfile& profile = drawing.profile;
    // Clamped before the grid is built, so the grid and the loops below agree on the size.
    columns = ClampBoardSide(columns);
    rows = ClampBoardSide(rows);
    BuildCellPositionGrid(cellPositions, columns, rows, profile);
    // Columns and rows count from 1.
    for (int32_t c = 1; c <= columns; ++c) {
        for (int32_t r = 1; r <= rows; ++r) {
            const CellPosition& position = PositionOf(cellPositions, c, r);
            CopyImage(canvas, drawing.tiles.covered, position.x, position.y);
        }
    }
    // Painted after the positions are rebuilt, over the whole canvas.
    PaintHitMap(hitMap, canvas.width, canvas.height, cellPositions, profile.cellSize);
}

void StatusBarDraw(const Drawing& drawing, Image& target) { LayOutAndDrawBar(drawing, target, drawing.palette.caption); }

void PlayingBarDraw(const Drawing& drawing, int32_t mines, const std::string& bestTime)
{
    const Palette& palette = drawing.palette;
    Image& canvas = drawing.canvas;
    const Hotspot valMines = FindHotspot(drawing.hotspots, HotspotId::ValMines);
    // Blanks the value area, as wide as the mines value and as tall as the mines label, before the
    // count is drawn over it.
    FillBox(canvas, valMines.x, valMines.y, valMines.width, FindHotspot(drawing.hotspots, HotspotId::Mines).height, palette.bar);
    DrawTextOn(canvas, drawing.fonts.textFont, valMines.x, valMines.y, MineCountText(mines), palette.bright, palette.bar);
    // An empty best time leaves the field as it was drawn before.
    if (!bestTime.empty()) {
        const Hotspot valBest = FindHotspot(drawing.hotspots, HotspotId::ValBestTime);
        DrawTextOn(canvas, drawing.fonts.textFont, valBest.x, valBest.y, bestTime, palette.bright, palette.bar);
    }

    // Redraws the bar only up to the mines label, so the fields stay. The buttons are then laid
    // out again because the stop caption's width differs.
    DrawBarBackground(drawing, canvas, FindHotspot(drawing.hotspots, HotspotId::Mines).x);
    LayOutButtons(drawing, "tMainSTOP");
    DrawButtonCaptions(drawing, canvas, "tMainSTOP");

    // Starts at 1: the start button keeps its stop caption, and the other buttons are redrawn in
    // the disabled colour.
    for (size_t i = 1; i < drawing.barButtons.size(); ++i) {
        DrawTextButton(drawing, drawing.barButtons[i].hotspot, Text(drawing.texts, drawing.barButtons[i].captionKey), palette.disabled,
                       palette.bar);
    }
}

void DrawStatusButtons(const Drawing& drawing, ButtonLook look, std::string_view startKey)
{
    const Palette& palette = drawing.palette;
    // Normal gives the caption colour, Highlighted gives bright, and any other look gives
    // disabled.
    const Rgb colour = look == ButtonLook::Normal ? palette.caption : look == ButtonLook::Highlighted ? palette.bright : palette.disabled;
    for (size_t i = 0; i < drawing.barButtons.size(); ++i) {
        DrawTextButton(drawing, drawing.barButtons[i].hotspot, Text(drawing.texts, CaptionOf(drawing, i, startKey)), colour, palette.bar);
    }
}

void DrawStatusField(const Drawing& drawing, HotspotId hotspot, const std::string& text)
{
    DrawTextField(drawing, hotspot, text, drawing.palette.bright, drawing.palette.bar);
}

bool TakeSnapshot(const Drawing& drawing)
{
    Image& snapshot = drawing.snapshot;
    const Image& canvas = drawing.canvas;
    // The snapshot is resized only when its size differs from the canvas. If the resize fails,
    // nothing is copied.
    if (snapshot.width != canvas.width || snapshot.height != canvas.height) {
        if (!ResizeImage(snapshot, canvas.width, canvas.height)) return false;
    }
    CopyImage(snapshot, canvas, 0, 0);
    TakeDirty(snapshot);
    return true;
}

void ShowSnapshot(const Drawing& drawing) { CopyImage(drawing.canvas, drawing.snapshot, 0, 0); }

void DrawCells(const Drawing& drawing, const Board& board, const CellPositionGrid& cellPositions,
               std::span<const CellRef> cells)
{
    for (const CellRef& cell : cells) {
        const CellPosition& position = PositionOf(cellPositions, cell.column, cell.row);
        CopyImage(drawing.canvas, TileOf(drawing.tiles, board, cell), position.x, position.y);
    }
}

void DrawExplosionFrame(const Drawing& drawing, const CellPosition& cell, const Image& frame)
{
    // The frame is scaled to 4 pixels under the cell size and set 2 pixels in: a 24-pixel cell
    // gets a 20 x 20 frame.
    const int32_t side = drawing.profile.cellSize - 4;
    CopyImage(drawing.canvas, ScaleImage(frame, side, side), cell.x + 2, cell.y + 2);
}
