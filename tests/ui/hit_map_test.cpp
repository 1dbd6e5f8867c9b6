/*
 * Checks that a painted hit map turns canvas pixels back into board cells. Each test builds cell
 * positions with BuildCellPositionGrid, paints the map at a canvas size with PaintHitMap, then
 * asks CellAt about pixels. The expected answers come from three places: fixed coordinates of the
 * default layout, the row and column pitch, and a picture of the same squares painted into an
 * image. So the map must agree with the layout in every pixel, including gaps, margins and the
 * status bar. Bad canvas sizes, clamped grid sizes and coordinates outside the map must all give
 * no cell.
 */
#include "ui/hit_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "settings/game_settings.h"

namespace {

constexpr Rgb kWhite{255, 255, 255};

// Takes the profile from the table made by MakeBoxSizeProfiles, using the box size as the index.
BoxSizeProfile ProfileFor(int32_t boxSize) { return MakeBoxSizeProfiles()[static_cast<size_t>(boxSize)]; }

// Builds the positions and paints the hit map for a board under a profile, as a full redraw does.
void PaintBoard(HitMap& hitMap, CellPositionGrid& grid, int32_t columns, int32_t rows, const BoxSizeProfile& profile)
{
    const CanvasSize canvas = CanvasSizeFor(columns, rows, profile);
    BuildCellPositionGrid(grid, columns, rows, profile);
    // The canvas size comes from the layout, and the map must come out exactly that size;
    // otherwise every later lookup would be checked against the wrong area.
    ASSERT_TRUE(PaintHitMap(hitMap, canvas.width, canvas.height, grid, profile.cellSize));
    ASSERT_EQ(hitMap.width, canvas.width);
    ASSERT_EQ(hitMap.height, canvas.height);
}

}  // namespace

TEST(HitMap, DefaultBoardHasItsCellsWhereTheLayoutPutsThem)
{
    const BoxSizeProfile profile = ProfileFor(GameSettings{}.boxSize);
    HitMap hitMap;
    CellPositionGrid grid;
    PaintBoard(hitMap, grid, 29, 15, profile);
    // At the default box size the 29 x 15 board fills a 960 x 540 canvas.
    ASSERT_EQ(hitMap.width, 960);
    ASSERT_EQ(hitMap.height, 540);
    // Cells count from 1 and the grid holds (columns + 1) x (rows + 1) entries, 30 x 16 here.
    ASSERT_EQ(grid.positions.size(), 30u * 16u);
    EXPECT_EQ(PositionOf(grid, 1, 1), (CellPosition{2, 43}));
    // Cells start at x 2 and y 43 and step 33 pixels, so column 3 lies at 2 + 2 * 33 = 68 and row
    // 7 at 43 + 6 * 33 = 241.
    EXPECT_EQ(PositionOf(grid, 3, 7), (CellPosition{68, 241}));
    EXPECT_EQ(PositionOf(grid, 29, 15), (CellPosition{926, 505}));

    struct Probe {
        int32_t x, y;
        std::optional<CellRef> cell;
    };
    const std::nullopt_t none = std::nullopt;
    // Each cell covers 32 pixels from its corner, so (1,1) spans x 2..33 and y 43..74, and x 34
    // and y 75 fall in the one-pixel gaps; the last cell ends at 957, 536, leaving 958 and 537
    // outside.
    const Probe probes[] = {
        {2, 43, CellRef{1, 1}},      {33, 74, CellRef{1, 1}},     {34, 43, none},  // gap right of (1,1)
        {2, 75, none},                                                              // gap below (1,1)
        {68, 241, CellRef{3, 7}},    {99, 272, CellRef{3, 7}},    {67, 241, none}, {68, 240, none},
        {926, 505, CellRef{29, 15}}, {957, 536, CellRef{29, 15}}, {958, 536, none}, {957, 537, none},
        {1, 43, none},               {2, 42, none},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(CellAt(hitMap, p.x, p.y), p.cell) << p.x << ", " << p.y;
    }
}

TEST(HitMap, StatusBarMarginsAndGapsGiveNoCell)
{
    HitMap hitMap;
    CellPositionGrid grid;
    PaintBoard(hitMap, grid, 29, 15, ProfileFor(1));
    struct Point {
        int32_t x, y;
        const char* where;
    };
    // The status bar fills rows 0 to 39 and the top margin rows 40 to 42, before the first cell
    // row at 43; columns 0, 1, 958 and 959 and rows 537 to 539 are margins.
    const Point points[] = {
        {0, 0, "status bar"},          {480, 20, "status bar"},        {959, 39, "status bar"},
        {500, 40, "top margin"},       {500, 42, "top margin"},        {0, 300, "left margin"},
        {1, 300, "left margin"},       {958, 300, "right margin"},     {959, 300, "right margin"},
        {500, 537, "bottom margin"},   {500, 539, "bottom margin"},    {34, 300, "gap between columns"},
        {497, 75, "gap between rows"}, {34, 75, "gap crossing"},       {959, 539, "bottom right corner"},
    };
    for (const Point& p : points) {
        EXPECT_EQ(CellAt(hitMap, p.x, p.y), std::nullopt) << p.where << " at " << p.x << ", " << p.y;
    }
}

TEST(HitMap, EveryPixelMapsBackToItsOwnCellAcrossBoxSizes)
{
    struct Case {
        int32_t columns, rows, boxSize;
    };
    // Largest canvas first, so the one hit map is reused and shrinks: nothing of a bigger board
    // may survive in it.
    const Case cases[] = {{58, 30, 0}, {29, 15, 6}, {29, 15, 3}, {29, 15, 1}, {29, 15, 0}, {1, 1, 0}};
    HitMap hitMap;
    CellPositionGrid grid;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " at box size " << c.boxSize);
        const BoxSizeProfile profile = ProfileFor(c.boxSize);
        PaintBoard(hitMap, grid, c.columns, c.rows, profile);
        // The pitch is a cell plus its one-pixel gap; cells begin 3 rows below the bar and 2
        // columns from the left edge, so box size 1 gives pitch 33 and top 43.
        const int32_t pitch = profile.cellSize + 1;
        const int32_t top = profile.barHeight + 3;
        // Which cell a pixel belongs to, worked out from the pitch: each run of cellSize pixels is
        // a cell and the pixel after it a gap.
        const auto along = [&](int32_t offset, int32_t count) -> int32_t {
            // Offsets before the first cell, in a gap or past the last cell give 0: with pitch 33
            // and cell size 32, offset 32 is the gap and offset 33 starts cell 2.
            if (offset < 0 || offset % pitch >= profile.cellSize) return 0;
            const int32_t index = offset / pitch + 1;
            return index <= count ? index : 0;
        };
        // Marks each cell found, flattened as column * (rows + 1) + row, so the count at the end
        // shows that some pixel reaches every cell.
        std::vector<bool> seen(static_cast<size_t>((c.columns + 1) * (c.rows + 1)), false);
        int64_t mismatches = 0;
        for (int32_t y = 0; y < hitMap.height; ++y) {
            const int32_t row = along(y - top, c.rows);
            for (int32_t x = 0; x < hitMap.width; ++x) {
                const int32_t column = along(x - 2, c.columns);
                // (0, 0) stands for "no cell".
                const std::pair<int32_t, int32_t> expected =
                    column != 0 && row != 0 ? std::pair{column, row} : std::pair{0, 0};
                const std::optional<CellRef> cell = CellAt(hitMap, x, y);
                const std::pair<int32_t, int32_t> got = cell ? std::pair{cell->column, cell->row} : std::pair{0, 0};
                // Only the first five wrong pixels are reported, so a broken map does not flood
                // the output; the total is checked after the loops.
                if (got != expected && ++mismatches <= 5) ADD_FAILURE() << "pixel " << x << ", " << y;
                if (cell && got == expected) seen[static_cast<size_t>(column * (c.rows + 1) + row)] = true;
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), c.columns * c.rows);
    }
}

TEST(HitMap, ImpossibleSizeGivesAnEmptyMapWithoutCells)
{
    HitMap hitMap;
    CellPositionGrid grid;
    BuildCellPositionGrid(grid, 29, 15, ProfileFor(1));
    // A zero width, a negative height and a side past kMaxImageSide must each fail, leave the map
    // empty and give no cell even at the origin.
    for (const auto& [width, height] : {std::pair{0, 540}, std::pair{960, -1}, std::pair{kMaxImageSide + 1, 10}}) {
        EXPECT_FALSE(PaintHitMap(hitMap, width, height, grid, 32)) << width << " x " << height;
        EXPECT_TRUE(hitMap.IsEmpty());
        EXPECT_EQ(CellAt(hitMap, 0, 0), std::nullopt);
    }
}

TEST(HitMap, PositionGridBringsItsSizeIntoTheBoardRange)
{
    struct Case {
        int32_t columns, rows, expectedColumns, expectedRows;
    };
    // Columns are clamped to 1..127 and rows to at least 1, even at the extremes of int32_t.
    const Case cases[] = {{0, 15, 1, 15}, {200, 15, 127, 15}, {29, -4, 29, 1}, {INT32_MAX, INT32_MIN, 127, 1}};
    CellPositionGrid grid;
    for (const Case& c : cases) {
        BuildCellPositionGrid(grid, c.columns, c.rows, ProfileFor(0));
        EXPECT_EQ(grid.columns, c.expectedColumns);
        EXPECT_EQ(grid.rows, c.expectedRows);
        // The position table follows the clamped size: 200 x 15 becomes 127 x 15 with 128 * 16
        // entries.
        EXPECT_EQ(grid.positions.size(), static_cast<size_t>((c.expectedColumns + 1) * (c.expectedRows + 1)));
    }
}

// The squares painted into a canvas-sized picture, red = column and green = row on white, in
// column-then-row order: what a hit map must answer like, pixel for pixel.
Image PaintedSquares(int32_t width, int32_t height, const CellPositionGrid& grid, int32_t cellSize)
{
    Image picture = MakeImage(width, height, kWhite);
    for (int32_t c = 1; c <= grid.columns; ++c) {
        for (int32_t r = 1; r <= grid.rows; ++r) {
            const CellPosition& at = PositionOf(grid, c, r);
            // A later square paints over an earlier one where they overlap; with column and row at
            // most 127, no square's colour can equal the white background.
            FillBox(picture, at.x, at.y, cellSize, cellSize, {uint8_t(c), uint8_t(r), 255});
        }
    }
    return picture;
}

TEST(CellAt, AnswersAsAPictureOfTheSquaresWouldEvenWhereTheCanvasCutsTheBoard)
{
    struct Case {
        int32_t columns, rows, boxSize, width, height;
    };
    const Case cases[] = {
        {29, 15, 1, 960, 540},    // the default
        {127, 127, 0, 700, 300},  // the largest board on a canvas that cuts it
        {5, 4, 6, 90, 2000},      // a canvas wider in one direction than the board
        {1, 1, 3, 1, 1},
    };
    for (const Case& c : cases) {
        CellPositionGrid grid;
        BuildCellPositionGrid(grid, c.columns, c.rows, ProfileFor(c.boxSize));
        const int32_t cellSize = ProfileFor(c.boxSize).cellSize;
        HitMap hitMap;
        ASSERT_TRUE(PaintHitMap(hitMap, c.width, c.height, grid, cellSize));
        const Image picture = PaintedSquares(c.width, c.height, grid, cellSize);
        int64_t mismatches = 0;
        // The loops run one pixel past every edge, where the map must give no cell whatever the
        // picture holds.
        for (int32_t y = -1; y <= c.height; ++y) {
            for (int32_t x = -1; x <= c.width; ++x) {
                const Rgb colour = GetPixel(picture, x, y);
                const bool inside = x >= 0 && y >= 0 && x < c.width && y < c.height;
                // (0, 0) stands for "no cell".
                const std::pair<int32_t, int32_t> expected =
                    inside && colour != kWhite ? std::pair<int32_t, int32_t>{colour.r, colour.g} : std::pair{0, 0};
                const std::optional<CellRef> cell = CellAt(hitMap, x, y);
                const std::pair<int32_t, int32_t> got = cell ? std::pair{cell->column, cell->row} : std::pair{0, 0};
                if (got != expected && ++mismatches <= 5) ADD_FAILURE() << x << ", " << y;
            }
        }
        EXPECT_EQ(mismatches, 0) << c.columns << " x " << c.rows;
    }
}

TEST(CellAt, OutsideTheMapGivesNoCell)
{
    // One square covering the whole canvas, so only the bounds can give "no cell" here.
    CellPositionGrid grid;
    grid.columns = 1;
    grid.rows = 1;
    // Four entries fill the (1 + 1) x (1 + 1) table; the one cell sits at the origin, and its
    // 960-pixel square reaches past the 540-row canvas.
    grid.positions.assign(4, CellPosition{});
    HitMap hitMap;
    ASSERT_TRUE(PaintHitMap(hitMap, 960, 540, grid, 960));
    EXPECT_EQ(CellAt(hitMap, 0, 0), (CellRef{1, 1}));
    EXPECT_EQ(CellAt(hitMap, 959, 539), (CellRef{1, 1}));
    struct Point {
        int32_t x, y;
    };
    // The extreme coordinates test the bounds at the ends of int32_t as well as one pixel outside
    // the map.
    for (const Point p : {Point{-1, 0}, Point{0, -1}, Point{960, 0}, Point{0, 540}, Point{960, 540},
                          Point{INT32_MIN, INT32_MIN}, Point{INT32_MAX, 5}}) {
        EXPECT_EQ(CellAt(hitMap, p.x, p.y), std::nullopt) << p.x << ", " << p.y;
    }
    // A default-constructed map holds no pixels and gives no cell.
    EXPECT_EQ(CellAt(HitMap{}, 0, 0), std::nullopt);
}
