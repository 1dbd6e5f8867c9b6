// The X11 display connection and window behind an SDL window, for the few requests SDL does not
// make itself. Only for sources that may see Xlib's types (its `Window` hides the program's own).
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

struct X11Handles {
    Display* display = nullptr;
    ::Window window = 0;
};

// Nothing where the window is not on an X11 display.
inline std::optional<X11Handles> X11HandlesOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Handles{info.info.x11.display, info.info.x11.window};
}
