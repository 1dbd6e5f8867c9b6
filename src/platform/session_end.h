// Endings that come from outside the window: a closed terminal or a session that logs out
// (SIGHUP), and a display server that goes away, alone or in any order with the others.
//
// SIGHUP becomes the quit event, as SIGTERM and SIGINT are, so the regular shutdown runs. A lost
// display connection cannot go that way: once it is lost, any call that waits on it (Xlib's wait
// for an event inside SDL, SDL's wait for a Wayland compositor's answer) never returns. So the
// process ends where the loss is noticed, after the shutdown's work has run exactly once:
//   - X11: Xlib's I/O error handler, for every connection of the process (SDL keeps two). On the
//     main thread it runs the work and ends the process; another thread (one that wakes SDL's wait
//     through its second connection) stops there and leaves the ending to the main thread.
//   - Any display: a watch thread that sees the connection hang up gives the main thread half a
//     second to end the process as above or through the regular shutdown, then ends it itself
//     (the main thread is then caught in a library's loop, or waits for a thread that stopped).
// The regular shutdown takes the same work through BeginShutdownWork and EndShutdownWork, so the
// work never runs twice, and never on two threads at once.
#pragma once

struct SDL_Window;

// SIGHUP is turned into SIGTERM, which SDL already delivers as its quit event. Call it once SDL's
// events have started (they install the SIGTERM handler).
void RouteHangupToQuit();

// Installs the I/O error handler for every X11 connection. Call it on the main thread before the
// video starts; it remembers that thread as the one that may run the work.
void CatchLostXConnections();

// What the process owes before it ends: the shutdown's saves and log lines.
using ShutdownWork = void (*)(void* data);
// From now on a lost display runs work(data) before the process ends with status 0. Until then,
// and after ForgetShutdownWork, it ends the process at once (with status 0, nothing saved).
void OweShutdownWork(ShutdownWork work, void* data);
void ForgetShutdownWork();

// Starts the watch on the window's display connection (X11 or Wayland; nothing for others).
void WatchDisplayConnection(SDL_Window* window);

// The regular shutdown's hold on the work: after BeginShutdownWork the caller runs the work, and
// EndShutdownWork says it is done (nothing is owed after it). Where a lost display's ending runs
// the work on another thread already, BeginShutdownWork does not return: the process ends there.
void BeginShutdownWork();
void EndShutdownWork();
