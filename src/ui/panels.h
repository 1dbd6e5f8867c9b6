// The panels drawn over the middle of the main screen, apart from the settings panel: the top-ten
// panel with its three best-time tables, the about panel with the credits, and the three result
// panels that end a game (game won, name entry, game over). They share one frame: a `frame`
// rectangle with a title band, a `backdrop` body, texts in `bright` and captions in `caption`.
// Each panel's drawing returns where it stands; the later redraws inside it (a table, the typed
// name) take that placement.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/best_times.h"
#include "settings/game_settings.h"
#include "storage/text_catalog.h"
#include "ui/drawing.h"
#include "ui/panel_frame.h"

enum class ResultPanel { GameWon, NameEntry, GameOver };

// The top-ten panel on the easy table, its OK and its three tabs laid out and drawn.
PanelPlacement DrawTopTenPanel(const Drawing& drawing, const BestTimeTables& bestTimes);
// The body above the button band drawn again with the table of the given difficulty; any other
// difficulty draws nothing.
void DrawTopTenTable(const Drawing& drawing, const PanelPlacement& panel, const BestTimeTables& bestTimes,
                     Difficulty table);
// The table a tab of the top-ten panel shows ("topten_easy", "topten_medium", "topten_hard");
// Easy for any other hotspot.
Difficulty TopTenTabTable(HotspotId hotspot);

// The about panel with its credits and OK.
PanelPlacement DrawAboutPanel(const Drawing& drawing);

// One centred line of the about panel: its line number and the text as drawn.
struct AboutLine {
    int32_t line = 0;
    std::string text;
};
// The ten lines of the about panel in the language of texts, upper-cased where they are shown so.
std::array<AboutLine, 10> AboutLines(const TextCatalog& texts);

// One of the panels that end a game, drawn over the board as the game left it. The name-entry
// panel shows the winning time and an empty name box.
PanelPlacement DrawResultPanel(const Drawing& drawing, ResultPanel kind, int32_t winningTime);
// The typed name centred in the name box of the name-entry panel, `bright` on `frame`; the box is
// filled first when clearFirst (after a character was removed).
void RedrawTypedName(const Drawing& drawing, const PanelPlacement& panel, const std::u32string& typedName,
                     bool clearFirst);
