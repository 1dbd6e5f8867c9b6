// The single game window through SDL2: created hidden and centred, shown later, presenting the
// canvas image through the window surface (no OpenGL). It also owns the two window timers and
// turns SDL events into the program's own Events.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/image.h"
#include "platform/png.h"
#include "platform/timers.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Cursor;

enum class Pointer { Arrow, Hand };

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const;
};
struct SdlCursorDeleter {
    void operator()(SDL_Cursor* cursor) const;
};

struct Window {
    std::unique_ptr<SDL_Window, SdlWindowDeleter> handle;
    std::unique_ptr<SDL_Cursor, SdlCursorDeleter> arrowCursor;
    std::unique_ptr<SDL_Cursor, SdlCursorDeleter> handCursor;
    uint32_t sdlId = 0;
    int32_t innerWidth = 0;
    int32_t innerHeight = 0;
    Pointer pointer = Pointer::Arrow;
    bool minimised = false;
    bool pictureAsBackground = false;  // the X server paints a picture of ours where the window shows
    bool leftPressed = false;   // pressed on the canvas, waiting for its release
    bool rightPressed = false;
    TimerSet timers;
    std::deque<Event> pending;  // one SDL event can give several (a typed text)
    bool videoStarted = false;
    std::string failure;  // SDL's words for why the video or the window did not start
};

struct ScreenSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// A place on the screen: a window frame's top left corner.
struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Where the outer frame goes so that it is centred: (screen - min(screen, frame)) / 2 on each axis.
ScreenPoint CentredFramePosition(ScreenSize screen, ScreenSize frame);

// The drivers SDL may try: those of the user's own SDL_VIDEODRIVER (a comma-separated list, any
// letter case) that are among the allowed ones, in the user's order; without any such, the allowed
// ones in their order.
std::string VideoDriversFor(const char* userChoice, const std::string& allowed);
// True when there is a Wayland session to connect to: WAYLAND_DISPLAY or WAYLAND_SOCKET set, or
// the default socket in XDG_RUNTIME_DIR.
bool WaylandSessionPresent();
// The driver list less wayland when no Wayland session is present, unless nothing would be left
// (wayland alone, as a user may ask for it, stays).
std::string WithoutAbsentWayland(const std::string& drivers, bool waylandPresent);
// Starts SDL's video with only the allowed drivers ("x11,wayland" for the game; tests name
// "offscreen"), as the user chose among them, Wayland only where a session is present. False,
// with the reason in the window's failure, when none of them can run.
bool StartVideo(Window& window, const std::string& allowedDrivers);
// SDL's D-Bus client starts a session bus of its own (dbus-launch) when the desktop announces
// none; the game needs nothing from such a bus, so that attempt is skipped. A bus the desktop
// announces is used as ever. Call it before any other thread starts: it sets the environment.
void SkipSessionBusLaunch();
// Wayland docks match a window to its desktop entry (and so to its icon) by the app id, which is
// the entry's id. Call it before any other thread starts: it sets the environment.
void AnnounceApplicationId();
// The window, hidden, fixed size, centred on the primary display. False, with the reason in its
// failure, if it cannot be made.
bool OpenWindow(Window& window, const std::string& title, int32_t innerWidth, int32_t innerHeight);
// Shows the window with this picture (the canvas's first content) as its background until the
// first present of the whole window: no frame of it is without the picture, even before the
// present can arrive.
void ShowWindow(Window& window, const Image& firstPicture);
void SetWindowIcon(Window& window, const RgbaPicture& icon);
// A new inner size; with a corner, the outer frame's top-left corner is moved there too (on the
// primary display; where the display server places windows itself, as Wayland does, only the size
// changes).
void ResizeWindow(Window& window, int32_t innerWidth, int32_t innerHeight, std::optional<ScreenPoint> frameCorner);
void CentreWindow(Window& window);
// Shows the given area of the canvas image in the window at once.
void PresentCanvas(Window& window, const Image& canvas, const Rect& area);
void SetPointer(Window& window, Pointer pointer);
// Closes the window and the video.
void CloseWindow(Window& window);

int32_t DisplayCount();
ScreenSize PrimaryDisplaySize();
// How much of a window of this size the display server paints from its background when it maps
// it, from the window's top left: on X11, what the screen (every display) can show of it, since
// the window's corner is kept on the screen; elsewhere, where no background is painted, all of it.
// Call it once the video has started.
ScreenSize FirstPicturePart(ScreenSize window);

// A modal box with an OK button, standing alone on the desktop; returns when it is closed.
void ShowMessageBox(const std::string& title, const std::string& text);

// The program's events for one SDL event (none for events the program ignores).
std::vector<Event> TranslateEvent(Window& window, const SDL_Event& event);
// Waits, without a time limit unless a timer runs, for the next event of the program.
Event WaitForEvent(Window& window);
