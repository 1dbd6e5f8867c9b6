// The whole program without a display: start-up on SDL's offscreen driver in a temporary program
// folder and home, events fed straight to Dispatch, the canvas, files and log read back.
#include <gtest/gtest.h>

#include "../support/headless_run.h"
#include "platform/png.h"

namespace {

// These are the colours expected at pixel (2, 2) of the fitted logo and title pictures, used to
// tell which picture fills the canvas.
constexpr Rgb kLogoBlue{23, 120, 181};
constexpr Rgb kBackdrop{119, 116, 95};


// Start-up opens a 960 by 540 window with a canvas of the same size and shows the logo with the
// splash timer running. Each splash tick moves on by one picture, and the second tick leads to
// Idle with the timer stopped.
TEST(HeadlessProgram, StartsWithTheLogoThenTheTitleThenIdleAndEndsOnClose)
{
    HeadlessRun run;
    run.OpenTestLog();
    ASSERT_TRUE(Startup(run.program));
    Program& program = run.program;
    EXPECT_EQ(program.services.window.innerWidth, 960);
    EXPECT_EQ(program.services.window.innerHeight, 540);
    EXPECT_EQ(program.screen.canvas.width, 960);
    EXPECT_EQ(program.screen.canvas.height, 540);
    EXPECT_TRUE(program.screen.snapshot.IsEmpty());  // made when a panel first needs it
    EXPECT_EQ(program.screen.state, ScreenState::LogoSplash);
    // Both pictures are decoded and fitted to the window size here so that the canvas can be
    // compared with them pixel for pixel.
    const Image logo = *DecodeFitted(BuiltInAssets().logo, 960, 540);
    const Image title = *DecodeFitted(BuiltInAssets().title, 960, 540);
    EXPECT_TRUE(program.screen.canvas.pixels == logo.pixels);
    EXPECT_EQ(GetPixel(program.screen.canvas, 2, 2), kLogoBlue);  // the logo's field
    EXPECT_TRUE(IsTimerRunning(program.services.window.timers, kSplashTimer));

    // Nothing can be hit during the pictures: clicks, right clicks and typing change nothing.
    for (auto type : {CanvasEventType::LeftClick, CanvasEventType::RightClick, CanvasEventType::Character}) {
        // The points cover the top-left area, the centre and the last pixel of the 960 by 540
        // canvas.
        for (auto [x, y] : {std::pair{10, 10}, {480, 270}, {959, 539}}) Dispatch(program, CanvasEvent(type, x, y));
    }
    EXPECT_EQ(program.screen.state, ScreenState::LogoSplash);
    EXPECT_TRUE(program.screen.canvas.pixels == logo.pixels);

    Dispatch(program, TimerEvent(kSplashTimer));
    EXPECT_EQ(program.screen.state, ScreenState::TitleSplash);
    EXPECT_TRUE(program.screen.canvas.pixels == title.pixels);
    EXPECT_FALSE(program.titleFitting.valid());  // shown once, then dropped
    EXPECT_EQ(GetPixel(program.screen.canvas, 2, 2), kBackdrop);
    EXPECT_TRUE(IsTimerRunning(program.services.window.timers, kSplashTimer));

    Dispatch(program, TimerEvent(kSplashTimer));
    EXPECT_EQ(program.screen.state, ScreenState::Idle);
    EXPECT_FALSE(IsTimerRunning(program.services.window.timers, kSplashTimer));
    // The main screen: the status bar, every cell covered, and the glyphs made for the panels.
    EXPECT_EQ(GetPixel(program.screen.canvas, 0, 0), program.look.palette.bar);
    // The first cell's 32 by 32 square at (2, 43) holds the covered tile.
    EXPECT_EQ(CutOut(program.screen.canvas, 2, 43, 32, 32).pixels, program.look.tiles.covered.pixels);
    EXPECT_EQ(program.look.glyphs.minus[0].width, 20);

    Dispatch(program, CloseEvent());
    EXPECT_TRUE(program.quit);
    Shutdown(program);
    // The log is compared whole, with \r\n line ends. The failed language load does not stop
    // start-up, and the sections appear in the order of start-up and then shutdown.
    EXPECT_EQ(run.LogText(), "Dravelock\r\n"
                             "\r\n[AVAILABLE LANGUAGES]\r\n\r\n[STARTING GAME]\r\nLoad language (en_GB):\tFAILED\r\n"
                             "InitSound:\tOK\r\nCatchSound:\tOK\r\n"
                             "OpenWindow():\tOK\r\nWindowwidth:\t960\r\nWindowheight:\t540\r\n"
                             "\r\n[FINISHING GAME]\r\nSaving TopTen:\tOK\r\nSaving Preferences:\tOK\r\n\r\nQUIT\r\n");
    // No message box was shown on this path.
    EXPECT_TRUE(program.services.shownMessages.empty());
}

// With no preferences file in the program folder, the user folder does not exist before start-up.
// Start-up creates it and makes it both userDir and the save folder.
TEST(HeadlessProgram, WithoutPreferencesBesideTheProgramTheUserFolderIsCreatedAndUsed)
{
    HeadlessRun run;
    ASSERT_FALSE(FolderExists(run.home.Folder() + "data"));
    ASSERT_TRUE(Startup(run.program));
    EXPECT_EQ(run.program.folders.gameDir, run.gameDir.Folder());
    EXPECT_EQ(run.program.folders.userDir, run.UserFolder());
    EXPECT_EQ(run.program.folders.saveTo, run.UserFolder());
    EXPECT_TRUE(FolderExists(run.UserFolder()));
}

TEST(HeadlessProgram, PreferencesBesideTheProgramMakeItTheSaveFolder)
{
    HeadlessRun run;
    // An empty preferences file beside the program is enough to make the program folder the save
    // folder, and nothing is created under home's data folder.
    ASSERT_TRUE(ReplaceFile(run.gameDir.Folder() + "Dravelock.prefs", ""));
    ASSERT_TRUE(Startup(run.program));
    EXPECT_EQ(run.program.folders.saveTo, run.gameDir.Folder());
    EXPECT_FALSE(FolderExists(run.home.Folder() + "data"));

    // Shortcut 0 saves a screenshot, which lands in the program folder as the only matching file.
    Dispatch(run.program, ShortcutEvent(0));
    EXPECT_EQ(FilesIn(run.gameDir.Folder(), "Dravelock ", ".png").size(), 1u);
}

// The canvas is marked and then saved three times, once in each state the splash timer steps
// through: logo, title, then Idle.
TEST(HeadlessProgram, CtrlSSavesExactlyTheCanvasInEveryPicture)
{
    HeadlessRun run;
    ASSERT_TRUE(Startup(run.program));
    Program& program = run.program;
    // Mark the canvas so the picture is not one flat colour.
    FillBox(program.screen.canvas, 0, 0, 3, 2, {1, 2, 3});
    SetPixel(program.screen.canvas, 959, 539, {250, 0, 7});

    for (int step = 0; step < 3; ++step) {
        // Earlier screenshots are removed so that each step finds exactly the one it made.
        for (const std::string& name : FilesIn(program.folders.saveTo, "Dravelock ")) std::filesystem::remove(program.folders.saveTo + name);
        const ScreenState before = program.screen.state;
        Dispatch(program, ShortcutEvent(0));
        // Shortcut 1 must neither save a second picture nor change the state.
        Dispatch(program, ShortcutEvent(1));  // other menu items are ignored
        EXPECT_EQ(program.screen.state, before);

        const std::vector<std::string> shots = FilesIn(program.folders.saveTo, "Dravelock ", ".png");
        ASSERT_EQ(shots.size(), 1u);
        // The name is a prefix plus a fixed-width time stamp, so only its length is checked
        // against a sample name.
        EXPECT_EQ(shots[0].size(), std::string("Dravelock 09-12-2024 14-05-33.png").size());
        // The file is read with a cap of 1 << 24 bytes, which is 16 MiB.
        const std::optional<std::string> bytes = ReadWholeFile(program.folders.saveTo + shots[0], 1 << 24);
        ASSERT_TRUE(bytes);
        // In a PNG file, the 8-byte signature and the IHDR length, type, width and height come
        // first. That puts the bit depth at byte 24, the colour type at byte 25 and the interlace
        // method at byte 28.
        EXPECT_EQ(static_cast<uint8_t>((*bytes)[25]), 2);  // RGB, no alpha
        EXPECT_EQ(static_cast<uint8_t>((*bytes)[28]), 0);  // not interlaced
        const std::optional<Image> shot = DecodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width, program.screen.canvas.width);
        EXPECT_EQ(shot->height, program.screen.canvas.height);
        EXPECT_TRUE(shot->pixels == program.screen.canvas.pixels) << "step " << step;
        // The tick moves the screen on to the next state before the next step.
        Dispatch(program, TimerEvent(kSplashTimer));
    }
}

// The log is opened after start-up, so it holds only the heading and the two save results. A save
// into a missing folder fails without creating that folder, and a save into the user folder then
// succeeds.
TEST(HeadlessProgram, AScreenshotIntoAMissingFolderLogsFailure)
{
    HeadlessRun run;
    ASSERT_TRUE(Startup(run.program));
    run.OpenTestLog();
    run.program.folders.saveTo = run.home.Folder() + "gone/";
    Dispatch(run.program, ShortcutEvent(0));
    run.program.folders.saveTo = run.UserFolder();
    Dispatch(run.program, ShortcutEvent(0));
    EXPECT_EQ(run.LogText(), "Dravelock\r\nSaving screenshot:\tFAILED\r\nSaving screenshot:\tOK\r\n");
    EXPECT_FALSE(FolderExists(run.home.Folder() + "gone"));
}

// Naming a video driver that does not exist makes the window fail to open. Startup then returns
// false after one message box and one line on stderr.
TEST(HeadlessProgram, AWindowThatCannotOpenShowsTheErrorBoxAndQuits)
{
    HeadlessRun run;
    run.program.platform.videoDrivers = "no_such_driver";
    run.OpenTestLog();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Startup(run.program));
    // Without any language the terminal still learns what failed, in English, and why.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dravelock: The game window could not be opened. (no_such_driver not available)\n");
    ASSERT_EQ(run.program.services.shownMessages.size(), 1u);
    EXPECT_EQ(run.program.services.shownMessages[0].title.substr(0, 11), "Dravelock::");
    EXPECT_TRUE(run.LogText().ends_with("Load language (en_GB):\tFAILED\r\nInitSound:\tOK\r\nCatchSound:\tOK\r\nOpenWindow:\tFAILED\r\n\r\nQUIT\r\n"));
    // RunProgram still returns 0 after the failed start-up.
    EXPECT_EQ(RunProgram(run.program), 0);
}

}  // namespace

namespace {

// Each case swaps one embedded picture for bytes that are not a PNG. The flag and mine pictures
// fail before the window opens, and the logo, title and explosion pictures fail after it.
TEST(HeadlessProgram, APictureThatDoesNotDecodeEndsStartupWithTheAssetErrorBox)
{
    const uint8_t garbage[] = "definitely not a PNG file";
    struct Case {
        // This is a pointer to a member of EmbeddedAssets, so one loop can replace any one
        // picture.
        AssetBytes EmbeddedAssets::*asset;
        const char* name;
        bool windowOpened;
    };
    const Case cases[] = {
        {&EmbeddedAssets::flag, "flag.png", false},
        {&EmbeddedAssets::mine, "mine.png", false},
        {&EmbeddedAssets::logo, "brackenwold.png", true},
        {&EmbeddedAssets::title, "title.png", true},
        {&EmbeddedAssets::explosion, "explosion.png", true},
    };
    // The same whether the big pictures are decoded on worker threads or, when none can be
    // started, on the main thread.
    for (const bool threads : {true, false}) {
        for (const Case& c : cases) {
            HeadlessRun run;
            run.program.platform.workerThreads = threads;
            // sizeof takes the whole array, including its terminating zero byte.
            run.program.platform.assets.*c.asset = {garbage, sizeof garbage};
            run.OpenTestLog();
            EXPECT_FALSE(Startup(run.program)) << c.name;
            // windowOpened says whether this asset's failure comes after the window was opened,
            // and the window handle is used to tell.
            EXPECT_EQ(run.program.services.window.handle != nullptr, c.windowOpened) << c.name;
            ASSERT_EQ(run.program.services.shownMessages.size(), 1u) << c.name;
            EXPECT_EQ(run.program.services.shownMessages[0].title.substr(0, 11), "Dravelock::");
            // Nothing follows the failure: no QUIT, nothing saved.
            EXPECT_TRUE(run.LogText().ends_with(std::string("Prepare asset (") + c.name + "):\tFAILED\r\n")) << run.LogText();
            EXPECT_EQ(RunProgram(run.program), 0);
            EXPECT_FALSE(FileExists(run.UserFolder() + "Dravelock.prefs"));
        }
    }
}

// Start-up is run with and without worker threads. Both runs must show the same logo and title,
// reach Idle, and make explosion frames 52 pixels wide.
TEST(HeadlessProgram, WithoutWorkerThreadsThePicturesAreDecodedOnTheMainThread)
{
    std::string logs[2];
    for (const bool threads : {true, false}) {
        HeadlessRun run;
        run.program.platform.workerThreads = threads;
        run.OpenTestLog();
        ASSERT_TRUE(Startup(run.program)) << threads;
        Program& program = run.program;
        EXPECT_TRUE(program.screen.canvas.pixels == DecodeFitted(BuiltInAssets().logo, 960, 540)->pixels) << threads;
        Dispatch(program, TimerEvent(kSplashTimer));
        EXPECT_TRUE(program.screen.canvas.pixels == DecodeFitted(BuiltInAssets().title, 960, 540)->pixels) << threads;
        Dispatch(program, TimerEvent(kSplashTimer));
        EXPECT_EQ(program.screen.state, ScreenState::Idle);
        EXPECT_EQ(program.artwork.explosionFrames[63].width, 52);
        Dispatch(program, CloseEvent());
        Shutdown(program);
        // logs[0] holds the run with threads and logs[1] the run without, and the second must
        // equal the first exactly.
        logs[threads ? 0 : 1] = run.LogText();
    }
    EXPECT_TRUE(logs[0].ends_with("Saving Preferences:\tOK\r\n\r\nQUIT\r\n")) << logs[0];
    EXPECT_EQ(logs[1], logs[0]);
}

}  // namespace
