// The two structures that tie the board to the canvas: where each cell's square lies, and the
// HitMap that turns a mouse position into a cell. The main-screen redraw makes both
// anew; the click handling reads the HitMap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/board.h"
#include "platform/image.h"
#include "ui/metrics.h"

struct CellPosition {
    int32_t x = 0;  // canvas pixel of the top left corner of the cell's square
    int32_t y = 0;
    bool operator==(const CellPosition&) const = default;
};

// (C+1) x (R+1) positions by (column, row), row index fastest; column 0 and row 0 are not used.
struct CellPositionGrid {
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<CellPosition> positions;
};

// c in 0 to C, r in 0 to R; unchecked.
inline const CellPosition& PositionOf(const CellPositionGrid& grid, int32_t column, int32_t row)
{
    return grid.positions[static_cast<size_t>(column) * static_cast<size_t>(grid.rows + 1) + static_cast<size_t>(row)];
}

// Cell (c, r) at x = 2 + (c-1) * (s+1), y = B + 3 + (r-1) * (s+1), with s the cell size and B
// the status bar's height. Columns and rows are brought into 1 to 127, as for the board.
void BuildCellPositionGrid(CellPositionGrid& grid, int32_t columns, int32_t rows, const BoxSizeProfile& profile);

// Which cell each canvas pixel belongs to. The squares lie on a grid (a column's squares share
// their x, a row's their y), so one column number per canvas x and one row number per canvas y
// answer exactly as a canvas-sized picture of the squares would, in a few kilobytes.
struct HitMap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> columnAt;  // per canvas x: the column whose squares cover it, 0 for none
    std::vector<uint8_t> rowAt;     // per canvas y: the row whose squares cover it, 0 for none
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// Re-creates the hit map for a canvas of width x height (reusing its allocation) with each cell's
// square, cut to the canvas. False, and an empty map, if the size is impossible.
bool PaintHitMap(HitMap& hitMap, int32_t width, int32_t height, const CellPositionGrid& grid, int32_t cellSize);

// The cell under canvas pixel (x, y): none in the gaps and margins, and outside the map.
std::optional<CellRef> CellAt(const HitMap& hitMap, int32_t x, int32_t y);
