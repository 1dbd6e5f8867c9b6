// What an X11 window manager tells about the frame it will put around a window.
#pragma once

#include <cstdint>

struct SDL_Window;

// Asks the window manager, before the window is first shown, for the frame it will give it
// (_NET_REQUEST_FRAME_EXTENTS), and waits up to timeoutMs for the answer; SDL's window borders
// then hold it. False, at once, where the display is no X11 one or no window manager answers such
// requests, and when the answer does not come in time.
bool AwaitFrameExtents(SDL_Window* window, int32_t timeoutMs);
