#include "platform/x11_picture.h"

#include <algorithm>
#include <vector>

#include "platform/x11_handles.h"

#include <X11/Xutil.h>

namespace {

// The canvas goes to the server converted a strip at a time, through a small buffer.
constexpr int32_t kStripRows = 64;

// Where the background goes and in what pixel format; the size is the part of the picture the
// screen can show of the window (its corner is never left of or above the screen's).
struct BackgroundTarget {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    int32_t width = 0;
    int32_t height = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
};

// Whether the server keeps pixmaps of this depth at 32 bits a pixel, as the images put here are.
bool ThirtyTwoBitsAPixel(Display* display, int depth)
{
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) found = formats[i].depth == depth && formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    return found;
}

std::optional<BackgroundTarget> TargetFor(SDL_Window* window, int32_t pictureWidth, int32_t pictureHeight)
{
    const std::optional<X11Handles> x11 = X11HandlesOf(window);
    if (!x11) return std::nullopt;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x11->display, x11->window, &attributes) || !attributes.visual) return std::nullopt;
    const Visual& visual = *attributes.visual;
    // Only windows whose pixels hold their colours in red, green and blue bits, 32 bits a pixel,
    // as on every desktop of today (SDL picks a DirectColor visual where the server has one).
    if ((visual.c_class != TrueColor && visual.c_class != DirectColor) || attributes.depth < 24 ||
        !ThirtyTwoBitsAPixel(x11->display, attributes.depth)) {
        return std::nullopt;
    }
    BackgroundTarget target{x11->display, x11->window, attributes.visual, attributes.depth};
    target.format = SDL_MasksToPixelFormatEnum(32, static_cast<Uint32>(visual.red_mask),
                                               static_cast<Uint32>(visual.green_mask),
                                               static_cast<Uint32>(visual.blue_mask), 0);
    target.width = std::min(attributes.width, WidthOfScreen(attributes.screen));
    target.height = std::min(attributes.height, HeightOfScreen(attributes.screen));
    // The background repeats beyond the picture: one that does not reach across what the screen
    // shows of the window would show its own start again there.
    if (pictureWidth < target.width || pictureHeight < target.height) return std::nullopt;
    if (target.format == SDL_PIXELFORMAT_UNKNOWN || target.width <= 0 || target.height <= 0) return std::nullopt;
    return target;
}

// An image over the given 32-bit pixels, in this machine's byte order (Xlib swaps if the server's
// differs); its data is ours, so it is detached before the image is destroyed.
XImage* ImageOver(const BackgroundTarget& target, void* pixels, int32_t width, int32_t height, int32_t pitch)
{
    XImage* image = XCreateImage(target.display, target.visual, static_cast<unsigned>(target.depth), ZPixmap, 0,
                                 static_cast<char*>(pixels), static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 32, pitch);
    if (image) image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    return image;
}

void FreeImageHeader(XImage* image)
{
    image->data = nullptr;
    XDestroyImage(image);
}

// Fills a pixmap of the target's size with put(display, pixmap, gc) and makes it the window's
// background. The window holds on to the pixmap; our name for it goes at once.
template <class Put>
bool MakeBackground(const BackgroundTarget& target, Put put)
{
    const Pixmap pixmap = XCreatePixmap(target.display, target.window, static_cast<unsigned>(target.width),
                                        static_cast<unsigned>(target.height), static_cast<unsigned>(target.depth));
    GC gc = XCreateGC(target.display, pixmap, 0, nullptr);
    const bool filled = put(pixmap, gc);
    XFreeGC(target.display, gc);
    if (filled) XSetWindowBackgroundPixmap(target.display, target.window, pixmap);
    XFreePixmap(target.display, pixmap);
    XFlush(target.display);
    return filled;
}

}  // namespace

bool SetBackgroundPicture(SDL_Window* window, const Image& picture)
{
    const std::optional<BackgroundTarget> target = TargetFor(window, picture.width, picture.height);
    if (!target) return false;
    return MakeBackground(*target, [&](Pixmap pixmap, GC gc) {
        const int32_t pitch = target->width * 4;
        std::vector<uint8_t> strip(static_cast<size_t>(pitch) * kStripRows);
        XImage* image = ImageOver(*target, strip.data(), target->width, kStripRows, pitch);
        if (!image) return false;
        for (int32_t y = 0; y < target->height; y += kStripRows) {
            const int32_t rows = std::min(kStripRows, target->height - y);
            SDL_ConvertPixels(target->width, rows, SDL_PIXELFORMAT_RGB24, picture.Row(y), picture.width * 3,
                              target->format, strip.data(), pitch);
            XPutImage(target->display, pixmap, gc, image, 0, 0, 0, y, static_cast<unsigned>(target->width),
                      static_cast<unsigned>(rows));
        }
        FreeImageHeader(image);
        return true;
    });
}

bool SetBackgroundPicture(SDL_Window* window, const SDL_Surface& surface)
{
    const std::optional<BackgroundTarget> target = TargetFor(window, surface.w, surface.h);
    if (!target || surface.format->format != target->format || !surface.pixels) return false;
    return MakeBackground(*target, [&](Pixmap pixmap, GC gc) {
        XImage* image = ImageOver(*target, surface.pixels, surface.w, surface.h, surface.pitch);
        if (!image) return false;
        XPutImage(target->display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(target->width),
                  static_cast<unsigned>(target->height));
        FreeImageHeader(image);
        return true;
    });
}

void ClearBackgroundPicture(SDL_Window* window)
{
    const std::optional<X11Handles> x11 = X11HandlesOf(window);
    if (!x11) return;
    XSetWindowBackgroundPixmap(x11->display, x11->window, None);
}
