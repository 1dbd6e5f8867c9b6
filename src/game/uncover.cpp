/*
 * Applies clicks to the board. UncoverCell uncovers one cell and, where it has no neighbouring
 * mines, hands over to FloodUncover, which walks the neighbours with an explicit stack. CycleMark
 * steps a cell through its marks. Both keep minesLeft and safeCellsLeft in step with stateGrid,
 * and both ignore cells off the board or on a board whose state grid does not match its size.
 */
#include "game/uncover.h"

#include <array>

namespace {

struct Offset {
    int32_t column;
    int32_t row;
};

constexpr std::array<Offset, 8> kNeighbours = {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

bool IsOnBoard(const Board& board, int32_t column, int32_t row)
{
    // The size test keeps a board that was never created, or whose sides changed without new
    // arrays, from being indexed.
    return column >= 1 && column <= board.columns && row >= 1 && row <= board.rows &&
           board.stateGrid.size() == static_cast<size_t>(board.columns + 2) * static_cast<size_t>(board.rows + 2);
}

}  // namespace

void FloodUncover(Board& board, int32_t column, int32_t row, std::vector<CellRef>& uncovered)
{
    // Each frame is a cell whose neighbours are being visited, with the next one to look at:
    // exactly the recursion, without its depth.
    struct Frame {
        int32_t column;
        int32_t row;
        size_t next;
    };
    std::vector<Frame> frames{{column, row, 0}};
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == kNeighbours.size()) {
            frames.pop_back();
            continue;
        }
        const Offset offset = kNeighbours[frame.next++];
        const int32_t c = frame.column + offset.column;
        const int32_t r = frame.row + offset.row;
        // Border (9) and Uncovered (3) are the only states at or above Uncovered. The ring
        // therefore stops the fill without bounds checks, while marked cells (1 and 2) are
        // uncovered like covered ones.
        if (State(board, c, r) >= CellState::Uncovered) continue;
        State(board, c, r) = CellState::Uncovered;
        --board.safeCellsLeft;
        uncovered.push_back({c, r});
        // Only cells with count 0 get a frame of their own. The frame reference is not touched
        // after this push, which may reallocate; the loop fetches back() again.
        if (Count(board, c, r) == 0) frames.push_back({c, r, 0});
    }
}

UncoverResult UncoverCell(Board& board, int32_t column, int32_t row)
{
    UncoverResult result;
    if (!IsOnBoard(board, column, row) || State(board, column, row) == CellState::Uncovered) return result;
    if (Mine(board, column, row) != 0) {
        result.outcome = UncoverOutcome::MineHit;
        return result;
    }
    if (State(board, column, row) == CellState::MarkedMine) ++board.minesLeft;
    State(board, column, row) = CellState::Uncovered;
    --board.safeCellsLeft;
    result.uncovered.push_back({column, row});
    if (Count(board, column, row) == 0) FloodUncover(board, column, row, result.uncovered);
    result.outcome = board.safeCellsLeft == 0 ? UncoverOutcome::Won : UncoverOutcome::Safe;
    return result;
}

CellState CycleMark(Board& board, int32_t column, int32_t row)
{
    if (!IsOnBoard(board, column, row)) return CellState::Border;
    CellState& state = State(board, column, row);
    switch (state) {
    case CellState::Covered:
        state = CellState::MarkedMine;
        --board.minesLeft;
        break;
    case CellState::MarkedMine:
        state = CellState::MarkedFlag;
        ++board.minesLeft;
        break;
    case CellState::MarkedFlag:
        state = CellState::Covered;
        break;
    default:
        break;
    }
    if (board.minesLeft < 0) board.minesLeft = 0;
    return state;
}
