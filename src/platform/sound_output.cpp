#include "platform/sound_output.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/event.h"
#include "platform/worker.h"

namespace {

// 2048 frames: about 46 ms at 44,100 Hz, heard at once, and few wake-ups of the audio thread.
constexpr Uint16 kDeviceFrames = 2048;
constexpr int kPreferredRate = 44100;
// A device plays at its own pace, which may lag behind its nominal rate: while it plays out, what
// is left is looked at again at least this often, ...
constexpr std::chrono::milliseconds kPlayingOutLook{250};
// ... and one that stops taking what was queued (gone, or stalled) is closed this long after the
// queue should have played.
constexpr std::chrono::milliseconds kPlayingOutGrace{1000};

void CloseDevice(uint32_t id)
{
    if (id != 0) SDL_CloseAudioDevice(id);
}

}  // namespace

AudioSubsystem::AudioSubsystem(AudioSubsystem&& other) noexcept : held(std::exchange(other.held, false)) {}

AudioSubsystem& AudioSubsystem::operator=(AudioSubsystem&& other) noexcept
{
    if (this != &other) {
        if (held) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        held = std::exchange(other.held, false);
    }
    return *this;
}

AudioSubsystem::~AudioSubsystem()
{
    if (held) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::AudioDevice(AudioDevice&& other) noexcept : id(std::exchange(other.id, 0)) {}

AudioDevice& AudioDevice::operator=(AudioDevice&& other) noexcept
{
    if (this != &other) {
        CloseDevice(id);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

AudioDevice::~AudioDevice() { CloseDevice(id); }

void ChooseAudioDriver(const std::string& driver)
{
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
}

namespace {

// Opens the default device, running; with changes allowed it may pick its own format, which then
// becomes the output's.
bool OpenDevice(SoundOutput& output, const SDL_AudioSpec& wanted, int allowedChanges)
{
    if (!output.subsystem.held) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        output.subsystem.held = true;
    }
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
    if (id == 0) {
        output.subsystem = AudioSubsystem{};
        return false;
    }
    output.device.id = id;
    output.format = {obtained.format, obtained.channels, obtained.freq};
    SDL_PauseAudioDevice(id, 0);
    return true;
}

std::chrono::milliseconds PlayingTime(uint32_t bytes, const SoundFormat& format)
{
    const int64_t bytesPerSecond =
        int64_t{format.rate} * format.channels * std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format.format)) / 8);
    return std::chrono::milliseconds(bytesPerSecond > 0 ? int64_t{bytes} * 1000 / bytesPerSecond : 0);
}

// On the worker: waits until the device has taken all that was queued, then closes it (SDL lets
// the buffer it took play first) and wakes the main thread. Returns the id instead when the main
// thread takes the device back meanwhile.
uint32_t PlayOutAndClose(uint32_t id, SoundFormat format, const std::shared_ptr<PlayingOut>& playingOut)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + PlayingTime(SDL_GetQueuedAudioSize(id), format) + kPlayingOutGrace;
    for (;;) {
        // SDL's device lock is taken without ours held: the main thread may hold the one and ask
        // for the other.
        const uint32_t queued = SDL_GetQueuedAudioSize(id);
        std::unique_lock lock(playingOut->mutex);
        if (playingOut->takeBack) return id;
        if (queued == 0 || Clock::now() >= giveUp) break;
        const auto look = std::clamp(PlayingTime(queued, format), std::chrono::milliseconds(1), kPlayingOutLook);
        if (playingOut->wake.wait_for(lock, look, [&] { return playingOut->takeBack; })) return id;
    }
    SDL_CloseAudioDevice(id);
    {
        const std::lock_guard lock(playingOut->mutex);
        playingOut->closed = true;
    }
    SDL_Event played{};
    played.type = SDL_USEREVENT;
    played.user.code = kSoundPlayedOutCode;
    SDL_PushEvent(&played);
    return 0;
}

// The device let go, if any, back from the worker: still open, or closed (id 0).
uint32_t TakeBack(SoundOutput& output)
{
    if (!output.closing.valid()) return 0;
    {
        const std::lock_guard lock(output.playingOut->mutex);
        output.playingOut->takeBack = true;
    }
    output.playingOut->wake.notify_all();
    const uint32_t id = output.closing.get();
    output.playingOut.reset();
    return id;
}

}  // namespace

bool OpenSoundOutput(SoundOutput& output)
{
    if (output.device.id != 0) return true;
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    return OpenDevice(output, wanted, SDL_AUDIO_ALLOW_ANY_CHANGE);
}

void SuspendSoundOutput(SoundOutput& output, bool workerThreads)
{
    if (output.device.id == 0) return;
    const uint32_t id = std::exchange(output.device.id, 0);
    output.playingOut = std::make_shared<PlayingOut>();
    output.closing = StartBeside([id, format = output.format, playingOut = output.playingOut] {
        return PlayOutAndClose(id, format, playingOut);
    }, workerThreads);
    // Without a thread to wait on, the device goes at once.
    if (output.closing.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) {
        CloseDevice(TakeBack(output));
        output.subsystem = AudioSubsystem{};
    }
}

bool ResumeSoundOutput(SoundOutput& output)
{
    if (output.device.id != 0) return true;
    output.device.id = TakeBack(output);
    if (output.device.id != 0) return true;
    if (output.format.channels <= 0) return false;  // never opened
    // The sound was converted to this format once; SDL converts on the fly should the device now
    // want another.
    SDL_AudioSpec wanted{};
    wanted.freq = output.format.rate;
    wanted.format = output.format.format;
    wanted.channels = static_cast<Uint8>(output.format.channels);
    wanted.samples = kDeviceFrames;
    const SoundFormat loadedIn = output.format;
    const bool opened = OpenDevice(output, wanted, 0);
    output.format = loadedIn;
    return opened;
}

// The wake-up can come before the worker has returned, so its result may not be ready yet: the mark
// it set before waking says the device is closed and the result follows at once. An event from an
// earlier play-out, whose device was taken back meanwhile, finds the mark unset and changes nothing.
void ReleasePlayedOutOutput(SoundOutput& output)
{
    if (!output.closing.valid()) return;
    {
        const std::lock_guard lock(output.playingOut->mutex);
        if (!output.playingOut->closed) return;
    }
    output.device.id = TakeBack(output);  // 0: it closed
    if (output.device.id == 0) output.subsystem = AudioSubsystem{};
}

bool SoundOutputPlayingOut(const SoundOutput& output) { return output.closing.valid(); }

bool LoadSound(SoundOutput& output, const PcmSound& sound)
{
    output.sound.clear();
    if (output.device.id == 0 || sound.samples.empty() || sound.channels <= 0) return false;
    const size_t bytes = sound.samples.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(sound.channels), sound.rate,
                                        output.format.format, static_cast<Uint8>(output.format.channels),
                                        output.format.rate);
    if (built < 0 || cvt.len_mult <= 0) return false;
    // SDL converts in place in a buffer len_mult times the input, counted in int.
    if (bytes > static_cast<size_t>(std::numeric_limits<int>::max() / cvt.len_mult)) return false;
    std::vector<uint8_t> buffer(bytes * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), sound.samples.data(), bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    cvt.len_cvt = cvt.len;
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) return false;
    buffer.resize(static_cast<size_t>(cvt.len_cvt));
    buffer.shrink_to_fit();
    output.sound = std::move(buffer);
    return !output.sound.empty();
}

void PlayFromStart(SoundOutput& output)
{
    const uint32_t id = output.device.id;
    if (id == 0 || output.sound.empty()) return;
    // One lock around both steps, so that the device never takes the old sound's rest after the
    // queue was cleared. Queuing copies the sound: the call never waits for the device.
    SDL_LockAudioDevice(id);
    SDL_ClearQueuedAudio(id);
    SDL_QueueAudio(id, output.sound.data(), static_cast<Uint32>(output.sound.size()));
    SDL_UnlockAudioDevice(id);
}

uint32_t QueuedSoundBytes(const SoundOutput& output)
{
    return output.device.id == 0 ? 0 : SDL_GetQueuedAudioSize(output.device.id);
}

// At the end of the run a device still playing out is cut: the window has gone already.
void CloseSoundOutput(SoundOutput& output)
{
    CloseDevice(TakeBack(output));
    output.device = AudioDevice{};
    output.subsystem = AudioSubsystem{};
    output.sound.clear();
    output.sound.shrink_to_fit();
}
