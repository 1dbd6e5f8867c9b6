#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <string_view>

#include <unistd.h>

#include "platform/clock.h"
#include "platform/utf8.h"
#include "platform/x11_frame.h"
#include "platform/x11_picture.h"

void SdlWindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlCursorDeleter::operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }

ScreenPoint CentredFramePosition(ScreenSize screen, ScreenSize frame)
{
    return {(screen.width - std::min(screen.width, frame.width)) / 2,
            (screen.height - std::min(screen.height, frame.height)) / 2};
}

namespace {
constexpr const char* kDesktopApplicationId = "example.brackenwold.Dravelock";
constexpr int kVideoAttempts = 3;
constexpr Uint32 kVideoRetryMs = 150;
constexpr const char* kDoubleClickRadius = "4";
constexpr int32_t kFrameExtentsWaitMs = 100;

// A test build stops at a named point while DRAVELOCK_TEST_PAUSE names it, so that an end-to-end
// test can make an ending happen exactly there: it says so on stderr and goes on once its standard
// input is closed. Other builds have no such point.
void PauseForTest([[maybe_unused]] const char* point)
{
#ifdef DRAVELOCK_TEST_PAUSES
    const char* wanted = std::getenv("DRAVELOCK_TEST_PAUSE");
    if (!wanted || std::strcmp(wanted, point) != 0) return;
    std::fprintf(stderr, "dravelock: paused at %s\n", point);
    char byte = 0;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR)) break;
    }
#endif
}

// The names of a comma-separated driver list, in lower case.
std::vector<std::string> DriverNames(std::string_view list)
{
    std::vector<std::string> found;
    std::string name;
    for (const char c : std::string(list) + ',') {
        if (c != ',') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!name.empty()) {
            found.push_back(std::exchange(name, {}));
        }
    }
    return found;
}

}  // namespace

std::string VideoDriversFor(const char* userChoice, const std::string& allowed)
{
    const std::vector<std::string> permitted = DriverNames(allowed);
    std::string chosen;
    for (const std::string& name : DriverNames(userChoice ? userChoice : "")) {
        if (std::ranges::find(permitted, name) == permitted.end()) continue;
        chosen += (chosen.empty() ? "" : ",") + name;
    }
    return chosen.empty() ? allowed : chosen;
}

bool WaylandSessionPresent()
{
    for (const char* variable : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::error_code error;
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "wayland-0", error);
}

std::string WithoutAbsentWayland(const std::string& drivers, bool waylandPresent)
{
    if (waylandPresent) return drivers;
    std::string kept;
    for (const std::string& name : DriverNames(drivers)) {
        if (name != "wayland") kept += (kept.empty() ? "" : ",") + name;
    }
    return kept.empty() ? drivers : kept;
}

bool StartVideo(Window& window, const std::string& allowedDrivers)
{
    if (window.videoStarted) return true;
    // Override, so that an SDL_VIDEODRIVER in the environment cannot make the game run invisibly;
    // the user's choice among the allowed drivers still holds.
    // Without a Wayland session its client library would only add its own complaint on standard
    // error to each try, before the game's one line.
    const std::string chosen =
        WithoutAbsentWayland(VideoDriversFor(std::getenv("SDL_VIDEODRIVER"), allowedDrivers), WaylandSessionPresent());
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, chosen.c_str(), SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A display server that is busy can turn a connection away for a moment (its queue of new
    // clients full): try again briefly before calling the display unavailable.
    for (int attempt = 0; attempt < kVideoAttempts && !window.videoStarted; ++attempt) {
        if (attempt > 0) SDL_Delay(kVideoRetryMs);
        window.videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!window.videoStarted) window.failure = SDL_GetError();
    // Where the driver has a window surface of its own (X11), present through it: the GL probe
    // SDL would otherwise make costs start-up time for nothing, since all drawing is done in
    // software. Wayland has none, so SDL must keep its texture-backed surface there.
    if (window.videoStarted && SDL_strcmp(SDL_GetCurrentVideoDriver(), "wayland") != 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    return window.videoStarted;
}

void SkipSessionBusLaunch()
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

void AnnounceApplicationId()
{
    // SDL 2.26 reads the Wayland app id only from the environment; later versions read the hint.
    // As with every SDL hint, the environment's own value goes first.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopApplicationId, 0);
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopApplicationId);
}

int32_t DisplayCount() { return std::max(0, SDL_GetNumVideoDisplays()); }

ScreenSize PrimaryDisplaySize()
{
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return {};
    return {bounds.w, bounds.h};
}

ScreenSize FirstPicturePart(ScreenSize window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return window;
    ScreenSize screen;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
        screen.width = std::max(screen.width, bounds.x + bounds.w);
        screen.height = std::max(screen.height, bounds.y + bounds.h);
    }
    if (screen.width <= 0 || screen.height <= 0) return window;
    return {std::min(window.width, screen.width), std::min(window.height, screen.height)};
}

namespace {

// Once the window's own picture is presented whole, the background goes (and the server's copy
// of it): a later exposure shows what lies there until its present, not an older picture.
void DropBackgroundPicture(Window& window)
{
    if (!window.pictureAsBackground) return;
    ClearBackgroundPicture(window.handle.get());
    window.pictureAsBackground = false;
}

// A minimised window is unmapped, and what it showed is gone from the server: on its restore the
// server would show what lies there (black on a bare desktop) until the exposure's present. The
// last picture presented, kept as the background, shows instead from the moment it maps, and
// through the exposures of a window manager growing its frame back, until the next whole present.
void KeepPictureForRestore(Window& window)
{
    if (!window.handle) return;
    if (const SDL_Surface* surface = SDL_GetWindowSurface(window.handle.get())) {
        window.pictureAsBackground = SetBackgroundPicture(window.handle.get(), *surface);
    }
}

// SDL places the inner area; the window manager's frame lies around it.
void MoveFrameTo(Window& window, const SDL_Rect& display, ScreenPoint corner)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window.handle.get(), &top, &left, &bottom, &right) != 0) top = left = 0;
    SDL_SetWindowPosition(window.handle.get(), display.x + corner.x + left, display.y + corner.y + top);
}

}  // namespace

void CentreWindow(Window& window)
{
    if (!window.handle) return;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window.handle.get(), &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const ScreenSize frame{window.innerWidth + left + right, window.innerHeight + top + bottom};
    MoveFrameTo(window, bounds, CentredFramePosition({bounds.w, bounds.h}, frame));
}

bool OpenWindow(Window& window, const std::string& title, int32_t innerWidth, int32_t innerHeight)
{
    if (!window.videoStarted) return false;
    window.handle.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, innerWidth,
                                         innerHeight, SDL_WINDOW_HIDDEN));
    if (!window.handle) {
        window.failure = SDL_GetError();
        return false;
    }
    window.sdlId = SDL_GetWindowID(window.handle.get());
    window.innerWidth = innerWidth;
    window.innerHeight = innerHeight;
    // The frame is centred, so its size must be known before the window shows. A window manager
    // answers at once; one that does not in time gets the window placed as if it had no frame.
    AwaitFrameExtents(window.handle.get(), kFrameExtentsWaitMs);
    CentreWindow(window);
    window.arrowCursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    window.handCursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    SetPointer(window, Pointer::Arrow);
    // SDL's double-click radius of 32 pixels suits fingers; with a mouse, one spot is the desktop's
    // few pixels. (Quick clicks on two targets within them are still told apart, by the app.)
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, kDoubleClickRadius);
    SDL_StartTextInput();
    return true;
}

void ShowWindow(Window& window, const Image& firstPicture)
{
    if (!window.handle) return;
    PauseForTest("window_show");
    // The X server paints the window's background the moment it maps it; the first present can
    // only follow. SDL's windows have none (what was on the screen there, black on a bare
    // desktop, shows until the present): the first picture is the background instead.
    window.pictureAsBackground = SetBackgroundPicture(window.handle.get(), firstPicture);
    SDL_ShowWindow(window.handle.get());
    SDL_RaiseWindow(window.handle.get());
}

void SetWindowIcon(Window& window, const RgbaPicture& icon)
{
    if (!window.handle || icon.pixels.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window.handle.get(), surface);
    SDL_FreeSurface(surface);
}

void ResizeWindow(Window& window, int32_t innerWidth, int32_t innerHeight, std::optional<ScreenPoint> frameCorner)
{
    if (!window.handle) return;
    window.innerWidth = innerWidth;
    window.innerHeight = innerHeight;
    SDL_SetWindowSize(window.handle.get(), innerWidth, innerHeight);
    SDL_Rect bounds{};
    if (frameCorner && SDL_GetDisplayBounds(0, &bounds) == 0) MoveFrameTo(window, bounds, *frameCorner);
}

void PresentCanvas(Window& window, const Image& canvas, const Rect& area)
{
    if (!window.handle) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window.handle.get());
    if (!surface) return;
    const Rect clipped = IntersectRect(IntersectRect(area, canvas.Bounds()), {0, 0, surface->w, surface->h});
    if (clipped.IsEmpty()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* target = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(clipped.y) * surface->pitch +
                   static_cast<size_t>(clipped.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(clipped.width, clipped.height, SDL_PIXELFORMAT_RGB24,
                      canvas.Row(clipped.y) + static_cast<size_t>(clipped.x) * 3, canvas.width * 3,
                      surface->format->format, target, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect rect{clipped.x, clipped.y, clipped.width, clipped.height};
    SDL_UpdateWindowSurfaceRects(window.handle.get(), &rect, 1);
    if (clipped == Rect{0, 0, surface->w, surface->h}) DropBackgroundPicture(window);
}

void SetPointer(Window& window, Pointer pointer)
{
    window.pointer = pointer;
    SDL_Cursor* cursor = pointer == Pointer::Hand ? window.handCursor.get() : window.arrowCursor.get();
    if (cursor) SDL_SetCursor(cursor);
}

void CloseWindow(Window& window)
{
    if (window.handle) PauseForTest("window_close");
    window.handCursor.reset();
    window.arrowCursor.reset();
    window.handle.reset();
    if (window.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        window.videoStarted = false;
    }
}

void ShowMessageBox(const std::string& title, const std::string& text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

namespace {

bool InsideCanvas(const Window& window, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < window.innerWidth && y < window.innerHeight;
}

std::vector<Event> TranslateButton(Window& window, const SDL_MouseButtonEvent& button, bool down)
{
    bool* pressed = button.button == SDL_BUTTON_LEFT    ? &window.leftPressed
                    : button.button == SDL_BUTTON_RIGHT ? &window.rightPressed
                                                        : nullptr;
    if (!pressed) return {};
    const bool inside = InsideCanvas(window, button.x, button.y);
    if (down) {
        *pressed = inside;
        return {};
    }
    const bool click = *pressed && inside;
    *pressed = false;
    if (!click) return {};
    // SDL counts the quick presses of a button at one spot; the count goes with the click.
    return {CanvasEvent(button.button == SDL_BUTTON_LEFT ? CanvasEventType::LeftClick : CanvasEventType::RightClick,
                        button.x, button.y, button.clicks)};
}

std::vector<Event> TranslateWindowEvent(Window& window, const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        if (window.minimised) return {};
        window.minimised = true;
        KeepPictureForRestore(window);
        return {Event{EventKind::Minimised}};
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (!window.minimised) return {};
        window.minimised = false;
        return {Event{EventKind::Restored}};
    case SDL_WINDOWEVENT_CLOSE:
        return {CloseEvent()};
    case SDL_WINDOWEVENT_EXPOSED:
        // The window surface keeps the last picture; show it again.
        if (window.handle) SDL_UpdateWindowSurface(window.handle.get());
        return {};
    default:
        return {};
    }
}

}  // namespace

std::vector<Event> TranslateEvent(Window& window, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        return {CloseEvent()};
    case SDL_WINDOWEVENT:
        if (event.window.windowID != window.sdlId) return {};
        return TranslateWindowEvent(window, event.window);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != window.sdlId) return {};
        return TranslateButton(window, event.button, event.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != window.sdlId) return {};
        return {CanvasEvent(CanvasEventType::MouseMove, event.motion.x, event.motion.y)};
    case SDL_KEYDOWN: {
        if (event.key.windowID != window.sdlId) return {};
        if ((event.key.keysym.mod & KMOD_CTRL) && event.key.keysym.sym == SDLK_s) {
            return event.key.repeat ? std::vector<Event>{} : std::vector<Event>{ShortcutEvent(0)};
        }
        Event key = CanvasEvent(CanvasEventType::KeyDown);
        key.keyCode = event.key.keysym.sym;
        return {key};
    }
    case SDL_USEREVENT:
        if (event.user.code != kSoundPlayedOutCode) return {};
        return {Event{EventKind::SoundPlayedOut}};
    case SDL_TEXTINPUT: {
        if (event.text.windowID != window.sdlId) return {};
        // Ctrl+S is the screenshot, never a typed "s".
        if (SDL_GetModState() & KMOD_CTRL) return {};
        std::vector<Event> typed;
        for (char32_t code : DecodeUtf8(event.text.text)) {
            if (code < 32) continue;
            Event character = CanvasEvent(CanvasEventType::Character);
            character.character = code;
            typed.push_back(character);
        }
        return typed;
    }
    default:
        return {};
    }
}

Event WaitForEvent(Window& window)
{
    for (;;) {
        if (!window.pending.empty()) {
            const Event event = window.pending.front();
            window.pending.pop_front();
            return event;
        }
        const int64_t now = MonotonicMs();
        if (const std::optional<int32_t> timer = TakeDueTimer(window.timers, now)) return TimerEvent(*timer);
        const std::optional<int64_t> wait = TimeUntilNextTimer(window.timers, now);
        SDL_Event event;
        const int got = wait ? SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<int64_t>(*wait, 1, INT_MAX)))
                             : SDL_WaitEvent(&event);
        if (!got) continue;
        for (const Event& translated : TranslateEvent(window, event)) window.pending.push_back(translated);
    }
}
