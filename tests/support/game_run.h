// A headless program with the shipped languages, a fixed clock and a seeded board, and what a
// game's tests read back: the fields of the bar, the cells' tiles, the first mine.
#pragma once

#include "headless_run.h"

struct GameRun : HeadlessRun {
    GameRun()
    {
        InstallLanguages();
        program.platform.fixedClockMs = 1'000'000;
        SeedRandom(program.game.random, 20261211);
    }
    const Palette& palette() const { return program.look.palette; }
    const Font& font() const { return program.look.fonts.textFont; }
    bool FieldShows(HotspotId hotspot, std::string_view text, Rgb colour)
    {
        const Hotspot spot = FindHotspot(program.screen.hotspots, hotspot);
        return ShowsText(program.screen.canvas, font(), spot.x, spot.y, text, colour, palette().bar);
    }
    bool CellShows(int32_t column, int32_t row, const Image& tile)
    {
        const CellPosition& position = PositionOf(program.screen.cellPositions, column, row);
        return ShowsImage(program.screen.canvas, position.x, position.y, tile);
    }
    // Every safe cell uncovered by clicks, the clock set to the given time before the last one.
    void UncoverAllSafeCells(int64_t finishAt)
    {
        const Board& board = program.game.board;
        for (int32_t c = 1; c <= board.columns; ++c) {
            for (int32_t r = 1; r <= board.rows; ++r) {
                if (Mine(board, c, r) || State(board, c, r) == CellState::Uncovered) continue;
                if (board.safeCellsLeft == 1) program.platform.fixedClockMs = finishAt;
                ClickCell(c, r);
            }
        }
    }
    CellRef FirstMine() const
    {
        for (int32_t c = 1; c <= program.game.board.columns; ++c) {
            for (int32_t r = 1; r <= program.game.board.rows; ++r) {
                if (Mine(program.game.board, c, r)) return {c, r};
            }
        }
        return {};
    }
};
