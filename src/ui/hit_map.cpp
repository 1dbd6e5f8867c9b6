/*
 * Works out where each board cell's square lies on the canvas, then builds a per-axis lookup from
 * canvas pixel to cell. BuildCellPositionGrid runs first. PaintHitMap reads the column positions
 * from row 1 and the row positions from column 1, and CellAt answers a click with two array reads.
 */
#include "ui/hit_map.h"

#include <algorithm>

#include "game/board.h"

void BuildCellPositionGrid(CellPositionGrid& grid, int32_t columns, int32_t rows, const BoxSizeProfile& profile)
{
    grid.columns = ClampBoardSide(columns);
    grid.rows = ClampBoardSide(rows);
    // Every slot is reset, so the column 0 and row 0 entries stay at (0, 0).
    grid.positions.assign(static_cast<size_t>(grid.columns + 1) * static_cast<size_t>(grid.rows + 1), CellPosition{});
    // One pixel of gap separates neighbouring squares. With cellSize 20 and barHeight 30, cell (3,
    // 2) lies at x = 2 + 2 * 21 = 44, y = 30 + 3 + 21 = 54.
    const int32_t pitch = profile.cellSize + 1;
    for (int32_t c = 1; c <= grid.columns; ++c) {
        for (int32_t r = 1; r <= grid.rows; ++r) {
            grid.positions[static_cast<size_t>(c) * static_cast<size_t>(grid.rows + 1) + static_cast<size_t>(r)] = {
                2 + (c - 1) * pitch, profile.barHeight + 3 + (r - 1) * pitch};
        }
    }
}

namespace {

// Marks the squares' run of cellSize pixels from start with number, cut to the line.
void MarkRun(std::vector<uint8_t>& line, int32_t start, int32_t cellSize, int32_t number)
{
    const int64_t first = std::max<int64_t>(start, 0);
    // The run is cut to the line, and a negative size marks nothing. The 64-bit sum keeps start +
    // cellSize from overflowing.
    const int64_t end = std::min<int64_t>(int64_t{start} + std::max(cellSize, 0), static_cast<int64_t>(line.size()));
    for (int64_t i = first; i < end; ++i) line[static_cast<size_t>(i)] = static_cast<uint8_t>(number);
}

}  // namespace

bool PaintHitMap(HitMap& hitMap, int32_t width, int32_t height, const CellPositionGrid& grid, int32_t cellSize)
{
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        hitMap = HitMap{};
        return false;
    }
    hitMap.width = width;
    hitMap.height = height;
    // ClampBoardSide keeps column and row numbers within 127, so they fit in uint8_t.
    hitMap.columnAt.assign(static_cast<size_t>(width), 0);
    hitMap.rowAt.assign(static_cast<size_t>(height), 0);
    // A grid whose positions do not match its sides leaves the map all zeros: every pixel reports
    // no cell, yet the call succeeds.
    if (grid.positions.size() != static_cast<size_t>(grid.columns + 1) * static_cast<size_t>(grid.rows + 1)) return true;
    // Later columns and rows are marked over earlier ones, as squares painted in that order would be.
    for (int32_t c = 1; c <= grid.columns; ++c) MarkRun(hitMap.columnAt, PositionOf(grid, c, 1).x, cellSize, c);
    for (int32_t r = 1; r <= grid.rows; ++r) MarkRun(hitMap.rowAt, PositionOf(grid, 1, r).y, cellSize, r);
    return true;
}

std::optional<CellRef> CellAt(const HitMap& hitMap, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= hitMap.width || y >= hitMap.height) return std::nullopt;
    const int32_t column = hitMap.columnAt[static_cast<size_t>(x)];
    const int32_t row = hitMap.rowAt[static_cast<size_t>(y)];
    // Zero on either axis means a gap, a margin or the status bar.
    if (column == 0 || row == 0) return std::nullopt;
    return CellRef{column, row};
}
