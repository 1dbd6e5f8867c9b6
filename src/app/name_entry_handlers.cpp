#include "app/name_entry_handlers.h"

#include "app/saves.h"
#include "app/screens.h"
#include "game/best_time_insert.h"
#include "game/name_entry.h"
#include "platform/event.h"
#include "ui/panels.h"

void NameEntryKeyDown(Program& program, int32_t keyCode)
{
    if (keyCode != kKeyBackspace || !EraseLastCharacter(program.typedName)) return;
    RedrawTypedName(DrawingOf(program), program.panel, program.typedName, true);
}

void NameEntryCharacter(Program& program, char32_t character)
{
    if (!AppendNameCharacter(program.typedName, character)) return;
    RedrawTypedName(DrawingOf(program), program.panel, program.typedName, false);
}

void ConfirmName(Program& program)
{
    const Difficulty difficulty = program.settings.difficulty;
    if (IsPreset(difficulty)) {
        const ConfirmedBestTime record{difficulty, {TrimTrailingSpaces(Utf8FromUtf32(program.typedName)),
                                                    program.clock.elapsedTime}};
        InsertBestTime(TableOf(program.bestTimes, difficulty), record.entry.name, record.entry.time);
        program.confirmedBestTimes.push_back(record);
    }
    program.typedName.clear();
    SwitchScreen(program, ScreenState::Idle);
    // The record is on disk at once, whatever ends the run later.
    SaveTopTen(program);
}
