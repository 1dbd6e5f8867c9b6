// The panels drawn over the middle of the main screen, apart from the settings panel: the top-ten
// panel with its three best-time tables, the about panel with the credits, and the three result
// panels that end a game (game won, name entry, game over). They share one frame: a `frame`
// rectangle with a title band, a `backdrop` body, texts in `bright` and captions in `caption`.
// The event loop calls the open, close and table-switch handlers; the game flow draws the result
// panels and the name entry redraws the typed name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/program.h"
#include "ui/panel_frame.h"
#include "settings/game_settings.h"
#include "storage/text_catalog.h"

enum class ResultPanel { GameWon, NameEntry, GameOver };

// Before a panel opens over Idle: the status-bar buttons disabled and the screen kept in the
// snapshot. Without a snapshot of the canvas's size the panel could not be closed again, so the
// result is false and it must not open; the buttons then stay disabled until the next redraw of
// the main screen.
bool PreparePanelOverIdle(Program& program);
// After a panel over Idle has closed: `ScreenState` Idle and the status-bar buttons normal.
void ReturnToIdle(Program& program);

// "topten" in Idle: the status-bar buttons disabled, the snapshot taken, then the panel on the
// easy table, its four buttons laid out; `ScreenState` becomes `TopTenPanel`.
void OpenTopTenPanel(Program& program);
// The body above the button band drawn again with the table of the given difficulty.
void ShowTopTenTable(Program& program, Difficulty table);
// The table a tab of the top-ten panel shows ("topten_easy", "topten_medium", "topten_hard");
// Easy for any other name.
Difficulty TopTenTabTable(HotspotId hotspot);
// "topten_ok": the snapshot back, the four hotspots cleared, Idle, the status-bar buttons normal.
void CloseTopTenPanel(Program& program);

// "about" in Idle and "about_ok" in AboutPanel, in the same manner as the top-ten panel.
void OpenAboutPanel(Program& program);
void CloseAboutPanel(Program& program);

// One centred line of the about panel: its line number and the text as drawn.
struct AboutLine {
    int32_t line = 0;
    std::string text;
};
// The ten lines of the about panel in the language of texts, upper-cased where they are shown so.
std::array<AboutLine, 10> AboutLines(const TextCatalog& texts);

// One of the panels that end a game, drawn over the board as the game left it. The caller has set
// the `ScreenState` already. The name-entry panel shows program.clock.elapsedTime and an empty name
// box, and empties the typed name.
void DrawResultPanel(Program& program, ResultPanel kind);
// The typed name centred in the name box of the name-entry panel, `bright` on `frame`; the box is
// filled first when clearFirst (after a character was removed).
void RedrawTypedName(Program& program, bool clearFirst);
