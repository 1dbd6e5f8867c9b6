// The main screen: the status bar with its four buttons and three labelled fields, the board of
// tiles below it, and the hit map that turns a mouse position into a cell. Also the snapshot that
// the settings, top-ten and about panels put back when they close.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/board.h"
#include "ui/drawing.h"
#include "ui/hit_map.h"

// How a status-bar button is drawn.
enum class ButtonLook { Normal, Highlighted, Disabled };

// The full redraw for a fresh board of columns x rows: status bar with "tMainSTART", "000" and
// "0:00:00", every cell covered, and the cell positions and the hit map made anew.
void MainScreenDraw(const Drawing& drawing, int32_t columns, int32_t rows, CellPositionGrid& cellPositions,
                    HitMap& hitMap);
// The status bar alone, in the caption colour throughout, onto the canvas or the snapshot.
void StatusBarDraw(const Drawing& drawing, Image& target);
// The bar when a game starts: the mine count, the best time (empty for a custom game), the stop
// caption, and the other three buttons disabled.
void PlayingBarDraw(const Drawing& drawing, int32_t mines, const std::string& bestTime);

// The four buttons with the given look, "start" showing the caption of startKey.
void DrawStatusButtons(const Drawing& drawing, ButtonLook look, std::string_view startKey);
// A value field of the bar ("val_mines", "val_time", "val_besttime") in bright on bar.
void DrawStatusField(const Drawing& drawing, HotspotId hotspot, const std::string& text);
// Three digits with leading zeros, as the mines field shows a count.
std::string MineCountText(int32_t count);

// The cells' tiles as the board has them now.
void DrawCells(const Drawing& drawing, const Board& board, const CellPositionGrid& cellPositions,
               std::span<const CellRef> cells);
// One frame of the explosion over the cell, inside its two-pixel margin.
void DrawExplosionFrame(const Drawing& drawing, const CellPosition& cell, const Image& frame);

// Keeps the canvas in the snapshot, which is made at the canvas's size when first needed (and
// again after a size change). False when it cannot be made.
bool TakeSnapshot(const Drawing& drawing);
// The snapshot back on the canvas.
void ShowSnapshot(const Drawing& drawing);
