// The one record of program-wide state, made of the subsystems' own records. Handlers take
// Program&; everything else takes the narrowest piece it needs.
#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/click_pairs.h"
#include "app/diagnostic_log.h"
#include "app/screen_state.h"
#include "app/explosion_sound.h"
#include "game/best_times.h"
#include "game/board.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/window.h"
#include "settings/game_settings.h"
#include "storage/languages.h"
#include "storage/text_catalog.h"
#include "ui/artwork.h"
#include "ui/drawing.h"
#include "ui/embedded_assets.h"
#include "ui/hit_map.h"
#include "ui/hotspots.h"
#include "ui/look.h"
#include "ui/metrics.h"
#include "ui/panel_frame.h"
#include "ui/settings_panel.h"

// What differs between the game on a desktop and the same program in a headless test.
struct PlatformChoices {
    std::string videoDrivers = "x11,wayland";  // real displays only: never run invisibly
    std::string audioDriver;                   // empty: SDL's own choice
    bool showMessageBoxes = true;              // tests record the boxes instead
    std::string gameDir;                       // empty: the executable's folder
    std::optional<std::string> userDataFolder; // as if the platform gave this one; "": none at all
    std::optional<int64_t> fixedClockMs;       // tests set the monotonic clock by hand
    EmbeddedAssets assets = BuiltInAssets();   // tests hand in bytes that do not decode
    bool workerThreads = true;                 // false: no thread can be started (a tight process limit)
    SaveFault saveFault;                       // tests make one step of every save fail
};

// The clock of a game, in readings of the monotonic millisecond clock.
struct GameClock {
    int64_t startTime = 0;
    int64_t endTime = 0;
    int64_t minimisedAt = 0;
    int32_t elapsedTime = 0;  // the winning time
    std::string shownTime;    // what the running clock's field shows; a tick redraws only a change
};


struct ShownMessage {
    std::string title;
    std::string text;
};

// Where the program's files are.
struct Folders {
    std::string gameDir;  // the program's own folder
    std::string userDir;  // the per-user folder; empty where there is none
    std::string saveTo;   // where the preferences, the best times, the log and screenshots go
};

// What is kept between runs, and saved at the end of each.
struct KeptBetweenRuns {
    GameSettings settings;  // in force
    BestTimeTables bestTimes;
    std::vector<ConfirmedBestTime> confirmedBestTimes;  // in this run: every save enters them again
};

// The game being played, or the one played last.
struct GameSession {
    Board board;
    GameClock clock;
    std::u32string typedName;  // the name being entered for a new best time
    RandomSource random;
};

// What is on screen and what clicks and the hover find there: the canvas and what was drawn on it.
struct OnScreen {
    ScreenState state = ScreenState::LogoSplash;  // changed by SwitchScreen alone
    Image canvas;
    Image snapshot;  // the screen behind a panel over Idle
    CellPositionGrid cellPositions;
    HitMap hitMap;
    HotspotRegistry hotspots;
    PanelPlacement panel;  // where the panel drawn last stands: the table switch and the name redraw draw into it
    SettingsValueInk settingsValueInk{};  // where each settings value drew last
    WorkingSettings working;  // what the settings panel edits
    std::optional<HotspotId> hoveredHotspot;  // the button the hover feedback highlighted last
    ClickPairs clickPairs;  // each button's click that may become the first of a double click
};

// What the program works through: the window with its timers, the sound output, the log.
struct Services {
    Window window;
    ExplosionSound sound;
    DiagnosticLog log;
    std::vector<ShownMessage> shownMessages;  // the error boxes, as shown
};

struct Program {
    PlatformChoices platform;
    std::vector<std::string> arguments;  // command-line parameters after the program name

    Folders folders;
    KeptBetweenRuns kept;
    TextCatalog texts;          // the language in force
    LanguageCatalog languages;  // every language found
    GameSession game;

    Look look;  // of the box size in force
    BoxSizeProfileTable profiles{};
    Artwork artwork;
    // The title picture, fitted to the window beside the main thread while the logo shows; the
    // first splash tick takes it.
    std::future<std::optional<Image>> titleFitting;

    OnScreen screen;
    Services services;
    bool quit = false;
};

// The monotonic clock in milliseconds (or the time a test has set).
int64_t Now(const Program& program);
// The title picture as fitted beside the main thread (waiting for it if need be); empty if it did
// not fit or was taken before.
Image TakeFittedTitle(Program& program);
// The canvas size of the board and the box size in force.
CanvasSize CanvasSizeInForce(const Program& program);
// What drawing works with, for the box size in force. Made anew for each piece of drawing, since a
// change of the settings changes the profile it points at.
Drawing DrawingOf(Program& program);
// Shows on the window what drawing touched since the last time. The event loop calls it once after
// each event; a handler calls it itself only where the player must see separate steps.
void PresentDrawn(Program& program);
