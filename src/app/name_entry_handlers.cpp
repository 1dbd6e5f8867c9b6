/*
 * Edits the typed name held in the game session and redraws it into the panel placed last.
 * Confirming enters the name and the winning time into the best-time table, then saves at once.
 */
#include "app/name_entry_handlers.h"

#include "app/saves.h"
#include "app/screens.h"
#include "game/best_time_insert.h"
#include "game/name_entry.h"
#include "platform/event.h"
#include "ui/panels.h"

void NameEntryKeyDown(Program& program, int32_t keyCode)
{
    // Only a backspace that actually erased a character redraws, so an empty name draws nothing.
    if (keyCode != kKeyBackspace || !EraseLastCharacter(program.game.typedName)) return;
    RedrawTypedName(DrawingOf(program), program.screen.panel, program.game.typedName, true);
}

void NameEntryCharacter(Program& program, char32_t character)
{
    if (!AppendNameCharacter(program.game.typedName, character)) return;
    RedrawTypedName(DrawingOf(program), program.screen.panel, program.game.typedName, false);
}

void ConfirmName(Program& program)
{
    const Difficulty difficulty = program.kept.settings.difficulty;
    // A difficulty that is not a preset has no table, so its name is dropped, yet the screen still
    // returns to Idle and the save still runs.
    if (IsPreset(difficulty)) {
        const ConfirmedBestTime record{difficulty, {TrimTrailingSpaces(Utf8FromUtf32(program.game.typedName)),
                                                    program.game.clock.elapsedTime}};
        InsertBestTime(TableOf(program.kept.bestTimes, difficulty), record.entry.name, record.entry.time);
        program.kept.confirmedBestTimes.push_back(record);
    }
    program.game.typedName.clear();
    SwitchScreen(program, ScreenState::Idle);
    // The record is on disk at once, whatever ends the run later.
    SaveTopTen(program);
}
