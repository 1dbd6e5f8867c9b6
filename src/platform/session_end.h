// Endings that come from outside the window: a closed terminal or a session that logs out
// (SIGHUP), and a display server that goes away. Each becomes the same quit event as the close
// button, so the regular shutdown runs and saves.
#pragma once

struct SDL_Window;

// SIGHUP is turned into SIGTERM, which SDL already delivers as its quit event. Call it once SDL's
// events have started (they install the SIGTERM handler).
void RouteHangupToQuit();
// On X11, losing the connection to the display server sets *displayLost and sends the quit event,
// where Xlib would otherwise end the process on the spot. Call it once the window is open; on
// other drivers it does nothing. (This file sees Xlib's types, so not the program's Window.)
void WatchDisplayConnection(SDL_Window* window, bool* displayLost);
