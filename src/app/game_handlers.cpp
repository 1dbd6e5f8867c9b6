#include "app/game_handlers.h"

#include <algorithm>
#include <optional>
#include <span>

#include "app/screens.h"
#include "game/best_time_insert.h"
#include "game/duration.h"
#include "game/uncover.h"
#include "platform/clock.h"
#include "ui/main_screen.h"

namespace {

// The board cell under the mouse. The hit map knows only the cells of the grid drawn last, which a
// game's board always matches; the test against the board keeps a cell off any other board.
std::optional<CellRef> BoardCellAt(const Program& program, int32_t x, int32_t y)
{
    const std::optional<CellRef> cell = CellAt(program.screen.hitMap, x, y);
    const Board& board = program.game.board;
    if (!cell || cell->column > board.columns || cell->row > board.rows) return std::nullopt;
    return cell;
}

void DrawBoardCells(Program& program, std::span<const CellRef> cells)
{
    DrawCells(DrawingOf(program), program.game.board, program.screen.cellPositions, cells);
}

}  // namespace

void StartGame(Program& program)
{
    StartBoard(program.game.board, program.kept.settings, program.game.random);
    program.game.clock.startTime = Now(program);
    program.game.clock.shownTime.clear();
    StartTimer(program.services.window.timers, kClockTimer, kClockPeriodMs, MonotonicMs());
    SwitchScreen(program, ScreenState::Playing);
}

void StopGame(Program& program) { SwitchScreen(program, ScreenState::Idle); }

// The field is drawn and presented only when its text changes. Its text changes on whole seconds
// of the game's time, so the next tick is set for the next whole second: the new second shows at
// once, and a running game wakes the program once a second instead of six times. A tick that comes
// early (after a restore moved the start) finds the same text and sets the deadline again.
void ClockTick(Program& program)
{
    const int64_t now = Now(program);
    const int64_t elapsed = std::max<int64_t>(0, now - program.game.clock.startTime);
    SetNextTimerDeadline(program.services.window.timers, kClockTimer, now + 1000 - elapsed % 1000);
    std::string time = FormatDuration(elapsed);
    if (time == program.game.clock.shownTime) return;
    DrawStatusField(DrawingOf(program), HotspotId::ValTime, time);
    program.game.clock.shownTime = std::move(time);
}

void WindowMinimised(Program& program) { program.game.clock.minimisedAt = Now(program); }

// The ticks while minimised counted the hidden span; the shifted start gives the field its true
// text and the next tick its true second at once, not a timer period later.
void WindowRestored(Program& program)
{
    program.game.clock.startTime += Now(program) - program.game.clock.minimisedAt;
    if (program.screen.state == ScreenState::Playing) ClockTick(program);
}

void UncoverCellAt(Program& program, int32_t x, int32_t y)
{
    const std::optional<CellRef> cell = BoardCellAt(program, x, y);
    if (!cell) return;
    const UncoverResult result = UncoverCell(program.game.board, cell->column, cell->row);
    if (result.outcome == UncoverOutcome::MineHit) {
        LoseGame(program, *cell);
        return;
    }
    if (result.uncovered.empty()) return;
    // The clicked cell shows first, then everything its fill opened.
    const std::span<const CellRef> uncovered(result.uncovered);
    DrawBoardCells(program, uncovered.first(1));
    if (uncovered.size() > 1) {
        PresentDrawn(program);
        DrawBoardCells(program, uncovered.subspan(1));
    }
    if (result.outcome == UncoverOutcome::Won) WinGame(program);
}

void CycleMarkAt(Program& program, int32_t x, int32_t y)
{
    const std::optional<CellRef> cell = BoardCellAt(program, x, y);
    if (!cell) return;
    const CellState before = State(program.game.board, cell->column, cell->row);
    if (CycleMark(program.game.board, cell->column, cell->row) != before) DrawBoardCells(program, {&*cell, 1});
    DrawStatusField(DrawingOf(program), HotspotId::ValMines, MineCountText(program.game.board.minesLeft));
}

void LoseGame(Program& program, const CellRef& cell)
{
    StopTimer(program.services.window.timers, kClockTimer);
    // The sound plays on by itself while the frames are drawn.
    if (program.kept.settings.sound == 1) PlayExplosion(program.services.sound);
    // Each frame is shown on its own: the explosion is the one animation the player watches.
    const CellPosition& position = PositionOf(program.screen.cellPositions, cell.column, cell.row);
    for (const Image& frame : program.artwork.explosionFrames) {
        DrawExplosionFrame(DrawingOf(program), position, frame);
        PresentDrawn(program);
    }
    SwitchScreen(program, ScreenState::GameOverPanel);
}

void WinGame(Program& program)
{
    program.game.clock.endTime = Now(program);
    StopTimer(program.services.window.timers, kClockTimer);
    // The winning time is kept in 32 bits, as the tables have always been fed.
    program.game.clock.elapsedTime = static_cast<int32_t>(program.game.clock.endTime - program.game.clock.startTime);
    DrawStatusField(DrawingOf(program), HotspotId::ValTime, FormatDuration(program.game.clock.elapsedTime));
    const Difficulty difficulty = program.kept.settings.difficulty;
    const bool newBestTime =
        IsPreset(difficulty) && QualifiesForTable(TableOf(program.kept.bestTimes, difficulty), program.game.clock.elapsedTime);
    SwitchScreen(program, newBestTime ? ScreenState::NameEntryPanel : ScreenState::WonPanel);
}

void CloseResultPanel(Program& program) { SwitchScreen(program, ScreenState::Idle); }
