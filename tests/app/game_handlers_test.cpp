// Games played headless: start and stop, uncovering and marking, the clock, winning and losing,
// and the best times they leave behind.
#include <gtest/gtest.h>

#include "../support/game_run.h"
#include "game/duration.h"
#include "app/game_handlers.h"
#include "storage/best_time_file.h"
#include "ui/main_screen.h"

namespace {

// Starting from Idle enters Playing with the clock timer running, turns Start's caption into the
// stop text and greys About. The board holds 60 mines, and the best-time field reads 0:03:20,
// which is 200,000 ms. Stopping returns to Idle with the timer off and the board covered again.
TEST(GameFlow, StartStopAndStartAgain)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    run.ClickHotspot(HotspotId::Start);
    EXPECT_EQ(program.screen.state, ScreenState::Playing);
    EXPECT_TRUE(IsTimerRunning(program.services.window.timers, kClockTimer));
    EXPECT_TRUE(run.FieldShows(HotspotId::Start, Text(program.texts, "tMainSTOP"), run.palette().caption));
    EXPECT_TRUE(run.FieldShows(HotspotId::About, Text(program.texts, "tMainABOUT"), run.palette().disabled));
    EXPECT_TRUE(run.FieldShows(HotspotId::ValMines, "060", run.palette().bright));
    EXPECT_TRUE(run.FieldShows(HotspotId::ValBestTime, "0:03:20", run.palette().bright));
    EXPECT_EQ(program.game.board.minesLeft, 60);
    // A 29 by 15 board has 435 cells, so 435 − 60 = 375 safe cells remain to be uncovered.
    EXPECT_EQ(program.game.board.safeCellsLeft, 29 * 15 - 60);

    // Buttons that belong to Idle do nothing now.
    run.ClickHotspot(HotspotId::About);
    run.ClickHotspot(HotspotId::TopTen);
    EXPECT_EQ(program.screen.state, ScreenState::Playing);

    // The first layout is copied before the stop so that the restart can be seen to deal a
    // different one.
    const std::vector<int8_t> firstMines = program.game.board.mineGrid;
    // Marking cell (1, 1) lets the stop be seen to clear marks, because afterwards the cell shows
    // the covered tile.
    run.ClickCell(1, 1, CanvasEventType::RightClick);
    run.ClickHotspot(HotspotId::Start);
    EXPECT_EQ(program.screen.state, ScreenState::Idle);
    EXPECT_FALSE(IsTimerRunning(program.services.window.timers, kClockTimer));
    EXPECT_TRUE(run.CellShows(1, 1, program.look.tiles.covered));
    // Outside a game the mines counter reads 000.
    EXPECT_TRUE(run.FieldShows(HotspotId::ValMines, "000", run.palette().bright));

    // The restarted game takes its start time from the clock the program reads, so the start time
    // must be 5,000,000 here and the time field starts again from 0:00:00.
    program.platform.fixedClockMs = 5'000'000;
    run.ClickHotspot(HotspotId::Start);
    EXPECT_NE(program.game.board.mineGrid, firstMines);
    EXPECT_EQ(program.game.clock.startTime, 5'000'000);
    EXPECT_TRUE(run.FieldShows(HotspotId::ValTime, "0:00:00", run.palette().bright));
}

// The offsets count from 1,000,000 ms, where these tests take a game to start. The game is
// minimised at 10 s and restored at 70 s, so it hides 60 s. The tick at 75.5 s therefore shows
// 75.5 − 60 = 15.5 s, cut down to 0:00:15. FormatDuration never rounds up: 3,725,000 ms is 1 h 2
// min 5 s, and 3,599,999 ms stays 0:59:59.
TEST(GameFlow, TheClockIgnoresTimeSpentMinimised)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    run.ClickHotspot(HotspotId::Start);
    program.platform.fixedClockMs = 1'000'000 + 10'000;
    Dispatch(program, Event{EventKind::Minimised});
    program.platform.fixedClockMs = 1'000'000 + 70'000;
    Dispatch(program, Event{EventKind::Restored});
    program.platform.fixedClockMs = 1'000'000 + 75'500;
    Dispatch(program, TimerEvent(kClockTimer));
    EXPECT_TRUE(run.FieldShows(HotspotId::ValTime, "0:00:15", run.palette().bright));
    EXPECT_EQ(FormatDuration(3'725'000), "1:02:05");
    EXPECT_EQ(FormatDuration(3'599'999), "0:59:59");
}

// While minimised the ticks draw the hidden span into the field; the restore puts the true time
// there at once and sets the next tick by the shifted start.
TEST(GameFlow, ARestoreShowsTheTrueTimeAtOnce)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    run.ClickHotspot(HotspotId::Start);
    // Sets the program's clock to the given number of milliseconds after 1,000,000.
    const auto at = [&](int64_t ms) { program.platform.fixedClockMs = 1'000'000 + ms; };
    at(1'100);
    Dispatch(program, TimerEvent(kClockTimer));
    at(1'200);
    Dispatch(program, Event{EventKind::Minimised});
    at(11'000);
    // While minimised, the tick at 11 s still counts the hidden span, because the start has not
    // been shifted yet.
    Dispatch(program, TimerEvent(kClockTimer));
    ASSERT_TRUE(run.FieldShows(HotspotId::ValTime, "0:00:11", run.palette().bright)) << "the hidden canvas counts on";
    at(11'200);
    Dispatch(program, Event{EventKind::Restored});
    // The hidden span runs from 1,200 to 11,200 ms, which is 10,000 ms. The restore shifts the
    // start by that much, so the field shows 11,200 − 10,000 = 1,200 ms, that is 0:00:01.
    EXPECT_TRUE(run.FieldShows(HotspotId::ValTime, "0:00:01", run.palette().bright));
    // The field next changes at 2,000 ms of game time, which is 800 ms after 1,200.
    EXPECT_EQ(TimeUntilNextTimer(program.services.window.timers, 1'000'000 + 11'200), 800) << "the game's second second";

    // Outside a game a restore draws nothing.
    run.ClickHotspot(HotspotId::Start);
    // The idle canvas is kept so the restore below can be checked to leave every pixel alone.
    const PixelBytes idle = program.screen.canvas.pixels;
    Dispatch(program, Event{EventKind::Minimised});
    at(30'000);
    Dispatch(program, Event{EventKind::Restored});
    EXPECT_EQ(program.screen.canvas.pixels, idle);
}

// The clock timer is set for the moment the shown text next changes. A tick that comes before then
// leaves the field alone and only sets the deadline again.
TEST(GameFlow, TheClockFieldIsDrawnOnlyWhenItsTextChanges)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    run.ClickHotspot(HotspotId::Start);
    program.platform.fixedClockMs = 1'000'000 + 2'100;
    Dispatch(program, TimerEvent(kClockTimer));
    ASSERT_TRUE(run.FieldShows(HotspotId::ValTime, "0:00:02", run.palette().bright));
    // The next tick comes when the text next changes, at the game's third second.
    const TimerSet& timers = program.services.window.timers;
    // At 2,100 ms the field reads 0:00:02, and it changes at 3,000 ms, which is 900 ms away.
    EXPECT_EQ(TimeUntilNextTimer(timers, 1'000'000 + 2'100), 900);
    // A mark in the field that only a redraw would wipe.
    const Hotspot field = FindHotspot(program.screen.hotspots, HotspotId::ValTime);
    const Rgb mark{1, 2, 3};
    SetPixel(program.screen.canvas, field.x, field.y, mark);
    program.platform.fixedClockMs = 1'000'000 + 2'999;
    Dispatch(program, TimerEvent(kClockTimer));
    // At 2,999 ms the text is still 0:00:02, so the field is not redrawn and the mark survives.
    EXPECT_EQ(GetPixel(program.screen.canvas, field.x, field.y), mark);
    EXPECT_EQ(TimeUntilNextTimer(timers, 1'000'000 + 2'999), 1) << "an early tick sets the deadline again";
    program.platform.fixedClockMs = 1'000'000 + 3'000;
    Dispatch(program, TimerEvent(kClockTimer));
    // At 3,000 ms the text changes, and the redraw paints over the mark.
    EXPECT_TRUE(run.FieldShows(HotspotId::ValTime, "0:00:03", run.palette().bright));

    // A new game draws its first tick even when the text is the one the last game's tick showed.
    run.ClickHotspot(HotspotId::Start);
    // Both clicks happen with the clock still at 1,003,000, so the new game starts there. The tick
    // at 1,006,000 is then its third second and shows the same 0:00:03 the last game drew.
    // FieldShows passes only if the mark was drawn over.
    run.ClickHotspot(HotspotId::Start);
    SetPixel(program.screen.canvas, field.x, field.y, mark);
    program.platform.fixedClockMs = 1'000'000 + 6'000;
    Dispatch(program, TimerEvent(kClockTimer));
    EXPECT_TRUE(run.FieldShows(HotspotId::ValTime, "0:00:03", run.palette().bright));
}

// A double click (the second quick click on the same button or cell) is neither a start and a
// stop nor two marks: it changes nothing at all. The third quick click is a click again.
TEST(GameFlow, DoubleClicksAreIgnored)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    // Sends a click with count 1, then the same click with count 2, and checks that the second
    // leaves the canvas and the screen state as the first left them.
    const auto quickClicksOn = [&](int32_t x, int32_t y, CanvasEventType type) {
        Dispatch(program, CanvasEvent(type, x, y, 1));
        const PixelBytes before = program.screen.canvas.pixels;
        const ScreenState state = program.screen.state;
        Dispatch(program, CanvasEvent(type, x, y, 2));
        EXPECT_EQ(program.screen.canvas.pixels, before);
        EXPECT_EQ(program.screen.state, state);
    };
    const Hotspot start = FindHotspot(program.screen.hotspots, HotspotId::Start);
    // Start is clicked one pixel inside its hotspot, and the first click alone starts the game.
    quickClicksOn(start.x + 1, start.y + 1, CanvasEventType::LeftClick);
    EXPECT_EQ(program.screen.state, ScreenState::Playing);
    const CellPosition& cell = PositionOf(program.screen.cellPositions, 3, 3);
    // Cell (3, 3) is hit five pixels inside its top-left corner, and the first right click marks a
    // mine.
    quickClicksOn(cell.x + 5, cell.y + 5, CanvasEventType::RightClick);
    EXPECT_EQ(State(program.game.board, 3, 3), CellState::MarkedMine);
    // The last argument is the click count. Count 3 acts as a single click and turns the mine mark
    // into a flag, while count 4 is again taken as a double and changes nothing.
    Dispatch(program, CanvasEvent(CanvasEventType::RightClick, cell.x + 5, cell.y + 5, 3));
    EXPECT_EQ(State(program.game.board, 3, 3), CellState::MarkedFlag);
    Dispatch(program, CanvasEvent(CanvasEventType::RightClick, cell.x + 5, cell.y + 5, 4));
    EXPECT_EQ(State(program.game.board, 3, 3), CellState::MarkedFlag);
    // A third quick click on Start stops the game just as a plain click would.
    Dispatch(program, CanvasEvent(CanvasEventType::LeftClick, start.x + 1, start.y + 1, 3));
    EXPECT_EQ(program.screen.state, ScreenState::Idle);
}

// Right clicks cycle a covered cell to a mine mark, on to a flag, and back to covered. Only the
// mine mark lowers the counter: 060 drops to 059, and the flag brings it back to 060.
TEST(GameFlow, MarksAndTheMinesCounter)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    run.ClickHotspot(HotspotId::Start);
    run.ClickCell(4, 4, CanvasEventType::RightClick);
    EXPECT_TRUE(run.CellShows(4, 4, program.look.tiles.markedMine));
    EXPECT_TRUE(run.FieldShows(HotspotId::ValMines, "059", run.palette().bright));
    run.ClickCell(4, 4, CanvasEventType::RightClick);
    EXPECT_TRUE(run.CellShows(4, 4, program.look.tiles.markedFlag));
    EXPECT_TRUE(run.FieldShows(HotspotId::ValMines, "060", run.palette().bright));
    run.ClickCell(4, 4, CanvasEventType::RightClick);
    EXPECT_TRUE(run.CellShows(4, 4, program.look.tiles.covered));

    // A right click on a gap or the bar changes nothing; outside a game neither does one on a cell.
    const PixelBytes before = program.screen.canvas.pixels;
    // The point (34, 60) is taken to fall between cells and (300, 20) to fall on the status bar.
    // Neither click may change a pixel.
    Dispatch(program, CanvasEvent(CanvasEventType::RightClick, 34, 60));
    Dispatch(program, CanvasEvent(CanvasEventType::RightClick, 300, 20));
    EXPECT_EQ(program.screen.canvas.pixels, before);
}

// Uncovering a mine opens the game-over panel and stops the clock.
TEST(GameFlow, ALostGame)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    run.ClickHotspot(HotspotId::Start);
    const CellRef mine = run.FirstMine();
    run.ClickCell(mine.column, mine.row);
    EXPECT_EQ(program.screen.state, ScreenState::GameOverPanel);
    EXPECT_FALSE(IsTimerRunning(program.services.window.timers, kClockTimer));
    // The explosion is drawn inset by 2 pixels on each side, so its square side is the cell size
    // minus 4. Frame 63 is the one left showing.
    const int32_t side = program.look.profile.cellSize - 4;
    const CellPosition& position = PositionOf(program.screen.cellPositions, mine.column, mine.row);
    EXPECT_TRUE(ShowsImage(program.screen.canvas, position.x + 2, position.y + 2,
                           ScaleImage(program.artwork.explosionFrames[63], side, side)));
    // Start keeps the stop caption but greyed, since a click on it does nothing while the panel is
    // up.
    EXPECT_TRUE(run.FieldShows(HotspotId::Start, Text(program.texts, "tMainSTOP"), run.palette().disabled));

    // Clicks on the board and on start do nothing now; OK ends the panel with a fresh screen.
    run.ClickHotspot(HotspotId::Start);
    EXPECT_EQ(program.screen.state, ScreenState::GameOverPanel);
    run.ClickHotspot(HotspotId::GameOverOk);
    EXPECT_EQ(program.screen.state, ScreenState::Idle);
    // The panel's OK hotspot can no longer be found once the panel closes, and the board is
    // covered again for a new game.
    EXPECT_EQ(FindHotspot(program.screen.hotspots, HotspotId::GameOverOk), Hotspot{});
    EXPECT_TRUE(run.CellShows(mine.column, mine.row, program.look.tiles.covered));

    // A loss leaves the tables as they were.
    Dispatch(program, CloseEvent());
    Shutdown(program);
    const BestTimeTables saved = LoadBestTimes(run.UserFolder());
    EXPECT_EQ(BestTimesBytes(saved), BestTimesBytes(DefaultBestTimeTables()));
}

// A winning time equal to 200,000 ms shows only the won panel, while one millisecond less opens
// the name box.
TEST(GameFlow, WinningAtOrUnderTheTenthTime)
{
    const std::pair<int64_t, ScreenState> cases[] = {{200'000, ScreenState::WonPanel},
                                                     {199'999, ScreenState::NameEntryPanel}};
    for (const auto& [time, expected] : cases) {
        GameRun run;
        run.StartToIdle();
        // A name left over from before is planted so the test can see the name box clear it.
        run.program.game.typedName = U"left over";
        run.ClickHotspot(HotspotId::Start);
        // UncoverAllSafeCells takes the clock time at which the last safe cell goes, so the game
        // lasts exactly time ms from its start at 1,000,000.
        run.UncoverAllSafeCells(1'000'000 + time);
        EXPECT_EQ(run.program.screen.state, expected) << time;
        // The name box opens empty.
        if (expected == ScreenState::NameEntryPanel) {
            EXPECT_EQ(run.program.game.typedName, U"");
        }
        // The time field keeps the final time; for example, 199,999 ms shows as 0:03:19.
        EXPECT_TRUE(run.FieldShows(HotspotId::ValTime, FormatDuration(time), run.palette().bright));
    }
}

// The preferences file is written before start-up so that the first game uses difficulty 3 with 5
// mines.
TEST(GameFlow, ACustomGameNeverEntersATable)
{
    GameRun run;
    ASSERT_TRUE(CreateFolders(run.UserFolder()));
    ASSERT_TRUE(ReplaceFile(run.UserFolder() + "Dravelock.prefs", "[General]\nDifficulty = 3\nMines = 5\n"));
    run.StartToIdle();
    run.ClickHotspot(HotspotId::Start);
    EXPECT_TRUE(run.FieldShows(HotspotId::ValMines, "005", run.palette().bright));
    // This game has no table, so the best-time field shows 0:00:00.
    EXPECT_TRUE(run.FieldShows(HotspotId::ValBestTime, "0:00:00", run.palette().bright));
    // A 1 ms win still gives only the won panel, and the first slot of table 0 keeps its 200,000
    // ms.
    run.UncoverAllSafeCells(1'000'000 + 1);
    EXPECT_EQ(run.program.screen.state, ScreenState::WonPanel);
    run.ClickHotspot(HotspotId::WellDoneOk);
    EXPECT_EQ(run.program.screen.state, ScreenState::Idle);
    EXPECT_EQ(run.program.kept.bestTimes[0].slots[0].time, 200'000);
}

TEST(GameFlow, ANewBestTimeIsNamedShownAndSaved)
{
    GameRun run;
    run.StartToIdle();
    Program& program = run.program;
    run.ClickHotspot(HotspotId::Start);
    // A win at 95,000 ms is quicker than 200,000 ms, so it asks for a name.
    run.UncoverAllSafeCells(1'000'000 + 95'000);
    ASSERT_EQ(program.screen.state, ScreenState::NameEntryPanel);
    // Each character is sent as a Character canvas event. The trailing spaces are not kept, so the
    // entry is stored as Ann with 95,000 ms.
    for (char32_t c : U"Ann  ") Dispatch(program, [&] {
        Event typed = CanvasEvent(CanvasEventType::Character);
        typed.character = c;
        return typed;
    }());
    run.ClickHotspot(HotspotId::EnterNameOk);
    EXPECT_EQ(program.screen.state, ScreenState::Idle);
    EXPECT_EQ(program.kept.bestTimes[0].slots[0], (BestTimeEntry{"Ann", 95'000}));

    run.ClickHotspot(HotspotId::Start);
    // The next game's best-time field shows the new first entry: 95,000 ms as 0:01:35.
    EXPECT_TRUE(run.FieldShows(HotspotId::ValBestTime, "0:01:35", run.palette().bright));
    Dispatch(program, CloseEvent());
    Shutdown(program);
    // The tables are read back from disk after shutdown, so the new entry is checked in the saved
    // file and not only in memory.
    const BestTimeTables saved = LoadBestTimes(run.UserFolder());
    EXPECT_EQ(saved[0].slots[0], (BestTimeEntry{"Ann", 95'000}));
    EXPECT_EQ(saved[0].slots[1].name, "Quillmarch");
}

}  // namespace
