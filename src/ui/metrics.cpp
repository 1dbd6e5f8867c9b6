/*
 * Builds the per-box-size profile table from linear formulas, clamps box sizes into it, and sizes
 * the canvas for a board.
 */
#include "ui/metrics.h"

#include <algorithm>

BoxSizeProfileTable MakeBoxSizeProfiles()
{
    BoxSizeProfileTable table{};
    for (int32_t i = 0; i < kBoxSizeCount; ++i) {
        table[static_cast<size_t>(i)] = {24 + 8 * i, 9 + 3 * i, 4 + i, 14 + 4 * i, 480 + 160 * i, 270 + 90 * i, 30 + 10 * i};
    }
    return table;
}

CanvasSize CanvasSizeFor(int32_t columns, int32_t rows, const BoxSizeProfile& profile)
{
    // Ten columns of 24-pixel cells give 10 * 25 + 3 = 253.
    return {columns * (profile.cellSize + 1) + 3, rows * (profile.cellSize + 1) + profile.barHeight + 5};
}

const BoxSizeProfile& ProfileOf(const BoxSizeProfileTable& profiles, int32_t boxSize)
{
    // An out-of-range size takes the nearest end row.
    return profiles[static_cast<size_t>(std::clamp(boxSize, 0, kBoxSizeCount - 1))];
}
