/*
 * Tests the SDL platform layer without opening a window. TranslateEvent turns hand-built SDL
 * events into the game's events, using a Window whose id and 960 by 540 canvas are set directly.
 * The Window keeps state between calls: a release counts only after a press, and a restore only
 * after a minimise. Later tests cover centring the frame, building the video driver list from the
 * user's choice, detecting a Wayland session, and the environment variables set before SDL starts.
 * The tests that change the process environment put it back, through ScopedEnvironment or by hand.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "../support/test_support.h"
#include "platform/files.h"
#include "platform/window.h"

namespace {

// Each helper event carries this id unless told otherwise. An event with another id belongs to
// some other window and gives no game events.
constexpr uint32_t kId = 7;

// A listening Unix socket at path, as a compositor makes one; -1 if it cannot be made.
int ListeningSocket(const std::string& path)
{
    // The socket is closed again if bind or listen fails, so a failed attempt leaves no open
    // descriptor.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zero-initialised and the copy stops one byte short, so a path that is too
    // long is cut but stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 1) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

Window CanvasWindow()
{
    Window window;
    window.sdlId = kId;
    // The inner size bounds the canvas: x from 0 to 959 and y from 0 to 539 are inside, and x =
    // 960 is not.
    window.innerWidth = 960;
    window.innerHeight = 540;
    return window;
}

SDL_Event Button(uint32_t type, uint8_t button, int32_t x, int32_t y, uint32_t windowId = kId)
{
    // Zero-initialising the event leaves every field not set here at 0, including the click count,
    // which one test sets by hand.
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Key(SDL_Keycode sym, uint16_t mod)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = kId;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Typed(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = kId;
    // The copy stops one byte short of the buffer, so the zeroed last byte keeps the text
    // terminated.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

SDL_Event WindowEvent(uint8_t what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = kId;
    event.window.event = what;
    return event;
}

TEST(WindowEvents, AClickIsReportedOnceOnReleaseOverTheCanvas)
{
    Window window = CanvasWindow();
    // The press gives no event. The click comes on release and carries the release's position (11,
    // 21), not the press's.
    EXPECT_TRUE(TranslateEvent(window, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)).empty());
    const std::vector<Event> click = TranslateEvent(window, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21));
    ASSERT_EQ(click.size(), 1u);
    EXPECT_EQ(click[0].kind, EventKind::Canvas);
    EXPECT_EQ(click[0].canvasType, CanvasEventType::LeftClick);
    EXPECT_EQ(click[0].x, 11);
    EXPECT_EQ(click[0].y, 21);
    // A second release without a press is no click.
    EXPECT_TRUE(TranslateEvent(window, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21)).empty());

    // The right button is pressed at (5, 5) and released on the last canvas pixel (959, 539),
    // which still counts as inside.
    TranslateEvent(window, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
    const std::vector<Event> right = TranslateEvent(window, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 959, 539));
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].canvasType, CanvasEventType::RightClick);
}

// Every release over the canvas is a click of its button and carries SDL's count of quick presses;
// which of them are double clicks is decided where the targets are known.
TEST(WindowEvents, EveryReleaseIsAClickWithItsCount)
{
    struct Case {
        uint8_t button;
        uint8_t clicks;  // SDL's count of quick presses at one spot
        CanvasEventType expected;
    };
    const Case cases[] = {
        {SDL_BUTTON_LEFT, 1, CanvasEventType::LeftClick},   {SDL_BUTTON_LEFT, 2, CanvasEventType::LeftClick},
        {SDL_BUTTON_LEFT, 3, CanvasEventType::LeftClick},   {SDL_BUTTON_RIGHT, 1, CanvasEventType::RightClick},
        {SDL_BUTTON_RIGHT, 2, CanvasEventType::RightClick},
    };
    for (const Case& c : cases) {
        Window window = CanvasWindow();
        SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, c.button, 30, 40);
        SDL_Event up = Button(SDL_MOUSEBUTTONUP, c.button, 31, 41);
        // The count goes into both the press and the release, as SDL reports it on each.
        down.button.clicks = up.button.clicks = c.clicks;
        EXPECT_TRUE(TranslateEvent(window, down).empty());
        const std::vector<Event> released = TranslateEvent(window, up);
        ASSERT_EQ(released.size(), 1u) << int{c.clicks};
        EXPECT_EQ(released[0].kind, EventKind::Canvas);
        EXPECT_EQ(released[0].canvasType, c.expected) << int{c.button} << " x" << int{c.clicks};
        // The count passes through unchanged, while the type stays LeftClick even for two or three
        // quick presses.
        EXPECT_EQ(released[0].clicks, c.clicks);
        EXPECT_EQ(released[0].x, 31);
        EXPECT_EQ(released[0].y, 41);
    }
}

TEST(WindowEvents, ReleasesOutsideTheCanvasAndOtherButtonsAndWindowsAreNoClicks)
{
    Window window = CanvasWindow();
    TranslateEvent(window, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    // A release at x = 960 equals the canvas width, so it falls just outside. The middle button
    // and a press and release in another window give nothing either.
    EXPECT_TRUE(TranslateEvent(window, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 960, 10)).empty());
    TranslateEvent(window, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10));
    EXPECT_TRUE(TranslateEvent(window, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 10)).empty());
    TranslateEvent(window, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, kId + 1));
    EXPECT_TRUE(TranslateEvent(window, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10, kId + 1)).empty());
}

TEST(WindowEvents, CtrlSIsTheShortcutAndOtherKeysKeepTheirCode)
{
    Window window = CanvasWindow();
    // Ctrl with S becomes a Shortcut event with object 0. The same key without a modifier stays a
    // canvas key event.
    const std::vector<Event> shortcut = TranslateEvent(window, Key(SDLK_s, KMOD_LCTRL));
    ASSERT_EQ(shortcut.size(), 1u);
    EXPECT_EQ(shortcut[0].kind, EventKind::Shortcut);
    EXPECT_EQ(shortcut[0].object, 0);

    const std::vector<Event> backspace = TranslateEvent(window, Key(SDLK_BACKSPACE, KMOD_NONE));
    ASSERT_EQ(backspace.size(), 1u);
    EXPECT_EQ(backspace[0].canvasType, CanvasEventType::KeyDown);
    EXPECT_EQ(backspace[0].keyCode, kKeyBackspace);

    const std::vector<Event> plainS = TranslateEvent(window, Key(SDLK_s, KMOD_NONE));
    ASSERT_EQ(plainS.size(), 1u);
    EXPECT_EQ(plainS[0].kind, EventKind::Canvas);
}

TEST(WindowEvents, TypedTextBecomesOneCharacterEventPerCodePoint)
{
    Window window = CanvasWindow();
    // Four code points go in and three events come out, because the control character 0x01 is
    // dropped.
    const std::vector<Event> typed = TranslateEvent(window, Typed("a\xC3\xA9\xE2\x82\xAC\x01"));  // a, é, €, control
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[0].character, U'a');
    EXPECT_EQ(typed[1].character, U'\u00E9');
    EXPECT_EQ(typed[2].character, U'\u20AC');
    for (const Event& event : typed) EXPECT_EQ(event.canvasType, CanvasEventType::Character);
    EXPECT_TRUE(TranslateEvent(window, Typed("\xFF\xC3")).empty());  // malformed bytes give nothing
}

TEST(WindowEvents, MinimiseRestoreAndClose)
{
    Window window = CanvasWindow();
    // A restore that follows no minimise gives nothing, so the window must remember that it was
    // minimised.
    EXPECT_TRUE(TranslateEvent(window, WindowEvent(SDL_WINDOWEVENT_RESTORED)).empty());  // never minimised
    const std::vector<Event> minimised = TranslateEvent(window, WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_EQ(minimised.size(), 1u);
    EXPECT_EQ(minimised[0].kind, EventKind::Minimised);
    const std::vector<Event> restored = TranslateEvent(window, WindowEvent(SDL_WINDOWEVENT_RESTORED));
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].kind, EventKind::Restored);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_QUIT and a window close both become Close. Translating the same quit twice gives the
    // same result.
    ASSERT_EQ(TranslateEvent(window, quit).size(), 1u);
    EXPECT_EQ(TranslateEvent(window, quit)[0].kind, EventKind::Close);
    EXPECT_EQ(TranslateEvent(window, WindowEvent(SDL_WINDOWEVENT_CLOSE))[0].kind, EventKind::Close);
}

TEST(WindowPlacement, TheFrameIsCentredAndNeverPushedOffTheTopLeft)
{
    struct Case {
        ScreenSize screen, frame;
        ScreenPoint expected;
    };
    // In the first case, (1920 - 966) / 2 = 477 and (1080 - 569) / 2 = 255.5, which drops to 255.
    // A frame larger than the screen would give negative positions, so it is placed at 0, 0.
    const Case cases[] = {
        {{1920, 1080}, {966, 569}, {477, 255}},
        {{1920, 1080}, {961, 541}, {479, 269}},  // odd remainders drop
        {{1920, 1080}, {4237, 2285}, {0, 0}},    // larger than the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentredFramePosition(c.screen, c.frame), c.expected);
    }
}

}  // namespace

TEST(SessionBus, OnlyAMissingBusAddressIsReplaced)
{
    // The old value is copied into a string at once, because the pointer from getenv is not
    // guaranteed to survive later changes to the environment.
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // With no address set, the variable becomes "disabled:". An address that is already set stays
    // unchanged.
    SkipSessionBusLaunch();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");

    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", 1);
    SkipSessionBusLaunch();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");

    if (before) setenv("DBUS_SESSION_BUS_ADDRESS", before->c_str(), 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST(VideoDrivers, TheUsersChoiceHoldsAmongTheAllowedDriversOnly)
{
    struct Case {
        const char* userChoice;
        const char* allowed;
        const char* expected;
    };
    // The result keeps the user's order and lowercase names, but only of drivers in the allowed
    // list. When nothing the user named is allowed, the whole allowed list is used.
    const Case cases[] = {
        {nullptr, "x11,wayland", "x11,wayland"},               // no choice: the allowed order
        {"", "x11,wayland", "x11,wayland"},
        {"wayland", "x11,wayland", "wayland"},                  // only what the user named
        {"Wayland,X11", "x11,wayland", "wayland,x11"},          // in the user's order, any case
        {"offscreen", "x11,wayland", "x11,wayland"},            // never an invisible driver
        {"dummy,wayland", "x11,wayland", "wayland"},
        {",x11,,", "x11,wayland", "x11"},
        {"x11", "offscreen", "offscreen"},                      // a headless run stays headless
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VideoDriversFor(c.userChoice, c.allowed), c.expected)
            << (c.userChoice ? c.userChoice : "(none)") << " / " << c.allowed;
    }
}

TEST(VideoDrivers, WaylandIsTriedOnlyWhereASessionIsPresent)
{
    struct Case {
        const char* drivers;
        bool present;
        const char* expected;
    };
    // An absent session removes Wayland from a list of several drivers, but leaves it when it is
    // the only driver named.
    const Case cases[] = {
        {"x11,wayland", true, "x11,wayland"}, {"x11,wayland", false, "x11"}, {"wayland,x11", false, "x11"},
        {"wayland", false, "wayland"},  // asked for alone: SDL says why it cannot start
        {"offscreen", false, "offscreen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithoutAbsentWayland(c.drivers, c.present), c.expected) << c.drivers << " " << c.present;
    }

    ScratchFolder runtime;
    // Both Wayland variables are cleared for the whole test, so only the cases below decide
    // presence.
    ScopedEnvironment display("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnvironment waylandSocket("WAYLAND_SOCKET", std::nullopt);
    {
        ScopedEnvironment unset("XDG_RUNTIME_DIR", std::nullopt);
        EXPECT_FALSE(WaylandSessionPresent());
    }
    ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.path.string());
    EXPECT_FALSE(WaylandSessionPresent()) << "a runtime folder without a compositor's socket";
    {
        // With WAYLAND_DISPLAY named, a session is reported even though the runtime folder holds
        // no socket of that name.
        ScopedEnvironment named("WAYLAND_DISPLAY", "wayland-1");
        EXPECT_TRUE(WaylandSessionPresent());
    }
    // A file that is no socket is no compositor.
    ASSERT_TRUE(ReplaceFile(runtime.Folder() + "wayland-0", ""));
    EXPECT_FALSE(WaylandSessionPresent());
    // The plain file is removed first, because bind fails on a path that already exists.
    ASSERT_EQ(unlink((runtime.Folder() + "wayland-0").c_str()), 0);
    const int listener = ListeningSocket(runtime.Folder() + "wayland-0");
    ASSERT_GE(listener, 0);
    EXPECT_TRUE(WaylandSessionPresent());
    close(listener);
}

TEST(ApplicationId, WaylandGetsTheDesktopEntrysIdUnlessTheUserGaveOne)
{
    constexpr const char* kVariable = "SDL_VIDEO_WAYLAND_WMCLASS";
    {
        // With the variable unset, the call sets both the environment variable and SDL's hint to
        // the desktop entry's id.
        ScopedEnvironment unset(kVariable, std::nullopt);
        AnnounceApplicationId();
        EXPECT_STREQ(std::getenv(kVariable), "example.brackenwold.Dravelock");
        EXPECT_STREQ(SDL_GetHint(kVariable), "example.brackenwold.Dravelock");
    }
    ScopedEnvironment own(kVariable, "my.own.Id");
    AnnounceApplicationId();
    EXPECT_STREQ(std::getenv(kVariable), "my.own.Id");
    EXPECT_STREQ(SDL_GetHint(kVariable), "my.own.Id");  // as SDL lets the environment win
}
