#include "platform/session_end.h"

#include <signal.h>
#include <unistd.h>

#include "platform/x11_handles.h"

namespace {

void OnHangup(int) { kill(getpid(), SIGTERM); }

// Xlib's own handler prints a line and ends the process before the exit handler below is reached.
int QuietIoError(Display*) { return 0; }

// Xlib calls this from inside SDL's wait for events. Pushing an event from here would make SDL
// wake its wait through its second connection to the same display, whose failure Xlib answers by
// ending the process; SIGTERM is turned into the quit event by SDL's next pass over its events.
void OnDisplayLost(Display*, void* data)
{
    bool* displayLost = static_cast<bool*>(data);
    if (*displayLost) return;
    *displayLost = true;
    kill(getpid(), SIGTERM);
}

}  // namespace

void RouteHangupToQuit()
{
    struct sigaction action {};
    action.sa_handler = OnHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

void WatchDisplayConnection(SDL_Window* window, bool* displayLost)
{
    const std::optional<X11Handles> x11 = X11HandlesOf(window);
    if (!x11) return;
    XSetIOErrorHandler(QuietIoError);
    XSetIOErrorExitHandler(x11->display, OnDisplayLost, displayLost);
}
