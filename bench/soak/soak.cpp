// A long headless session: games of random clicks, marks, clock ticks, minimising, the panels and
// settings changes (language, box size, board), checking after every game that the board, its
// counters, the screen state and the window agree with what the rules say. Built with AddressSanitizer by bench/soak/run, which also makes any
// leak at the end a failure. Usage: dravelock_soak [GAMES] [SEED]
#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "app/startup.h"
#include "game/board.h"
#include "platform/files.h"
#include "ui/metrics.h"

namespace {

namespace fs = std::filesystem;

// State that every helper shares: the program under test, the one generator seeded in main (so a
// printed seed replays the run), the fixed clock handed to the platform, and the failure count.
struct Soak {
    Program program;
    std::mt19937_64 random;
    // Only grows, through AdvanceClock.
    int64_t clockMs = 1'000'000;
    int failures = 0;
    int32_t game = 0;
    std::set<std::string> languagesUsed;  // what the settings changes reached, for the summary
    std::set<int32_t> boxSizesUsed;
};

void Fail(Soak& soak, const std::string& what)
{
    // Every failure counts toward the exit status, but only the first 20 are printed: the 21st
    // raises failures to 21 and prints nothing.
    if (++soak.failures <= 20) std::fprintf(stderr, "game %d: %s\n", soak.game, what.c_str());
}

// Yields 0 to below - 1, so below must be at least 1; for example Draw(soak, 6) gives 0 to 5.
int32_t Draw(Soak& soak, int32_t below) { return static_cast<int32_t>(soak.random() % static_cast<uint64_t>(below)); }

void Click(Soak& soak, HotspotId hotspot)
{
    // Aims at the hotspot's centre: a hotspot at x 10 with width 40 is clicked at x 30.
    const Hotspot spot = FindHotspot(soak.program.screen.hotspots, hotspot);
    Dispatch(soak.program, CanvasEvent(CanvasEventType::LeftClick, spot.x + spot.width / 2, spot.y + spot.height / 2));
}

void ClickCell(Soak& soak, int32_t column, int32_t row, CanvasEventType type)
{
    const CellPosition& position = PositionOf(soak.program.screen.cellPositions, column, row);
    // Aims at the cell's centre: a cell size of 32 gives an offset of 16 from the cell's corner.
    const int32_t half = soak.program.look.profile.cellSize / 2;
    Dispatch(soak.program, CanvasEvent(type, position.x + half, position.y + half));
}

void AdvanceClock(Soak& soak, int64_t ms)
{
    soak.clockMs += ms;
    // The program reads this fixed clock, not real time, so a clock tick or a minimised pause
    // advances it by exactly the amount given.
    soak.program.platform.fixedClockMs = soak.clockMs;
}

// A covered safe cell, if any is left: the model knows where the mines are.
std::optional<std::pair<int32_t, int32_t>> SafeCoveredCell(Soak& soak)
{
    const Board& board = soak.program.game.board;
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int32_t c = 1; c <= board.columns; ++c) {
        for (int32_t r = 1; r <= board.rows; ++r) {
            // Collects every safe cell not yet uncovered, marked ones included; an empty list
            // means the board is cleared.
            if (!Mine(board, c, r) && State(board, c, r) != CellState::Uncovered) cells.emplace_back(c, r);
        }
    }
    if (cells.empty()) return std::nullopt;
    return cells[static_cast<size_t>(Draw(soak, static_cast<int32_t>(cells.size())))];
}

// MinesLeft after one click, as the rules give it: a mine mark set takes one (never below 0), a
// mine mark turned into a flag gives it back, and so does uncovering a marked safe cell by
// clicking it. Marks that a flood fill reaches are uncovered without giving anything back.
int32_t ExpectedMinesLeft(int32_t before, CellState stateBefore, CellState stateAfter, bool mine, CanvasEventType click)
{
    if (click == CanvasEventType::RightClick) {
        // Setting a mine mark when MinesLeft is already 0 leaves it at 0.
        if (stateBefore == CellState::Covered && stateAfter == CellState::MarkedMine) return std::max(0, before - 1);
        if (stateBefore == CellState::MarkedMine && stateAfter == CellState::MarkedFlag) return before + 1;
        // Any other right-click transition, such as a flag back to covered, leaves MinesLeft
        // unchanged.
        return before;
    }
    // A left click gives one back only when it uncovers a safe cell that carried a mine mark.
    return stateBefore == CellState::MarkedMine && !mine ? before + 1 : before;
}

// The board against the rules: the ring, the counts, the counters and the flood fill.
void CheckBoard(Soak& soak)
{
    const Board& board = soak.program.game.board;
    int32_t mines = 0;
    int32_t safeCovered = 0;
    // Runs from 0 to columns + 1 and rows + 1, so the ring around the board is visited as well as
    // the inside.
    for (int32_t c = 0; c <= board.columns + 1; ++c) {
        for (int32_t r = 0; r <= board.rows + 1; ++r) {
            const bool ring = c == 0 || r == 0 || c == board.columns + 1 || r == board.rows + 1;
            if (ring) {
                // The ring must be Border and hold no mine; the neighbour sums below rely on it
                // adding nothing.
                if (State(board, c, r) != CellState::Border || Mine(board, c, r) != 0) Fail(soak, "the ring is not a border");
                continue;
            }
            // Only inside mines are counted; this total bounds MinesLeft at the end.
            mines += Mine(board, c, r);
            if (Mine(board, c, r)) continue;
            if (State(board, c, r) != CellState::Uncovered) ++safeCovered;
            int32_t around = 0;
            for (int32_t dc = -1; dc <= 1; ++dc) {
                for (int32_t dr = -1; dr <= 1; ++dr) around += (dc || dr) ? Mine(board, c + dc, r + dr) : 0;
            }
            if (Count(board, c, r) != around) Fail(soak, "a count disagrees with the mines around it");
            // Only an uncovered cell with no mines around it must have all eight neighbours
            // uncovered or Border; an uncovered zero next to a covered cell fails.
            if (State(board, c, r) != CellState::Uncovered || around != 0) continue;
            for (int32_t dc = -1; dc <= 1; ++dc) {
                for (int32_t dr = -1; dr <= 1; ++dr) {
                    const CellState state = State(board, c + dc, r + dr);
                    if (state != CellState::Uncovered && state != CellState::Border) Fail(soak, "the flood fill stopped short");
                }
            }
        }
    }
    // Marked safe cells still count as covered here, matching SafeCoveredCell.
    if (board.safeCellsLeft != safeCovered) Fail(soak, "SafeCellsLeft is not the safe cells still covered");
    if (board.minesLeft < 0 || board.minesLeft > mines) Fail(soak, "MinesLeft out of range");
}

// The window and the screen state: the canvas fits the window, and the clock runs only in a game.
void CheckWindow(Soak& soak)
{
    Program& program = soak.program;
    // The expected size comes from the kept settings and the look profile; checking both the
    // canvas and the window's inner size catches a settings change that resized only one of them.
    const CanvasSize size = CanvasSizeFor(program.kept.settings.columns, program.kept.settings.rows, program.look.profile);
    if (program.screen.canvas.width != size.width || program.screen.canvas.height != size.height) Fail(soak, "the canvas lost its size");
    if (program.services.window.innerWidth != size.width || program.services.window.innerHeight != size.height) Fail(soak, "the window lost its size");
    const bool playing = program.screen.state == ScreenState::Playing;
    // The clock timer must run exactly when the state is Playing.
    if (IsTimerRunning(program.services.window.timers, kClockTimer) != playing) Fail(soak, "the clock timer runs outside a game");
}

// Panels that open from Idle and close again.
void VisitPanels(Soak& soak)
{
    Program& program = soak.program;
    // Cases 0 to 3 act and 4 and 5 do nothing, so about a third of the visits open no panel.
    switch (Draw(soak, 6)) {
    case 0:
        Click(soak, HotspotId::TopTen);
        // Zero to three tab clicks before OK.
        for (int i = Draw(soak, 4); i > 0; --i) {
            constexpr HotspotId kTabs[] = {HotspotId::TopTenEasy, HotspotId::TopTenMedium, HotspotId::TopTenHard};
            Click(soak, kTabs[Draw(soak, 3)]);
        }
        if (program.screen.state != ScreenState::TopTenPanel) Fail(soak, "the top ten did not open");
        Click(soak, HotspotId::TopTenOk);
        break;
    case 1:
        Click(soak, HotspotId::About);
        if (program.screen.state != ScreenState::AboutPanel) Fail(soak, "the about panel did not open");
        Click(soak, HotspotId::AboutOk);
        break;
    case 2: {
        // Any of the steppers, the language among them; OK applies it all (a new language, box
        // size or board), Cancel throws it away.
        static constexpr HotspotId kSteppers[] = {
            HotspotId::SettingsLanguagePlus,    HotspotId::SettingsLanguageMinus, HotspotId::SettingsBoxSizePlus,
            HotspotId::SettingsBoxSizeMinus,    HotspotId::SettingsDifficultyPlus, HotspotId::SettingsDifficultyMinus,
            HotspotId::SettingsColumnsPlus,     HotspotId::SettingsColumnsMinus,  HotspotId::SettingsRowsPlus,
            HotspotId::SettingsRowsMinus,       HotspotId::SettingsMinesPlus,     HotspotId::SettingsMinesMinus,
            HotspotId::SettingsSoundPlus,       HotspotId::SettingsCenterWindowPlus};
        Click(soak, HotspotId::Settings);
        if (program.screen.state != ScreenState::SettingsPanel) Fail(soak, "the settings panel did not open");
        // Up to seven stepper clicks; OK follows two times in three (Draw returns 1 or 2), Cancel
        // when it returns 0.
        for (int i = Draw(soak, 8); i > 0; --i) Click(soak, kSteppers[Draw(soak, static_cast<int32_t>(std::size(kSteppers)))]);
        Click(soak, Draw(soak, 3) ? HotspotId::SettingsOk : HotspotId::SettingsCancel);
        // Recorded from the kept settings after OK or Cancel, so the sets hold only what took
        // effect.
        soak.languagesUsed.insert(program.kept.settings.language);
        soak.boxSizesUsed.insert(program.kept.settings.boxSize);
        break;
    }
    case 3:
        Dispatch(program, Event{EventKind::Minimised});
        Dispatch(program, Event{EventKind::Restored});
        break;
    default:
        break;
    }
    // Every case, including the ones that do nothing, must leave the screen in Idle.
    if (program.screen.state != ScreenState::Idle) Fail(soak, "a panel did not return to Idle");
}

void PlayOneGame(Soak& soak)
{
    Program& program = soak.program;
    Click(soak, HotspotId::Start);
    if (program.screen.state != ScreenState::Playing) {
        Fail(soak, "start did not start a game");
        return;
    }
    const Board& board = program.game.board;
    // At most 3000 steps; the loop ends early once the game leaves Playing.
    for (int32_t step = 0; step < 3000 && program.screen.state == ScreenState::Playing; ++step) {
        int32_t c = 1 + Draw(soak, board.columns);
        int32_t r = 1 + Draw(soak, board.rows);
        const int32_t action = Draw(soak, 100);
        // Of the hundred draws, 0 to 54 are left clicks, 55 to 79 right clicks, 80 to 89 clock
        // ticks, 90 to 94 mouse moves, 95 and 96 minimising, 97 and 98 clicks anywhere on the
        // canvas, and 99 gives the game up.
        if (action < 80) {
            // Left clicks go mostly to safe cells, so that games are won as well as lost.
            const CanvasEventType click = action < 55 ? CanvasEventType::LeftClick : CanvasEventType::RightClick;
            // Except when the draw is 0 (one in 300), a left click goes to a random safe covered
            // cell instead of the drawn one, which may hold a mine; with no safe cell left the
            // loop stops.
            if (click == CanvasEventType::LeftClick && Draw(soak, 300) != 0) {
                const auto safe = SafeCoveredCell(soak);
                if (!safe) break;
                std::tie(c, r) = *safe;
            }
            // board is a reference to the live board, so the values read after ClickCell reflect
            // that click.
            const int32_t minesLeft = board.minesLeft;
            const CellState stateBefore = State(board, c, r);
            ClickCell(soak, c, r, click);
            if (board.minesLeft != ExpectedMinesLeft(minesLeft, stateBefore, State(board, c, r), Mine(board, c, r), click)) {
                Fail(soak, "MinesLeft does not follow the marks");
            }
        } else if (action < 90) {
            // Each clock tick advances the fixed clock by 166 ms first.
            AdvanceClock(soak, 166);
            Dispatch(program, TimerEvent(kClockTimer));
        } else if (action < 95) {
            Dispatch(program, CanvasEvent(CanvasEventType::MouseMove, Draw(soak, program.screen.canvas.width), Draw(soak, program.screen.canvas.height)));
        } else if (action < 97) {
            Dispatch(program, Event{EventKind::Minimised});
            // Five seconds pass while the window is minimised.
            AdvanceClock(soak, 5000);
            Dispatch(program, Event{EventKind::Restored});
        } else if (action < 99) {
            Dispatch(program, CanvasEvent(CanvasEventType::LeftClick, Draw(soak, program.screen.canvas.width), Draw(soak, program.screen.canvas.height)));
        } else {
            Click(soak, HotspotId::Start);  // gives the game up
        }
    }
    // If the step limit ran out mid-game, Start gives it up, so the checks below always see a
    // finished game.
    if (program.screen.state == ScreenState::Playing) Click(soak, HotspotId::Start);
    // The board is checked before the result panel is closed.
    CheckBoard(soak);
    CheckWindow(soak);
    switch (program.screen.state) {
    case ScreenState::GameOverPanel: Click(soak, HotspotId::GameOverOk); break;
    case ScreenState::WonPanel:
        // The won panel requires that no safe cell is still covered.
        if (board.safeCellsLeft != 0) Fail(soak, "won with safe cells left");
        Click(soak, HotspotId::WellDoneOk);
        break;
    case ScreenState::NameEntryPanel:
        for (int i = Draw(soak, 40); i > 0; --i) {
            Event typed = CanvasEvent(CanvasEventType::Character);
            // Four characters in five are lowercase ASCII letters; the rest are code points from
            // 0xE9 up to 0xE9 + 0x2FFF.
            typed.character = static_cast<char32_t>(Draw(soak, 5) ? 'a' + Draw(soak, 26) : 0xE9 + Draw(soak, 0x3000));
            Dispatch(program, typed);
        }
        Click(soak, HotspotId::EnterNameOk);
        break;
    default: break;
    }
    if (program.screen.state != ScreenState::Idle) Fail(soak, "the game did not end in Idle");
    // After any new record, each table's times must never decrease from one slot to the next.
    for (const BestTimeTable& table : program.kept.bestTimes) {
        for (int32_t slot = 1; slot < kBestTimeSlots; ++slot) {
            if (table.slots[slot].time < table.slots[slot - 1].time) Fail(soak, "a best-time table lost its order");
        }
    }
    // Checked again once the result panel has closed and the screen is back in Idle.
    CheckWindow(soak);
}

}  // namespace

int main(int argc, char** argv)
{
    // Without arguments: 1000 games and a seed from random_device, which is printed so the run can
    // be replayed.
    const int32_t games = argc > 1 ? std::atoi(argv[1]) : 1000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : std::random_device{}();
    std::string pattern = (fs::temp_directory_path() / "dravelock-soak-XXXXXX").string();
    const fs::path scratch = mkdtemp(pattern.data());
    setenv("HOME", (scratch / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "home" / "data").c_str(), 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    // The shipped languages are copied into the scratch folder, which becomes gameDir.
    fs::copy(fs::path(ProgramFolder()) / "Dravelock.lang", scratch / "Dravelock.lang", fs::copy_options::recursive);

    Soak soak;
    soak.random.seed(seed);
    soak.program.platform.videoDrivers = "offscreen";
    soak.program.platform.showMessageBoxes = false;
    soak.program.platform.gameDir = scratch.string() + "/";
    // Sets the fixed clock before Startup, so the program never reads real time.
    AdvanceClock(soak, 0);
    if (!Startup(soak.program)) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    // Two splash ticks bring the program to the main screen, where VisitPanels expects to begin.
    Dispatch(soak.program, TimerEvent(kSplashTimer));
    Dispatch(soak.program, TimerEvent(kSplashTimer));
    int32_t won = 0, lost = 0;
    for (soak.game = 0; soak.game < games; ++soak.game) {
        VisitPanels(soak);
        PlayOneGame(soak);
        // A game counts as cleared when no safe cell is left covered at its end; anything else
        // counts as lost or given up.
        won += soak.program.game.board.safeCellsLeft == 0;
        lost += soak.program.game.board.safeCellsLeft != 0;
    }
    Dispatch(soak.program, CloseEvent());
    Shutdown(soak.program);
    ReleasePlatform(soak.program);
    fs::remove_all(scratch);
    std::printf("%d games (seed %llu): %d cleared, %d lost or given up, %zu languages and %zu box sizes played, "
                "%d disagreements with the model\n",
                games, static_cast<unsigned long long>(seed), won, lost, soak.languagesUsed.size(), soak.boxSizesUsed.size(),
                soak.failures);
    // Any disagreement with the model makes the exit status 1.
    return soak.failures == 0 ? 0 : 1;
}
