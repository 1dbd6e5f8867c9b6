"""What a window shows the moment it maps: Xlib through ctypes (libX11 is installed with SDL) listens
for the X server's MapNotify of a new top-level window and reads the screen there at once, before
the program that mapped it can have drawn anything after its map."""
import ctypes
import ctypes.util
import select
import time

_MAP_NOTIFY = 19
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class _MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", _MapEvent), ("pad", ctypes.c_long * 24)]


class _Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


def _xlib():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Attributes)]
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                          ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_ulong)]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return x11


class MapWatch:
    """Opened before the program starts; first_look() waits for the first top-level map (a window
    manager's frame, where one runs) and reads, at once, what the screen shows of that window."""

    def __init__(self, display_name):
        self.x11 = _xlib()
        self.display = self.x11.XOpenDisplay(display_name.encode())
        assert self.display, f"cannot open {display_name}"
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XSelectInput(self.display, self.root, _SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.display, 0)

    def first_look(self, timeout=30.0):
        """A Look at the first window mapped on the root, read as the map is reported."""
        deadline = time.monotonic() + timeout
        event = _Event()
        while True:
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, ctypes.byref(event))
                if event.type == _MAP_NOTIFY:
                    return self.look(event.xmap.window)
            left = deadline - time.monotonic()
            assert left > 0, "no window was mapped"
            select.select([self.x11.XConnectionNumber(self.display)], [], [], left)

    def look(self, window):
        """What the screen shows of the window now, in one read."""
        attributes = _Attributes()
        assert self.x11.XGetWindowAttributes(self.display, window, ctypes.byref(attributes))
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x11.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                       ctypes.byref(child))
        left, top = max(0, x.value), max(0, y.value)
        right = min(x.value + attributes.width, self.x11.XDisplayWidth(self.display, 0))
        bottom = min(y.value + attributes.height, self.x11.XDisplayHeight(self.display, 0))
        image = self.x11.XGetImage(self.display, self.root, left, top, right - left, bottom - top, _ALL_PLANES,
                                   _Z_PIXMAP)
        assert image, "the window is not on the screen"
        return Look(self.x11, image, left, top, right, bottom)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Look:
    """Part of the screen as read at one moment; pixel() takes screen coordinates."""

    def __init__(self, x11, image, left, top, right, bottom):
        self.x11, self.image = x11, image
        self.left, self.top, self.right, self.bottom = left, top, right, bottom

    def pixel(self, x, y):
        """(r, g, b) at a screen point, None where it was not read."""
        if not (self.left <= x < self.right and self.top <= y < self.bottom):
            return None
        value = self.x11.XGetPixel(self.image, x - self.left, y - self.top)
        return (value >> 16) & 255, (value >> 8) & 255, value & 255

    def __del__(self):
        self.x11.XDestroyImage(self.image)
