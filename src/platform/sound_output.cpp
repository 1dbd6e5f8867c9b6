#include "platform/sound_output.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <system_error>
#include <limits>
#include <utility>

namespace {

// 2048 frames: about 46 ms at 44,100 Hz, heard at once, and few wake-ups of the audio thread.
constexpr Uint16 kDeviceFrames = 2048;
constexpr int kPreferredRate = 44100;

void Release(uint32_t id)
{
    if (id == 0) return;
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

AudioDevice::AudioDevice(AudioDevice&& other) noexcept : id(std::exchange(other.id, 0)) {}

AudioDevice& AudioDevice::operator=(AudioDevice&& other) noexcept
{
    if (this != &other) {
        Release(id);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

AudioDevice::~AudioDevice() { Release(id); }

void ChooseAudioDriver(const std::string& driver)
{
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
}

namespace {

// Opens the default device, running; with changes allowed it may pick its own format, which then
// becomes the output's.
bool OpenDevice(SoundOutput& output, const SDL_AudioSpec& wanted, int allowedChanges)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    output.device.id = id;
    output.format = {obtained.format, obtained.channels, obtained.freq};
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void FinishClosing(SoundOutput& output)
{
    if (output.closing.valid()) output.closing.get();
}

}  // namespace

bool OpenSoundOutput(SoundOutput& output)
{
    if (output.device.id != 0) return true;
    FinishClosing(output);
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    return OpenDevice(output, wanted, SDL_AUDIO_ALLOW_ANY_CHANGE);
}

void SuspendSoundOutput(SoundOutput& output)
{
    if (output.device.id == 0) return;
    auto device = std::make_shared<AudioDevice>(std::move(output.device));
    try {
        output.closing = std::async(std::launch::async, [device] { *device = AudioDevice{}; });
    } catch (const std::system_error&) {
        *device = AudioDevice{};  // no thread to be had: closed here and now
    }
}

bool ResumeSoundOutput(SoundOutput& output)
{
    if (output.device.id != 0) return true;
    FinishClosing(output);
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

void CloseSoundOutput(SoundOutput& output)
{
    FinishClosing(output);
    output.device = AudioDevice{};
    output.sound.clear();
    output.sound.shrink_to_fit();
}
