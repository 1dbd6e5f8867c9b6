#include "platform/session_end.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

namespace {

void OnHangup(int) { kill(getpid(), SIGTERM); }

// Xlib's handlers, looked up in the libX11 that SDL has already loaded for its X11 driver: the
// game does not link Xlib itself, so a Wayland session never loads it.
using IoErrorHandler = int (*)(void* display);
using IoErrorExitHandler = void (*)(void* display, void* data);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);
using SetIoErrorExitHandler = void (*)(void* display, IoErrorExitHandler handler, void* data);

// Xlib's own handler prints a line and ends the process before the exit handler below is reached.
int QuietIoError(void*) { return 0; }

// Xlib calls this from inside SDL's wait for events. Pushing an event from here would make SDL
// wake its wait through its second connection to the same display, whose failure Xlib answers by
// ending the process; SIGTERM is turned into the quit event by SDL's next pass over its events.
void OnDisplayLost(void*, void* data)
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
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    const auto setHandler = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    const auto setExitHandler = reinterpret_cast<SetIoErrorExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler"));
    if (setHandler && setExitHandler) {
        setHandler(QuietIoError);
        setExitHandler(info.info.x11.display, OnDisplayLost, displayLost);
    }
    dlclose(xlib);  // only gives back the reference taken here: SDL keeps the library loaded
}
