// Which clicks are double clicks. The window reports SDL's count of quick presses of a button at
// one spot (1, 2, 3, ...); a double click is the second click of a pair, and only when both clicks
// of the pair fall on the same target: the same button or field, or the same board cell. Every
// other click is a click: the third of a quick run starts a new pair, the fourth closes it.
#pragma once

#include <cstdint>
#include <optional>

#include "game/board.h"
#include "ui/hotspots.h"

// What a click falls on: the hotspot under it, else the board cell under it, else nothing.
struct ClickTarget {
    std::optional<HotspotId> hotspot;
    std::optional<CellRef> cell;
    bool operator==(const ClickTarget&) const = default;
};

enum class ClickButton { Left, Right };
enum class ClickMeaning { Click, DoubleClick };

// The first click of a pair, waiting for its second.
struct OpenClick {
    int32_t count = 0;  // SDL's count of that click
    ClickTarget target;
};

// One open pair per button, as SDL counts each button's presses on their own.
struct ClickPairs {
    std::optional<OpenClick> left;
    std::optional<OpenClick> right;
};

// Decides what the click is and records it: it closes the open pair of its button when it is the
// next quick press at that spot (count one more than the open click's) on the same target;
// otherwise it is a click and opens a new pair.
ClickMeaning PairClick(ClickPairs& pairs, ClickButton button, int32_t count, const ClickTarget& target);
