/*
 * Maps a difficulty to its mine count and pulls hand-edited settings back into their ranges, one
 * field at a time.
 */
#include "settings/game_settings.h"

#include <algorithm>

int32_t MineCountFor(const GameSettings& settings)
{
    switch (settings.difficulty) {
    case Difficulty::Easy: return 60;
    case Difficulty::Medium: return 80;
    case Difficulty::Hard: return 110;
    // Custom, and any number outside the four named values, uses the stored count.
    default: return settings.mines;
    }
}

void ClampSettings(GameSettings& settings)
{
    settings.boxSize = std::clamp(settings.boxSize, 0, kBoxSizeCount - 1);
    settings.difficulty = std::clamp(settings.difficulty, Difficulty::Easy, Difficulty::Custom);
    settings.columns = std::clamp(settings.columns, kMinColumns, kMaxColumns);
    settings.rows = std::clamp(settings.rows, kMinRows, kMaxRows);
    // With columns and rows already clamped there are at least 29 by 15 cells, which leaves 434,
    // so this is always kMaxMines.
    const int32_t belowCells = std::min(kMaxMines, settings.columns * settings.rows - 1);
    settings.mines = std::clamp(settings.mines, kMinMines, belowCells);
    // The minimum of 5 is itself a multiple of 5, so rounding down never goes below it: 123
    // becomes 120.
    settings.mines -= settings.mines % kMineStep;
    settings.centerWindow = std::clamp(settings.centerWindow, 0, 1);
    settings.sound = std::clamp(settings.sound, 0, 1);
}
