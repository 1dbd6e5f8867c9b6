// The sound output through SDL2 audio: one device opened once in its own format, one sound held
// ready in that format, played from its start without waiting. A new play cuts the one before.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ogg_vorbis.h"

// One count of SDL's audio subsystem. SDL's counts are not thread-safe: it is taken and given
// back on the main thread only.
struct AudioSubsystem {
    bool held = false;
    AudioSubsystem() = default;
    AudioSubsystem(AudioSubsystem&& other) noexcept;
    AudioSubsystem& operator=(AudioSubsystem&& other) noexcept;
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;
    ~AudioSubsystem();
};

// An open SDL audio device; closed with it.
struct AudioDevice {
    uint32_t id = 0;  // 0: none
    AudioDevice() = default;
    AudioDevice(AudioDevice&& other) noexcept;
    AudioDevice& operator=(AudioDevice&& other) noexcept;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();
};

// The device's own sample format, as SDL names it.
struct SoundFormat {
    uint16_t format = 0;  // SDL_AudioFormat
    int32_t channels = 0;
    int32_t rate = 0;
};

// A device let go while it may still play: a worker waits until it has played what was queued and
// closes it, unless the main thread takes it back first.
struct PlayingOut {
    std::mutex mutex;
    std::condition_variable wake;
    bool takeBack = false;
    bool closed = false;  // set by the worker before it wakes the main thread
};

struct SoundOutput {
    AudioSubsystem subsystem;  // declared first, so that it goes last
    AudioDevice device;
    SoundFormat format;
    std::vector<uint8_t> sound;  // the loaded sound, converted to the device's format
    std::shared_ptr<PlayingOut> playingOut;
    std::future<uint32_t> closing;  // the device let go: its id when taken back, 0 once closed
};

// Makes SDL use the named audio driver (empty: SDL's own choice). Call on the main thread, before
// the output is opened.
void ChooseAudioDriver(const std::string& driver);
// Opens the default output device, running; it plays silence until a sound is played.
bool OpenSoundOutput(SoundOutput& output);
// Converts the sound to the device's format once and keeps it; false when that cannot be done.
bool LoadSound(SoundOutput& output, const PcmSound& sound);
// Stops what plays and plays the loaded sound once from its start; returns at once.
void PlayFromStart(SoundOutput& output);
// Bytes waiting to be played (what the device has not taken yet).
uint32_t QueuedSoundBytes(const SoundOutput& output);
void CloseSoundOutput(SoundOutput& output);
// SDL's audio thread wakes for every buffer while a device is open, even one that plays nothing.
// Suspending lets the device go once it has played what was queued: a worker waits for that and
// closes it (without a worker to be had, the device goes at once), then wakes the main thread
// with an SDL user event of kSoundPlayedOutCode, on which the main thread calls
// ReleasePlayedOutOutput to give back the audio subsystem. The format and the loaded sound stay;
// resuming takes the device back, or opens it again in that format. True when it runs.
void SuspendSoundOutput(SoundOutput& output, bool workerThreads);
bool ResumeSoundOutput(SoundOutput& output);
// Gives back the audio subsystem once a suspended device has closed; nothing otherwise.
void ReleasePlayedOutOutput(SoundOutput& output);
// True while a suspended device still plays out.
bool SoundOutputPlayingOut(const SoundOutput& output);
