// The program's own window events: what the window layer makes of SDL's events, and what
// Dispatch reads. No SDL type appears here, so tests can build events by hand.
#pragma once

#include <cstdint>

// SoundPlayedOut: the sound output's worker has closed a device that played out (sound_output.h).
enum class EventKind { None, Timer, Minimised, Restored, Shortcut, Canvas, Close, SoundPlayedOut };

// The code of the SDL user event that brings SoundPlayedOut.
constexpr int32_t kSoundPlayedOutCode = 1;

// A click is the release of a button pressed on the canvas; which clicks make double clicks the
// app decides from the click count and what lies under the clicks.
enum class CanvasEventType { None, LeftClick, RightClick, MouseMove, KeyDown, Character };

constexpr int32_t kKeyBackspace = 8;

struct Event {
    EventKind kind = EventKind::None;
    int32_t window = 0;  // the program's window is 0
    int32_t object = 0;  // timer number, menu item or canvas number
    CanvasEventType canvasType = CanvasEventType::None;
    int32_t x = 0;  // mouse position in canvas pixels
    int32_t y = 0;
    int32_t keyCode = 0;
    char32_t character = 0;
    int32_t clicks = 1;  // a click's place in a run of quick presses of its button at one spot (1, 2, 3, ...)
};

inline Event TimerEvent(int32_t timer) { return {EventKind::Timer, 0, timer}; }
inline Event CloseEvent() { return {EventKind::Close}; }
inline Event ShortcutEvent(int32_t item) { return {EventKind::Shortcut, 0, item}; }
inline Event CanvasEvent(CanvasEventType type, int32_t x = 0, int32_t y = 0, int32_t clicks = 1)
{
    Event event{EventKind::Canvas};
    event.canvasType = type;
    event.x = x;
    event.y = y;
    event.clicks = clicks;
    return event;
}
