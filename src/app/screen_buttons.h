// The buttons of every screen in one table: the hotspot, the screen in which it acts, its caption,
// where it is drawn (which decides how the hover shows it) and what a left click on it does. The
// rows stand in the order a left click compares them. A new button is one row here and its handler.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/program.h"

// Where a button is drawn: a caption on the status bar, a caption on a panel, or a minus or plus
// glyph of the settings panel.
enum class ButtonPlace { Bar, Panel, Stepper };

struct ScreenButton {
    HotspotId hotspot;
    ScreenState screen;           // the one screen in which it acts
    std::string_view captionKey;  // empty for a stepper
    ButtonPlace place;
    void (*onClick)(Program& program, HotspotId hotspot);
};

std::span<const ScreenButton> ScreenButtons();

// The button a left click on the named hotspot reaches in the given state: the first row of that
// name decides, and when its screen is not shown the click does nothing and goes no further.
// `toBoard`: no row has the name, and a game runs, so the click falls to the board.
struct LeftClickRoute {
    const ScreenButton* button = nullptr;
    bool toBoard = false;
};
LeftClickRoute RouteLeftClick(std::optional<HotspotId> hotspot, ScreenState state);

// Whether any screen has a button of that name.
bool IsButton(std::optional<HotspotId> hotspot);
// The row of the named button in the given screen, if it acts there.
const ScreenButton* LiveButton(std::optional<HotspotId> hotspot, ScreenState state);
// The status bar's buttons from the left, with their captions in Idle.
std::span<const BarButton> BarButtons();
