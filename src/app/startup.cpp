#include "app/startup.h"

#include <SDL.h>

#include <cstdio>
#include <future>

#include "app/dispatch.h"
#include "app/run_log.h"
#include "app/saves.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/session_end.h"
#include "platform/worker.h"
#include "storage/best_time_file.h"
#include "storage/preferences.h"

namespace {

constexpr int64_t kSplashPeriodMs = 1000;
// For the terminal when the language gives no text (English is the fallback language).
constexpr const char* kWindowFailureMessage = "The game window could not be opened.";

void SetDefaults(Program& program)
{
    program.quit = false;
    program.kept.settings = GameSettings{};
    program.screen.working.settings = program.kept.settings;
    CreateBoard(program.game.board, program.kept.settings.columns, program.kept.settings.rows);
    program.screen.hotspots = HotspotRegistry{};
    program.profiles = MakeBoxSizeProfiles();
}

void FindFolders(Program& program)
{
    program.folders.gameDir = program.platform.gameDir.empty() ? ProgramFolder() : program.platform.gameDir;
    if (!program.folders.gameDir.empty() && program.folders.gameDir.back() != '/') program.folders.gameDir += '/';
    // Without any user folder (no home, no password entry) userDir and so SaveTo stay empty, and
    // nothing is saved: the files never land in whatever folder the program was started from.
    program.folders.userDir = UserFolderFor(program.platform.userDataFolder.value_or(UserDataFolder()));
    program.folders.saveTo = program.folders.gameDir;
}

// Preferences beside the program make that folder the home of every file the program writes;
// otherwise the per-user folder is, and a first start there speaks the user's language.
void ReadPreferences(Program& program)
{
    if (LoadPreferences(program.kept.settings, program.folders.gameDir)) return;
    if (!program.folders.userDir.empty() && !FolderExists(program.folders.userDir)) CreateFolders(program.folders.userDir);
    LoadPreferences(program.kept.settings, program.folders.userDir);
    program.folders.saveTo = program.folders.userDir;
    if (program.kept.settings.language.empty()) program.kept.settings.language = UserLocaleName();
    if (program.kept.settings.language.empty()) program.kept.settings.language = kFallbackLanguage;
}

void ChooseLanguage(Program& program)
{
    const std::string languagePath = program.folders.gameDir + kLanguageFolder;
    ScanLanguages(program.languages, languagePath);
    LogAvailableLanguages(program);
    std::string& language = program.kept.settings.language;
    if (!HasLanguage(program.languages, language)) language = kFallbackLanguage;
    const bool loaded = LoadLanguage(program.texts, languagePath, language);
    WriteLogOutcome(program.services.log, "Load language (" + language + "):", loaded);
    program.screen.working.languageIndex = FindLanguageIndex(program.languages, language);
}

// Where there is no display at all, the error box cannot appear either: a player who started the
// game from a terminal reads there what failed, and why.
void ReportWindowFailureOnTerminal(const Program& program)
{
    std::string message = Text(program.texts, "tErrorWINDOW");
    if (message.empty()) message = kWindowFailureMessage;
    if (!program.services.window.failure.empty()) message += " (" + program.services.window.failure + ")";
    std::fprintf(stderr, "dravelock: %s\n", message.c_str());
}

void RunWindowFailure(Program& program)
{
    ForgetShutdownWork();  // nothing is saved on this path, whatever ends it
    FinishSoundStart(program.services.sound, program.services.log);
    WriteLogOutcome(program.services.log, "OpenWindow:", false);
    ReportWindowFailureOnTerminal(program);
    ShowErrorBox(program, Text(program.texts, "tErrorWINDOW"));
    WriteLogLine(program.services.log, "");
    WriteLogLine(program.services.log, "QUIT");
}

bool OpenGameWindow(Program& program, const CanvasSize& size)
{
    if (!OpenWindow(program.services.window, kWindowTitle, size.width, size.height)) return false;
    WriteLogOutcome(program.services.log, "OpenWindow():", true);
    WriteLogField(program.services.log, "Windowwidth:", std::to_string(size.width));
    WriteLogField(program.services.log, "Windowheight:", std::to_string(size.height));
    return true;
}

// The flag and the mine, for the mark tiles. They are tiny: the main thread decodes them itself,
// and a failure is reported before the window opens.
struct MarkPictures {
    std::optional<Image> flag;
    std::optional<Image> mine;
};

MarkPictures DecodeMarkPictures(const EmbeddedAssets& assets)
{
    MarkPictures marks;
    marks.flag = DecodeAsset(assets.flag);
    if (marks.flag) marks.mine = DecodeAsset(assets.mine);
    return marks;
}

// False when a mark picture does not decode (reported by then); else the pictures are the
// program's.
bool TakeMarkPictures(Program& program, MarkPictures& marks)
{
    if (!marks.flag) return ReportAssetFailure(program, "flag.png");
    if (!marks.mine) return ReportAssetFailure(program, "mine.png");
    program.artwork.flag = std::move(*marks.flag);
    program.artwork.mine = std::move(*marks.mine);
    return true;
}

// The look of the box size in force: its fonts (finding their face reads the whole font
// configuration), every tile and the glyphs. Nothing on the way to the first picture needs it, so
// it is made beside the shown logo, from copies, and handed over whole when collected.
std::future<Look> StartLook(const Program& program, const BoxSizeProfile& profile)
{
    return StartBeside(
        [profile, flag = program.artwork.flag, mine = program.artwork.mine] {
            Look look;
            BuildLook(look, profile, flag, mine);
            return look;
        },
        program.platform.workerThreads);
}

// The logo is decoded and fitted beside the rest of start-up and becomes the canvas when the
// window has opened. The title picture only has to be known to decode by then: it is fitted while
// the logo shows, for the first splash tick. The explosion sheet and the window icon are made
// beside them too. None of them touches program state until collected.
using ExplosionFrames = std::array<Image, kExplosionFrameCount>;

struct SmallPictures {
    bool titleDecodes = false;
    std::optional<ExplosionFrames> explosion;
    std::optional<RgbaPicture> icon;
};

struct SplashWork {
    std::future<std::optional<Image>> logo;      // the longest job, on a worker of its own
    std::future<SmallPictures> smallPictures;  // the others, one after another
    // The screen shows only a corner of the window: that corner of the logo is all the first
    // picture needs, and the whole logo is fitted once the window shows it.
    bool logoInParts = false;
};

// A picture decoded and fitted to the window beside the main thread.
std::future<std::optional<Image>> FitBeside(const AssetBytes& picture, const CanvasSize& size, bool threads,
                                            WorkerPriority priority = WorkerPriority::Background)
{
    return StartBeside([picture, size] { return DecodeFitted(picture, size.width, size.height); }, threads, priority);
}

SmallPictures PrepareSmallPictures(const EmbeddedAssets& assets)
{
    SmallPictures pictures;
    pictures.titleDecodes = AssetDecodes(assets.title);
    if (const std::optional<Image> sheet = DecodeAsset(assets.explosion)) {
        pictures.explosion = CutExplosionFrames(*sheet);
    }
    pictures.icon = DecodePngRgba(assets.icon.data, assets.icon.size);
    return pictures;
}

// Once the video has started, which tells what the screen shows of the window.
void StartLogo(SplashWork& work, const Program& program, const CanvasSize& size)
{
    ScreenSize shown = FirstPicturePart({size.width, size.height});
    // The whole logo fitted after the corner decodes the picture a second time: that pays where the
    // corner is a small part of the window (a fifth at 58 x 30 cells of the largest box size on a
    // 1920 x 1080 screen), not where it is most of it (29 x 15 cells there: 38 ms more CPU, no
    // sooner picture).
    work.logoInParts = int64_t{shown.width} * shown.height * 2 <= int64_t{size.width} * size.height;
    if (!work.logoInParts) shown = {size.width, size.height};
    work.logo = StartBeside(
        [logo = program.platform.assets.logo, size, shown] {
            return DecodeFittedCorner(logo, size.width, size.height, shown.width, shown.height);
        },
        program.platform.workerThreads, WorkerPriority::Main);
}

// Behind the shown corner, the whole logo becomes the canvas for the first present.
bool FitWholeLogo(Program& program, const CanvasSize& size)
{
    std::optional<Image> logo = DecodeFitted(program.platform.assets.logo, size.width, size.height);
    if (!logo) return ReportAssetFailure(program, "brackenwold.png");
    program.screen.canvas = std::move(*logo);
    return true;
}

void StartSmallPictures(SplashWork& work, const Program& program)
{
    work.smallPictures = StartBeside([assets = program.platform.assets] { return PrepareSmallPictures(assets); },
                                     program.platform.workerThreads);
}

// The logo (or its shown corner) becomes the canvas itself and the explosion frames are taken; the
// icon is set. Failures
// are reported in the order logo, title, explosion.
bool CollectSplashPictures(Program& program, SplashWork& work)
{
    std::optional<Image> logo = work.logo.get();
    SmallPictures pictures = work.smallPictures.get();
    if (!logo) return ReportAssetFailure(program, "brackenwold.png");
    if (!pictures.titleDecodes) return ReportAssetFailure(program, "title.png");
    if (!pictures.explosion) return ReportAssetFailure(program, "explosion.png");
    program.screen.canvas = std::move(*logo);
    program.artwork.explosionFrames = std::move(*pictures.explosion);
    if (pictures.icon) SetWindowIcon(program.services.window, *pictures.icon);
    return true;
}

void StartTitleFitting(Program& program, const CanvasSize& size)
{
    program.titleFitting = FitBeside(program.platform.assets.title, size, program.platform.workerThreads);
}

// The shutdown's saves and log lines: run by the regular shutdown, or where a lost display
// connection is noticed (see platform/session_end.h), once either way.
void WriteEndOfRun(Program& program)
{
    WriteLogLine(program.services.log, "");
    WriteLogLine(program.services.log, "[FINISHING GAME]");
    SaveTopTen(program);
    SaveSettings(program);
    WriteLogLine(program.services.log, "");
    WriteLogLine(program.services.log, "QUIT");
}

void WriteEndOfRunFor(void* program) { WriteEndOfRun(*static_cast<Program*>(program)); }

}  // namespace

std::string UserFolderFor(const std::string& dataFolder)
{
    if (dataFolder.empty()) return {};
    return dataFolder + "brackenwold game studio/Dravelock/";
}

bool ReportAssetFailure(Program& program, const std::string& assetName)
{
    ForgetShutdownWork();  // nothing is saved on this path, whatever ends it
    FinishSoundStart(program.services.sound, program.services.log);
    WriteLogOutcome(program.services.log, "Prepare asset (" + assetName + "):", false);
    ShowErrorBox(program, Text(program.texts, "tErrorASSET"));
    return false;
}

void ShowErrorBox(Program& program, const std::string& message)
{
    const std::string title = "Dravelock::" + Text(program.texts, "tErrorERROR");
    program.services.shownMessages.push_back({title, message});
    if (program.platform.showMessageBoxes) ShowMessageBox(title, message);
}

// The steps run in a fixed order: each needs what the ones before it set up (the save folder
// needs the preferences, the error boxes the language, the window size the settings). The
// pictures, the fonts and the tiles need only the settings, so they are made beside the steps
// after those; their failures are still reported where they were, and the log keeps its order.
// What only matters once the window shows waits until then.
//
// What runs where (each job gets copies of what it needs and returns its result; the main thread
// alone touches the program, and SDL's subsystems, and takes a result only when it collects it):
//   main      settings ─ video start ─ flag, mine ─ log, languages, best times ─ window opens
//             ─ [logo, pictures] ─ window shown with the logo as background
//             ─ (the whole logo, where only its corner shows) ─ logo presented
//             ─ sound output opens ─ [sound]
//             ─ [fonts, tiles]
//   worker 1  the logo, decoded and fitted to the window (the main thread waits for it); where
//             the window is larger than the screen, only the corner the screen shows
//   worker 2  the title checked to decode, the explosion frames, the window icon
//   later     the font face, the fonts and every tile, and the title fitted, while the logo shows
//             (the title taken at the first splash tick); the sound decoded while its output
//             opens; a device switched off, played out and closed. The font face is asked of
//             fontconfig before the main thread next handles window events: on Wayland the
//             decorations draw their text through fontconfig there.
// Without threads every job runs on the main thread when its result is collected.
bool Startup(Program& program)
{
    SkipSessionBusLaunch();
    AnnounceApplicationId();
    SDL_Init(SDL_INIT_EVENTS);
    RouteHangupToQuit();
    CatchLostXConnections();
    SetDefaults(program);
    FindFolders(program);
    ReadPreferences(program);
    ClampSettings(program.kept.settings);
    program.screen.working.settings = program.kept.settings;
    const BoxSizeProfile& profile = ProfileOf(program.profiles, program.kept.settings.boxSize);
    const CanvasSize size = CanvasSizeFor(program.kept.settings.columns, program.kept.settings.rows, profile);
    // The video starts before the worker threads. Opening X11's input method (SDL does it in the
    // video start, for the typed text) reads the locale's Compose table, half a megabyte, one
    // getc() at a time, and once a process has a second thread glibc locks the file around every
    // call: 8.4 ms alone, 14 ms with a thread started. Interleaved A/B series with bench/peers'
    // timer in a session bus, default board: the window maps 5 to 7 ms sooner, with 7 ms less
    // CPU, than with the workers started first.
    // A window larger than the screen (58 x 30 cells at the largest box size: 29 MB of pixels) needs
    // only the corner that the screen shows for its first picture. Fresh memory is slow to fault
    // in (about 2.6 ms a megabyte on the 2-core machines of 2026-12, huge pages included): fitting
    // the whole logo first kept that window's logo 50 ms from the screen.
    SplashWork splash;
    StartVideo(program.services.window, program.platform.videoDrivers);
    StartLogo(splash, program, size);
    StartSmallPictures(splash, program);
    MarkPictures marks = DecodeMarkPictures(program.platform.assets);

    StartDiagnosticLog(program);
    ChooseLanguage(program);
    program.kept.bestTimes = LoadBestTimes(program.folders.saveTo);
    // All that the shutdown saves has been read: from here on a lost display saves it too.
    OweShutdownWork(WriteEndOfRunFor, &program);
    // The sound's log lines keep their place here; it is decoded once the window shows.
    BeginSoundStart(program.services.sound, program.services.log, program.platform.assets.sound, program.platform.audioDriver,
                    program.platform.workerThreads);
    if (!TakeMarkPictures(program, marks)) return false;
    if (!OpenGameWindow(program, size)) {
        RunWindowFailure(program);
        return false;
    }
    WatchDisplayConnection(program.services.window.handle.get());
    if (!CollectSplashPictures(program, splash)) return false;
    // The logo is the window's first frame: the display server shows it from the map on, before
    // the present below (which makes the large window surface) has arrived. Its second counts from
    // then.
    ShowWindow(program.services.window, program.screen.canvas);
    StartTimer(program.services.window.timers, kSplashTimer, kSplashPeriodMs, MonotonicMs());
    if (splash.logoInParts && !FitWholeLogo(program, size)) return false;
    // The present goes in once the window shows: a display server drops what is drawn into a
    // window that is not mapped yet.
    program.screen.canvas.dirty = program.screen.canvas.Bounds();
    PresentDrawn(program);
    // The fonts and tiles are made once the logo shows: made beside the logo and the pictures,
    // even yielding to them, they made the default window map 4 to 6 ms later, with 7 to 9 ms
    // more CPU before it.
    std::future<Look> look = StartLook(program, profile);
    StartTitleFitting(program, size);
    // The sound output opens behind the shown logo, which stays a second.
    FinishSoundStart(program.services.sound, program.services.log);
    FollowSoundSetting(program.services.sound, program.kept.settings.sound == 1);
    // First needed when the board is drawn, after the splash.
    program.look = look.get();
    program.quit = false;
    return true;
}

void RunEventLoop(Program& program)
{
    while (!program.quit) {
        Dispatch(program, WaitForEvent(program.services.window));
        PresentDrawn(program);
    }
}

void Shutdown(Program& program)
{
    BeginShutdownWork();
    WriteEndOfRun(program);
    EndShutdownWork();
}

void ReleasePlatform(Program& program)
{
    // The window goes first: closing the sound output waits for the device to drain.
    CloseWindow(program.services.window);
    ReleaseSound(program.services.sound, program.services.log);
    CloseLog(program.services.log);
    SDL_Quit();
    ForgetShutdownWork();
}

int RunProgram(Program& program)
{
    if (Startup(program)) {
        RunEventLoop(program);
        Shutdown(program);
    }
    ReleasePlatform(program);
    return 0;
}
