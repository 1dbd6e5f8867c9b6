// A click on the largest board at the largest box size (58 x 30 cells of 72 pixels, a 4237 x 2285
// canvas), measured from the event to the presented pixels: a single uncovered cell, a flood fill
// that opens the whole board, and a full redraw of the main screen.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_program.h"
#include "app/game_handlers.h"
#include "app/screens.h"
#include "ui/main_screen.h"

namespace {

struct LargestBoard {
    BenchProgram bench{"dravelock-bench-game", "Boxsize = 6\nDifficulty = 3\nColumns = 58\nRows = 30\nMines = 5\n"};
    Program& program = bench.program;
    Board freshBoard;
    Image freshCanvas;
    bool ready = false;

    LargestBoard()
    {
        if (!bench.idle) return;
        StartGame(program);
        // Five mines in the bottom right corner, so that (1, 1) opens everything else.
        Board& board = program.game.board;
        std::fill(board.mineFlags.begin(), board.mineFlags.end(), int8_t{0});
        for (int32_t n : {1740, 1739, 1738, 1682, 1681}) board.mineFlags[static_cast<size_t>(n)] = 1;
        BuildBoardGrids(board);
        board.safeCellsLeft = 1740 - 5;
        freshBoard = board;
        freshCanvas = program.screen.canvas;
        ready = program.screen.canvas.width == 4237 && program.screen.canvas.height == 2285;
    }
    void Reset()
    {
        program.game.board = freshBoard;
        CopyImage(program.screen.canvas, freshCanvas, 0, 0);
        TakeDirty(program.screen.canvas);
        program.screen.state = ScreenState::Playing;
    }
    Event ClickOn(int32_t column, int32_t row) const
    {
        const CellPosition& position = PositionOf(program.screen.cellPositions, column, row);
        return CanvasEvent(CanvasEventType::LeftClick, position.x + 30, position.y + 30);
    }
};

void ClickAndPresent(benchmark::State& state, int32_t column, int32_t row)
{
    LargestBoard board;
    if (!board.ready) {
        state.SkipWithError("the largest board could not be set up");
        return;
    }
    const Event click = board.ClickOn(column, row);
    for (auto _ : state) {
        state.PauseTiming();
        board.Reset();
        state.ResumeTiming();
        Dispatch(board.program, click);
        PresentDrawn(board.program);
    }
    state.counters["uncovered"] = static_cast<double>(1735 - board.program.game.board.safeCellsLeft);
}

void BM_ClickUncoversOneCell(benchmark::State& state) { ClickAndPresent(state, 56, 29); }  // next to the mines
void BM_ClickFloodsTheWholeBoard(benchmark::State& state) { ClickAndPresent(state, 1, 1); }

void BM_MainScreenDrawLargest(benchmark::State& state)
{
    LargestBoard board;
    if (!board.ready) {
        state.SkipWithError("the largest board could not be set up");
        return;
    }
    for (auto _ : state) DrawFreshMainScreen(board.program);
}

BENCHMARK(BM_ClickUncoversOneCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickFloodsTheWholeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainScreenDrawLargest)->Unit(benchmark::kMillisecond);

}  // namespace
