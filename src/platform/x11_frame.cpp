#include "platform/x11_frame.h"

#include <poll.h>

#include "platform/x11_handles.h"

namespace {

// Whether the window manager names the request among the hints it supports.
bool ManagerSupports(Display* display, Atom hint)
{
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    if (supported == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) != Success) {
        return false;
    }
    bool found = false;
    if (type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == hint;
    }
    if (data) XFree(data);
    return found;
}

bool HasFrameExtents(Display* display, ::Window window, Atom extents)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                                         &after, &data) == Success;
    if (data) XFree(data);
    return read && type == XA_CARDINAL && count == 4;
}

}  // namespace

bool AwaitFrameExtents(SDL_Window* window, int32_t timeoutMs)
{
    const std::optional<X11Handles> x11 = X11HandlesOf(window);
    if (!x11) return false;
    Display* display = x11->display;
    const ::Window xwindow = x11->window;
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", True);
    if (request == None || !ManagerSupports(display, request)) return false;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwindow;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);

    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs);
    for (;;) {
        // SDL reads the answer's property notification into its window borders; the events it
        // reads on the way wait in its queue for the event loop.
        SDL_PumpEvents();
        if (HasFrameExtents(display, xwindow, extents)) {
            SDL_PumpEvents();  // the notification came before the property's reply
            return true;
        }
        const Uint64 now = SDL_GetTicks64();
        if (now >= deadline) return false;
        // Events the reply brought along are handled at once; otherwise wait for the server.
        if (XEventsQueued(display, QueuedAlready) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(deadline - now));
        }
    }
}
