#include "game/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "../support/test_support.h"

namespace {

// Two sources made from the same seed give the same draws, which the comparison with the reference
// placement relies on.
RandomSource SeededSource(uint64_t seed)
{
    RandomSource source;
    SeedRandom(source, seed);
    return source;
}

// Counts every slot equal to 1, including the padding slots 0 and N+1, which the placement checks
// require to stay 0.
int32_t CountMineFlags(const Board& board)
{
    return static_cast<int32_t>(std::count(board.mineFlags.begin(), board.mineFlags.end(), int8_t{1}));
}

// The arrays have the extents of a created board and every index we may touch lies inside them.
void ExpectConsistentExtents(const Board& board)
{
    // After creation each dimension lies in 1..127, so there are at most 127*127 = 16129 cells,
    // inside the 32767 bound checked below; this keeps cell numbers within int16_t for the pool.
    ASSERT_GE(board.columns, 1);
    ASSERT_LE(board.columns, 127);
    ASSERT_GE(board.rows, 1);
    ASSERT_LE(board.rows, 127);
    const auto cells = static_cast<size_t>(board.columns) * board.rows;
    ASSERT_LE(cells, 32767u);
    const auto grid = static_cast<size_t>(board.columns + 2) * (board.rows + 2);
    // mineFlags has slots 0..N+1, cellPool has N+1 entries, and each grid has (columns+2)*(rows+2)
    // entries for the ring; e.g. 29x15 gives 437, 436 and 31*17 = 527.
    EXPECT_EQ(board.mineFlags.size(), cells + 2);
    EXPECT_EQ(board.cellPool.size(), cells + 1);
    EXPECT_EQ(board.mineGrid.size(), grid);
    EXPECT_EQ(board.countGrid.size(), grid);
    EXPECT_EQ(board.stateGrid.size(), grid);
}

// The end state of a placement of `mines` mines: the flags name exactly that many distinct cells
// from 1 to N, and the pool holds the other cells in descending order, then zeros.
void ExpectPlacementEndState(const Board& board, int32_t mines)
{
    const int32_t cells = CellCount(board);
    // Slots 0 and N+1 are never cell numbers, so they must stay 0.
    EXPECT_EQ(board.mineFlags.front(), 0);
    EXPECT_EQ(board.mineFlags.back(), 0);
    EXPECT_TRUE(std::all_of(board.mineFlags.begin(), board.mineFlags.end(), [](int8_t f) { return f == 0 || f == 1; }));
    EXPECT_EQ(CountMineFlags(board), mines);

    // Collects the unmined cells from N down to 1, the order the first N-mines pool entries must
    // have; e.g. 2x2 with 3 mines leaves one free cell, so the pool of 5 must be {k, 0, 0, 0, 0}.
    std::vector<int16_t> freeCells;
    for (int32_t n = cells; n >= 1; --n) {
        if (board.mineFlags[static_cast<size_t>(n)] == 0) freeCells.push_back(static_cast<int16_t>(n));
    }
    // cells - mines is the number of free cells, so callers must pass the mine count after the
    // board has limited it.
    const std::vector<int16_t> head(board.cellPool.begin(), board.cellPool.begin() + (cells - mines));
    EXPECT_EQ(head, freeCells);
    EXPECT_TRUE(std::all_of(board.cellPool.begin() + (cells - mines), board.cellPool.end(), [](int16_t v) { return v == 0; }));
}

// The placement as first written down: after each draw the whole pool is sorted again.
void ReferencePlaceMines(int32_t cells, int32_t mines, RandomSource& random, std::vector<int8_t>& flags,
                         std::vector<int16_t>& pool)
{
    // Sized like the board's arrays; the pool starts as 1..N ascending with one trailing 0.
    flags.assign(static_cast<size_t>(cells) + 2, 0);
    pool.assign(static_cast<size_t>(cells) + 1, 0);
    for (int32_t i = 0; i < cells; ++i) pool[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
    int32_t last = cells - 1;
    // Each draw picks among the last+1 live entries, flags that cell, zeroes its entry and sorts
    // descending so the zero sinks behind the live ones; e.g. 3 cells: pool {1,2,3,0}, drawing
    // index 0 flags cell 1, gives {0,2,3,0}, then sorted {3,2,0,0} with last = 1.
    for (int32_t m = 0; m < mines; ++m) {
        const auto i = static_cast<size_t>(DrawUniform(random, 0, last));
        flags[static_cast<size_t>(pool[i])] = 1;
        pool[i] = 0;
        std::sort(pool.begin(), pool.end(), std::greater<>());
        --last;
    }
}

struct PlacementCase {
    int32_t columns;
    int32_t rows;
    int32_t mines;
    uint64_t seed;
};

// Besides common sizes these cover one cell, a single column, a single row, no mines, and one safe
// cell left (434 of 435, 8 of 9, 3 of 4).
const PlacementCase kPlacementCases[] = {
    {29, 15, 60, 1},   {29, 15, 110, 2}, {58, 30, 300, 3}, {29, 15, 434, 4}, {29, 15, 0, 5},
    {1, 1, 0, 6},      {3, 3, 8, 7},     {1, 9, 4, 8},     {9, 1, 4, 9},     {2, 2, 3, 10},
};

}  // namespace

// Each dimension is clamped on its own into 1..127, e.g. 0 and -3 become 1, while 200 and
// INT32_MAX become 127.
TEST(BoardCreate, BringsAnySizeIntoRangeWithZeroedArrays)
{
    struct Case {
        int32_t columns, rows, expectedColumns, expectedRows;
    };
    const Case cases[] = {
        {29, 15, 29, 15}, {58, 30, 58, 30}, {0, 15, 1, 15},     {200, 15, 127, 15},
        {29, -3, 29, 1},  {127, 127, 127, 127}, {128, 1000, 127, 127}, {INT32_MIN, INT32_MAX, 1, 127},
    };
    Board board;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        // A larger board is created first and its mine grid filled with 1s, so a second create
        // that kept old contents would show stale mines.
        CreateBoard(board, 58, 30);
        board.mineGrid.assign(board.mineGrid.size(), 1);  // left-overs of an earlier game
        CreateBoard(board, c.columns, c.rows);
        EXPECT_EQ(board.columns, c.expectedColumns);
        EXPECT_EQ(board.rows, c.expectedRows);
        ExpectConsistentExtents(board);
        // Right after creation even the ring is Covered and mine-free; the Border state appears
        // only after BuildBoardGrids.
        for (const auto* array : {&board.mineFlags, &board.mineGrid, &board.countGrid}) {
            EXPECT_TRUE(std::all_of(array->begin(), array->end(), [](int8_t v) { return v == 0; }));
        }
        EXPECT_TRUE(std::all_of(board.stateGrid.begin(), board.stateGrid.end(),
                                [](CellState state) { return state == CellState::Covered; }));
        EXPECT_TRUE(std::all_of(board.cellPool.begin(), board.cellPool.end(), [](int16_t v) { return v == 0; }));
    }
}

TEST(BoardPlaceMines, LeavesExactlyTheMinesAndACompactDescendingPool)
{
    Board board;
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << ", " << c.mines << " mines");
        // A fresh seeded source for each case keeps every case reproducible on its own.
        RandomSource random = SeededSource(c.seed);
        CreateBoard(board, c.columns, c.rows);
        ASSERT_TRUE(PlaceMines(board, c.mines, random));
        ExpectPlacementEndState(board, c.mines);
    }
}

// The mine count is limited to 0..N-1 so at least one cell stays safe: 435 or more on 29x15 gives
// 434, any negative gives 0, and a single cell gets none.
TEST(BoardPlaceMines, BringsTheMineCountBelowTheCellCount)
{
    struct Case {
        int32_t columns, rows, requested, expected;
    };
    const Case cases[] = {
        {29, 15, -5, 0}, {29, 15, INT32_MIN, 0}, {29, 15, 435, 434}, {29, 15, 1000, 434},
        {29, 15, INT32_MAX, 434}, {1, 1, 3, 0}, {2, 1, 2, 1},
    };
    Board board;
    // One source serves all cases, so the cells differ from run to run of the loop, but only
    // counts and the pool shape are checked.
    RandomSource random = SeededSource(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << ", " << c.requested << " mines");
        CreateBoard(board, c.columns, c.rows);
        ASSERT_TRUE(PlaceMines(board, c.requested, random));
        ExpectPlacementEndState(board, c.expected);
    }
}

// The board's placement must equal the sorting reference in both flags and pool, for three seeds
// per case, consuming the same draws in the same order.
TEST(BoardPlaceMines, MatchesSortingAfterEveryDrawForTheSameDraws)
{
    Board board;
    std::vector<int8_t> flags;
    std::vector<int16_t> pool;
    for (const PlacementCase& c : kPlacementCases) {
        // With no mines the sorting version never sorts and leaves 1..N ascending; the board's
        // pool is descending for every count, which the end-state test covers.
        if (c.mines == 0) continue;
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << ", " << c.mines << " mines");
        for (uint64_t seed : {c.seed, c.seed + 100, c.seed + 200}) {
            RandomSource boardRandom = SeededSource(seed);
            RandomSource referenceRandom = SeededSource(seed);
            CreateBoard(board, c.columns, c.rows);
            ASSERT_TRUE(PlaceMines(board, c.mines, boardRandom));
            // The cases are already in range, so the reference gets the raw cell count without any
            // limiting.
            ReferencePlaceMines(c.columns * c.rows, c.mines, referenceRandom, flags, pool);
            EXPECT_EQ(board.mineFlags, flags);
            EXPECT_EQ(board.cellPool, pool);
        }
    }
}

TEST(BoardPlaceMines, EverySetOfCellsIsEquallyLikely)
{
    // 3 mines among 6 cells: 20 possible sets. With a fixed seed the outcome is always the same,
    // and each set's share lies far inside the bound (about six standard deviations).
    constexpr int32_t kTrials = 40000;
    // Twenty is the number of ways to choose 3 of 6 cells; each set is expected about 40000 / 20 =
    // 2000 times, within 250.
    constexpr int32_t kSets = 20;
    Board board;
    CreateBoard(board, 3, 2);
    RandomSource random = SeededSource(2024);
    std::map<int32_t, int32_t> seen;
    for (int32_t trial = 0; trial < kTrials; ++trial) {
        ASSERT_TRUE(PlaceMines(board, 3, random));
        int32_t set = 0;
        // Encodes the mined cells as a bitmask with bit n for cell n, so distinct sets give
        // distinct keys; e.g. cells 1, 2 and 4 give 2 + 4 + 16 = 22.
        for (int32_t n = 1; n <= 6; ++n) set |= board.mineFlags[static_cast<size_t>(n)] << n;
        ++seen[set];
    }
    // All twenty keys must appear, so no set of cells is unreachable.
    ASSERT_EQ(seen.size(), static_cast<size_t>(kSets));
    for (const auto& [set, times] : seen) {
        EXPECT_NEAR(times, kTrials / kSets, 250) << "set " << set;
    }
}

// A default Board has no arrays, so both calls must report failure and leave them empty.
TEST(BoardPlaceMines, RefusesABoardThatWasNeverCreated)
{
    Board board;
    RandomSource random = SeededSource(1);
    EXPECT_FALSE(PlaceMines(board, 10, random));
    EXPECT_FALSE(BuildBoardGrids(board));
    EXPECT_TRUE(board.mineFlags.empty());
    EXPECT_TRUE(board.stateGrid.empty());
}

// Cell number n lies at column (n-1) % C + 1 and row (n-1) / C + 1; each mapping sets one flag and
// checks it lands at that grid position and nowhere else.
TEST(BoardGrids, CellNumbersRunRowByRowFromTheTopLeft)
{
    struct Size {
        int32_t columns, rows;
    };
    for (const Size size : {Size{29, 15}, Size{4, 3}, Size{1, 5}, Size{7, 1}, Size{1, 1}}) {
        const int32_t c = size.columns;
        const int32_t r = size.rows;
        struct Mapping {
            int32_t number, column, row;
        };
        std::vector<Mapping> mappings = {{1, 1, 1}, {c, c, 1}, {c * r, c, r}};
        // The first cell of the second row exists only when there is more than one row.
        if (r > 1) mappings.push_back({c + 1, 1, 2});
        // For 4x3, cell 12 is column 4, row 3, so its flat index is 4 * 5 + 3 = 23.
        for (const Mapping& m : mappings) {
            SCOPED_TRACE(testing::Message() << c << " x " << r << ", cell number " << m.number);
            Board board;
            CreateBoard(board, c, r);
            board.mineFlags[static_cast<size_t>(m.number)] = 1;
            ASSERT_TRUE(BuildBoardGrids(board));
            EXPECT_EQ(Mine(board, m.column, m.row), 1);
            EXPECT_EQ(std::count(board.mineGrid.begin(), board.mineGrid.end(), int8_t{1}), 1);
            // The flat layout: element (c, r) lies at c * (R+2) + r.
            EXPECT_EQ(board.mineGrid[static_cast<size_t>(m.column * (r + 2) + m.row)], 1);
        }
    }
}

TEST(BoardGrids, CountsAreTheMinesAmongTheEightNeighbours)
{
    Board board;
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << ", " << c.mines << " mines");
        RandomSource random = SeededSource(c.seed);
        CreateBoard(board, c.columns, c.rows);
        ASSERT_TRUE(PlaceMines(board, c.mines, random));
        ASSERT_TRUE(BuildBoardGrids(board));

        // Worked out from the flags by cell number, with explicit bounds instead of the ring.
        const auto hasMine = [&](int32_t col, int32_t row) {
            if (col < 1 || col > c.columns || row < 1 || row > c.rows) return 0;
            // Cell number (row-1) * columns + col matches the row-by-row numbering checked above.
            return static_cast<int32_t>(board.mineFlags[static_cast<size_t>((row - 1) * c.columns + col)]);
        };
        for (int32_t col = 1; col <= c.columns; ++col) {
            for (int32_t row = 1; row <= c.rows; ++row) {
                int32_t around = 0;
                for (int32_t dc = -1; dc <= 1; ++dc) {
                    for (int32_t dr = -1; dr <= 1; ++dr) {
                        if (dc != 0 || dr != 0) around += hasMine(col + dc, row + dr);
                    }
                }
                // A mined cell is expected to have count 0 whatever its neighbours hold.
                const int32_t expected = hasMine(col, row) ? 0 : around;
                ASSERT_EQ(Mine(board, col, row), hasMine(col, row)) << "cell " << col << ", " << row;
                ASSERT_EQ(Count(board, col, row), expected) << "cell " << col << ", " << row;
            }
        }
    }
}

TEST(BoardGrids, HandMadeLayoutsGiveTheirCounts)
{
    // '*' is a mine; the expected counts use '.' for a mine cell (count 0).
    struct Layout {
        int32_t columns, rows;
        const char* mines;
        const char* counts;
    };
    // In the 3x3 layout the centre touches eight mines and gets 8; in the 5x3 layout the top
    // middle cell touches all three mines and gets 3.
    const Layout layouts[] = {
        {3, 3, "****.****", "....8...."},
        {2, 2, "***.", "...3"},
        {4, 3, "*..*" "...." "*..*", ".11." "2222" ".11."},
        {5, 3, "....." ".***." ".....", "12321" "1...1" "12321"},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.mines);
        Board board;
        CreateBoard(board, layout.columns, layout.rows);
        for (int32_t n = 1; n <= CellCount(board); ++n) {
            board.mineFlags[static_cast<size_t>(n)] = layout.mines[n - 1] == '*' ? 1 : 0;
        }
        ASSERT_TRUE(BuildBoardGrids(board));
        for (int32_t n = 1; n <= CellCount(board); ++n) {
            // Turns the 1-based position in the row-major strings back into column and row.
            const int32_t col = (n - 1) % layout.columns + 1;
            const int32_t row = (n - 1) / layout.columns + 1;
            const char want = layout.counts[n - 1];
            EXPECT_EQ(Count(board, col, row), want == '.' ? 0 : want - '0') << "cell " << col << ", " << row;
        }
    }
}

TEST(BoardGrids, RingIsBorderWithoutMinesAndEveryCellCovered)
{
    Board board;
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << ", " << c.mines << " mines");
        RandomSource random = SeededSource(c.seed);
        CreateBoard(board, c.columns, c.rows);
        ASSERT_TRUE(PlaceMines(board, c.mines, random));
        // Left-overs that the build must clear.
        board.stateGrid.assign(board.stateGrid.size(), CellState::Uncovered);
        board.countGrid.assign(board.countGrid.size(), 5);
        board.mineGrid.assign(board.mineGrid.size(), 1);
        ASSERT_TRUE(BuildBoardGrids(board));
        for (int32_t col = 0; col <= c.columns + 1; ++col) {
            for (int32_t row = 0; row <= c.rows + 1; ++row) {
                const bool ring = col == 0 || row == 0 || col == c.columns + 1 || row == c.rows + 1;
                if (ring) {
                    ASSERT_EQ(State(board, col, row), CellState::Border) << "ring " << col << ", " << row;
                    ASSERT_EQ(Mine(board, col, row), 0) << "ring " << col << ", " << row;
                    ASSERT_EQ(Count(board, col, row), 0) << "ring " << col << ", " << row;
                } else {
                    ASSERT_EQ(State(board, col, row), CellState::Covered) << "cell " << col << ", " << row;
                }
            }
        }
        // Exactly the placed mines remain, so the filler 1s were cleared from the ring.
        EXPECT_EQ(std::count(board.mineGrid.begin(), board.mineGrid.end(), int8_t{1}), c.mines);
    }
}

// TileForCount gives the count as the tile for 1..8 and tile 0 for anything else, including 9 and
// negatives.
TEST(BoardTileForCount, NumberTileForOneToEightEmptyTileOtherwise)
{
    struct Case {
        int8_t count;
        int32_t tile;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8},
                          {9, 0}, {-1, 0}, {127, 0}, {-128, 0}};
    Board board;
    CreateBoard(board, 4, 3);
    for (const Case& c : cases) {
        // Count returns a writable element, so the test can store counts no placement could
        // produce.
        Count(board, 2, 3) = c.count;
        EXPECT_EQ(TileForCount(board, 2, 3), c.tile) << "count " << int32_t{c.count};
    }
    Count(board, 2, 3) = 4;
    // Swapping column and row must read another element, not the one just set.
    EXPECT_EQ(TileForCount(board, 3, 2), 0);  // a different cell, still count 0

    // Positions off the grids give the empty tile rather than reading outside them.
    board.countGrid.assign(board.countGrid.size(), 6);
    struct Position {
        int32_t column, row;
    };
    // A 4x3 board's grids span columns 0..5 and rows 0..4, so (6,1) and (1,5) are just outside
    // while (5,4) is the corner.
    for (const Position p : {Position{-1, 1}, Position{6, 1}, Position{1, -1}, Position{1, 5},
                             Position{INT32_MAX, INT32_MAX}, Position{INT32_MIN, 0}}) {
        EXPECT_EQ(TileForCount(board, p.column, p.row), 0) << p.column << ", " << p.row;
    }
    EXPECT_EQ(TileForCount(board, 5, 4), 6);  // the far corner of the ring is still on the grid
    // A default board has empty grids, so every position is off them.
    EXPECT_EQ(TileForCount(Board{}, 1, 1), 0);
}

// Easy, Medium and Hard give 29x15 with 60, 80 and 110 mines; Custom uses its own size and mines
// under the same limits as CreateBoard and PlaceMines.
TEST(BoardStart, GivesTheSettingsBoardAndMineCountWithItsCounters)
{
    struct Case {
        GameSettings settings;
        int32_t columns, rows, mines;
    };
    auto custom = [](int32_t columns, int32_t rows, int32_t mines) {
        GameSettings s;
        s.difficulty = Difficulty::Custom;
        s.columns = columns;
        s.rows = rows;
        s.mines = mines;
        return s;
    };
    auto preset = [](Difficulty difficulty) {
        GameSettings s;
        s.difficulty = difficulty;
        return s;
    };
    const Case cases[] = {
        {GameSettings{}, 29, 15, 60},  // the defaults: Easy, with `mines` 100 ignored
        {preset(Difficulty::Medium), 29, 15, 80},
        {preset(Difficulty::Hard), 29, 15, 110},
        {custom(58, 30, 300), 58, 30, 300},
        {custom(29, 15, 5), 29, 15, 5},
        // Hand-edited values outside the settings' ranges still give a sound board.
        {custom(0, 15, 20), 1, 15, 14},
        {custom(200, 15, 100), 127, 15, 100},
        {custom(29, 15, 1000), 29, 15, 434},
        {custom(29, 15, -20), 29, 15, 0},
        {custom(-7, 0, 1), 1, 1, 0},
        {custom(500, 500, INT32_MAX), 127, 127, 127 * 127 - 1},
    };
    Board board;
    RandomSource random = SeededSource(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.settings.columns << " x " << c.settings.rows << ", difficulty "
                                        << c.settings.difficulty << ", mines " << c.settings.mines);
        // Both counters start at -1 so the checks show StartBoard really writes them.
        board.minesLeft = board.safeCellsLeft = -1;
        StartBoard(board, c.settings, random);
        EXPECT_EQ(board.columns, c.columns);
        EXPECT_EQ(board.rows, c.rows);
        ExpectConsistentExtents(board);
        ExpectPlacementEndState(board, c.mines);
        EXPECT_EQ(std::count(board.mineGrid.begin(), board.mineGrid.end(), int8_t{1}), c.mines);
        EXPECT_EQ(board.minesLeft, c.mines);
        // Safe cells are all cells without mines, e.g. 29 * 15 - 60 = 375 for Easy.
        EXPECT_EQ(board.safeCellsLeft, c.columns * c.rows - c.mines);
        EXPECT_EQ(State(board, 0, 0), CellState::Border);
        // (0,0) is on the ring and (columns, rows) is the last inner cell, so the grids were built
        // and bordered.
        EXPECT_EQ(State(board, c.columns, c.rows), CellState::Covered);
    }
}
