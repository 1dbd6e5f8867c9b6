// The picture an X11 window shows by itself: its background, which the X server paints the moment
// the window becomes visible, before the program has heard of it. Without one (SDL makes its
// windows with none) a window shows what was on the screen there, black on a bare desktop, until
// the program's own picture arrives.
#pragma once

#include "platform/image.h"

struct SDL_Window;
struct SDL_Surface;

// Makes this picture (24-bit RGB, from its top left corner) the window's background. Only as
// much of it goes to the server as the screen can show of the window (the background repeats
// beyond that). False, at once, where the window is on no X11 display, or where the picture is
// smaller than that part of the window.
bool SetBackgroundPicture(SDL_Window* window, const Image& picture);
// The same from a window surface, already in the window's own pixel format.
bool SetBackgroundPicture(SDL_Window* window, const SDL_Surface& surface);
// Back to no background: exposed parts keep what was on the screen until the program presents.
void ClearBackgroundPicture(SDL_Window* window);
