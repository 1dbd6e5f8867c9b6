// The explosion as the player hears it: the start-up log lines, and what reaches SDL's disk audio
// driver, which writes every byte it plays to a file, on losses, wins and panels with sound on
// and off, a second loss, and an output that goes away.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "../support/headless_run.h"
#include "platform/ogg_vorbis.h"

namespace {

using namespace std::chrono_literals;

// Polls a condition another thread makes true, as the end-to-end tests poll for files.
bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

struct SoundRun : HeadlessRun {
    SoundRun()
    {
        InstallLanguages();
        program.platform.fixedClockMs = 1'000'000;
        SeedRandom(program.game.random, 20261212);
    }
    CellRef FirstMine() const
    {
        for (int32_t c = 1; c <= program.game.board.columns; ++c) {
            for (int32_t r = 1; r <= program.game.board.rows; ++r) {
                if (Mine(program.game.board, c, r)) return {c, r};
            }
        }
        return {};
    }
    void LoseAGame()
    {
        ClickHotspot(HotspotId::Start);
        ASSERT_EQ(program.screen.state, ScreenState::Playing);
        const CellRef mine = FirstMine();
        ClickCell(mine.column, mine.row);
        ASSERT_EQ(program.screen.state, ScreenState::GameOverPanel);
    }
    void WinAGame()
    {
        ClickHotspot(HotspotId::Start);
        for (int32_t c = 1; c <= program.game.board.columns; ++c) {
            for (int32_t r = 1; r <= program.game.board.rows; ++r) {
                if (!Mine(program.game.board, c, r) && State(program.game.board, c, r) != CellState::Uncovered) ClickCell(c, r);
            }
        }
        ASSERT_TRUE(program.screen.state == ScreenState::WonPanel || program.screen.state == ScreenState::NameEntryPanel);
    }
    uint32_t Queued() const { return QueuedSoundBytes(program.services.sound.output); }
    // The settings panel's sound stepper, then OK.
    void SwitchSound(HotspotId stepper)
    {
        ClickHotspot(HotspotId::Settings);
        ClickHotspot(stepper);
        ClickHotspot(HotspotId::SettingsOk);
    }
    // Runs the window's events through Dispatch, as the loop does, until the device let go has
    // played out and closed and the main thread has heard of it. False at the deadline.
    bool DispatchUntilPlayedOut()
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (SoundOutputPlayingOut(program.services.sound.output)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            SDL_Event event;
            if (!SDL_WaitEventTimeout(&event, 100)) continue;
            for (const Event& translated : TranslateEvent(program.services.window, event)) Dispatch(program, translated);
        }
        return true;
    }
};

// The disk driver playing into a file of the scratch home, waiting the given milliseconds per
// buffer of 46 ms: by default about 46 times faster than real time.
struct RecordedRun : SoundRun {
    std::string recordingPath = home.Folder() + "played.raw";
    ScopedEnvironment fileVariable{"SDL_DISKAUDIOFILE", recordingPath};
    ScopedEnvironment delayVariable;
    std::vector<uint8_t> sound;  // the explosion as the decoder gives it

    explicit RecordedRun(const char* bufferDelayMs = "1") : delayVariable("SDL_DISKAUDIODELAY", bufferDelayMs)
    {
        program.platform.audioDriver = "disk";
        const AssetBytes stream = BuiltInAssets().sound;
        const std::optional<PcmSound> decoded = DecodeOggVorbis(stream.data, stream.size);
        if (decoded) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(decoded->samples.data());
            sound.assign(bytes, bytes + decoded->samples.size() * 2);
        }
    }
    void StartRecording()
    {
        StartToIdle();
        ASSERT_FALSE(sound.empty());
        ASSERT_TRUE(program.services.sound.outputReady && program.services.sound.soundLoaded);
        // The driver takes the format asked for, so what it plays is the decoded sound byte for byte.
        const SoundFormat format = program.services.sound.output.format;
        ASSERT_EQ(format.format, AUDIO_S16SYS);
        ASSERT_EQ(format.channels, 2);
        ASSERT_EQ(format.rate, 44100);
    }
    // Waits until the device has taken everything queued, then closes the output: the device
    // writes what it took before it closes, so the file then holds everything played.
    std::vector<uint8_t> Recording()
    {
        EXPECT_TRUE(Eventually([&] { return Queued() == 0; }));
        ReleaseSound(program.services.sound, program.services.log);
        const std::string text = ReadWholeFile(recordingPath, 64 << 20).value_or("");
        return std::vector<uint8_t>(text.begin(), text.end());
    }
};

bool AllSilent(const uint8_t* first, const uint8_t* last)
{
    return std::all_of(first, last, [](uint8_t byte) { return byte == 0; });
}

// The recording is silence, the first `cut` bytes of the sound, the whole sound, silence.
void ExpectPlayedOnce(const std::vector<uint8_t>& recording, const std::vector<uint8_t>& sound, size_t cut)
{
    const auto found = std::search(recording.begin(), recording.end(),
                                   std::boyer_moore_horspool_searcher(sound.begin(), sound.end()));
    ASSERT_NE(found, recording.end()) << "the whole sound was not played";
    const size_t at = static_cast<size_t>(found - recording.begin());
    ASSERT_GE(at, cut);
    EXPECT_EQ(std::memcmp(recording.data() + at - cut, sound.data(), cut), 0) << "the cut-off start of the first play";
    EXPECT_TRUE(AllSilent(recording.data(), recording.data() + at - cut)) << "something before the loss";
    EXPECT_TRUE(AllSilent(recording.data() + at + sound.size(), recording.data() + recording.size())) << "something after";
}

TEST(ExplosionSound, StartUpLogsTheOutputAndTheDecodeRightAfterTheLanguage)
{
    const uint8_t noSound[] = "OggS and then nothing a decoder could use";
    struct Case {
        const char* what;
        const char* driver;
        bool undecodable;
        const char* lines;
        bool ready, loaded;
    };
    const Case cases[] = {
        {"a working output", "dummy", false, "InitSound:\tOK\r\nCatchSound:\tOK\r\n", true, true},
        {"no sound device", "no_such_driver", false, "InitSound:\tFAILED\r\n", false, false},
        {"a stream that does not decode", "dummy", true, "InitSound:\tOK\r\nCatchSound:\tFAILED\r\n", true, false},
    };
    for (const Case& c : cases) {
        SoundRun run;
        run.program.platform.audioDriver = c.driver;
        if (c.undecodable) run.program.platform.assets.sound = {noSound, sizeof noSound};
        run.OpenTestLog();
        run.StartToIdle();
        run.program.kept.settings.sound = 1;
        EXPECT_NE(run.LogText().find(std::string("\r\nLoad language (en_GB):\tOK\r\n") + c.lines + "OpenWindow():\tOK\r\n"),
                  std::string::npos)
            << c.what << "\n" << run.LogText();
        EXPECT_EQ(run.program.services.sound.outputReady, c.ready) << c.what;
        EXPECT_EQ(run.program.services.sound.soundLoaded, c.loaded) << c.what;
        // Losing goes on as ever, silently when the sound is not there.
        run.LoseAGame();
        EXPECT_EQ(run.Queued() > 0, c.loaded) << c.what;
        run.ClickHotspot(HotspotId::GameOverOk);
        EXPECT_EQ(run.program.screen.state, ScreenState::Idle);
        Dispatch(run.program, CloseEvent());
        Shutdown(run.program);
        EXPECT_TRUE(run.LogText().ends_with("Saving Preferences:\tOK\r\n\r\nQUIT\r\n")) << c.what;
    }
}

TEST(ExplosionSound, AFatalStartUpFailureLogsTheSoundLinesBeforeItsOwn)
{
    SoundRun run;
    const uint8_t noPicture[] = "not a picture";
    run.program.platform.assets.title = {noPicture, sizeof noPicture};
    run.OpenTestLog();
    EXPECT_FALSE(Startup(run.program));
    EXPECT_TRUE(run.LogText().ends_with("InitSound:\tOK\r\nCatchSound:\tOK\r\nOpenWindow():\tOK\r\nWindowwidth:\t960\r\n"
                                        "Windowheight:\t540\r\nPrepare asset (title.png):\tFAILED\r\n"))
        << run.LogText();
}

TEST(ExplosionSound, ALossWithSoundOnPlaysTheDecodedSoundOnceFromItsStart)
{
    RecordedRun run;
    run.StartRecording();
    run.program.kept.settings.sound = 1;
    run.LoseAGame();
    ExpectPlayedOnce(run.Recording(), run.sound, 0);
}

TEST(ExplosionSound, ASecondLossCutsTheSoundAndPlaysItAgainFromItsStart)
{
    RecordedRun run;
    run.StartRecording();
    run.program.kept.settings.sound = 1;
    run.LoseAGame();
    ASSERT_TRUE(Eventually([&] { return run.Queued() < run.sound.size(); })) << "the device never started playing";
    // Held, the device takes nothing more: what it took of the first play is known exactly.
    const SDL_AudioDeviceID device = run.program.services.sound.output.device.id;
    SDL_LockAudioDevice(device);
    const size_t taken = run.sound.size() - run.Queued();
    run.ClickHotspot(HotspotId::GameOverOk);
    run.LoseAGame();
    EXPECT_EQ(run.Queued(), run.sound.size()) << "one whole sound waits, not the rest of the first as well";
    SDL_UnlockAudioDevice(device);
    ExpectPlayedOnce(run.Recording(), run.sound, taken);
}

// Sound switched off while the explosion plays: it plays out whole, then the device closes and the
// audio subsystem goes, so that the idle game has nothing running.
TEST(ExplosionSound, SwitchedOffMidExplosionItPlaysOutThenTheOutputGoes)
{
    RecordedRun run;
    run.StartRecording();
    run.SwitchSound(HotspotId::SettingsSoundPlus);
    run.LoseAGame();
    ASSERT_TRUE(Eventually([&] { return run.Queued() < run.sound.size(); })) << "the device never started playing";
    // Held, the device takes nothing more: the OK surely comes while the explosion sounds.
    const SDL_AudioDeviceID device = run.program.services.sound.output.device.id;
    SDL_LockAudioDevice(device);
    ASSERT_GT(run.Queued(), 0u);
    run.ClickHotspot(HotspotId::GameOverOk);
    run.SwitchSound(HotspotId::SettingsSoundMinus);
    EXPECT_EQ(run.program.kept.settings.sound, 0);
    EXPECT_TRUE(SoundOutputPlayingOut(run.program.services.sound.output));
    SDL_UnlockAudioDevice(device);

    ASSERT_TRUE(run.DispatchUntilPlayedOut());
    EXPECT_EQ(run.program.services.sound.output.device.id, 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is let go";
    ExpectPlayedOnce(run.Recording(), run.sound, 0);
}

// Switched off and on again while the explosion still plays, the device is taken back with the
// rest of the explosion, and the next loss restarts the sound on it.
TEST(ExplosionSound, SwitchedBackOnBeforeItPlayedOutTheDeviceIsKept)
{
    RecordedRun run{"10"};  // about a second for the explosion: time enough to switch twice
    run.StartRecording();
    run.SwitchSound(HotspotId::SettingsSoundPlus);
    run.LoseAGame();
    ASSERT_TRUE(Eventually([&] { return run.Queued() < run.sound.size(); })) << "the device never started playing";
    run.ClickHotspot(HotspotId::GameOverOk);
    run.SwitchSound(HotspotId::SettingsSoundMinus);
    EXPECT_TRUE(SoundOutputPlayingOut(run.program.services.sound.output));
    run.SwitchSound(HotspotId::SettingsSoundPlus);
    EXPECT_FALSE(SoundOutputPlayingOut(run.program.services.sound.output));
    const SDL_AudioDeviceID device = run.program.services.sound.output.device.id;
    ASSERT_NE(device, 0u);
    SDL_LockAudioDevice(device);
    const size_t taken = run.sound.size() - run.Queued();
    EXPECT_LT(taken, run.sound.size()) << "the rest of the explosion waits on the device taken back";
    run.LoseAGame();
    EXPECT_EQ(run.Queued(), run.sound.size());
    SDL_UnlockAudioDevice(device);
    ExpectPlayedOnce(run.Recording(), run.sound, taken);
}

TEST(ExplosionSound, LossesWithSoundOffWinsAndPanelsAreSilent)
{
    const std::function<void(SoundRun&)> scenes[] = {
        [](SoundRun& run) {
            run.program.kept.settings.sound = 0;
            run.LoseAGame();
            run.ClickHotspot(HotspotId::GameOverOk);
            run.LoseAGame();
        },
        [](SoundRun& run) {
            run.program.kept.settings.sound = 1;
            run.ClickHotspot(HotspotId::TopTen);
            run.ClickHotspot(HotspotId::TopTenMedium);
            run.ClickHotspot(HotspotId::TopTenOk);
            run.ClickHotspot(HotspotId::About);
            run.ClickHotspot(HotspotId::AboutOk);
            run.ClickHotspot(HotspotId::Start);
            run.ClickCell(1, 1, CanvasEventType::RightClick);
            run.ClickCell(1, 1, CanvasEventType::RightClick);
            run.ClickHotspot(HotspotId::Start);
            run.WinAGame();
        },
    };
    for (const auto& scene : scenes) {
        RecordedRun run;
        run.StartRecording();
        scene(run);
        EXPECT_EQ(run.Queued(), 0u);
        const std::vector<uint8_t> recording = run.Recording();
        EXPECT_TRUE(AllSilent(recording.data(), recording.data() + recording.size()));
    }
}

TEST(ExplosionSound, AnOutputThatGoesAwayLeavesTheGameRunning)
{
    RecordedRun run;
    // Every write of the device fails: SDL drops it as gone after its first buffer.
    ScopedEnvironment full{"SDL_DISKAUDIOFILE", "/dev/full"};
    run.StartRecording();
    const SDL_AudioDeviceID device = run.program.services.sound.output.device.id;
    ASSERT_TRUE(Eventually([&] { return SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED; }));
    run.program.kept.settings.sound = 1;
    for (int loss = 0; loss < 3; ++loss) {
        run.LoseAGame();
        EXPECT_LE(run.Queued(), run.sound.size());
        run.ClickHotspot(HotspotId::GameOverOk);
        EXPECT_EQ(run.program.screen.state, ScreenState::Idle);
    }
}

}  // namespace

// SDL's audio thread wakes for every buffer of an open device: with sound off none stays open.
TEST(ExplosionSoundOutput, RunsOnlyWhileSoundIsOn)
{
    SoundRun run;
    run.program.platform.audioDriver = "dummy";
    run.StartToIdle();
    Program& program = run.program;
    ASSERT_TRUE(program.services.sound.outputReady && program.services.sound.soundLoaded);
    EXPECT_EQ(program.services.sound.output.device.id, 0u) << "sound off at start-up";

    ASSERT_TRUE(run.DispatchUntilPlayedOut());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nor the audio subsystem, once the device has gone";
    const auto switchSound = [&](HotspotId stepper) { run.SwitchSound(stepper); };
    switchSound(HotspotId::SettingsSoundPlus);
    EXPECT_NE(program.services.sound.output.device.id, 0u);
    run.LoseAGame();
    EXPECT_GT(run.Queued(), 0u);
    run.ClickHotspot(HotspotId::GameOverOk);

    switchSound(HotspotId::SettingsSoundMinus);
    EXPECT_EQ(program.services.sound.output.device.id, 0u);
    run.LoseAGame();
    EXPECT_EQ(run.Queued(), 0u);
    EXPECT_EQ(program.services.sound.output.device.id, 0u) << "a silent loss opens nothing";
}
