// The sound output through SDL2 audio: one device opened once in its own format, one sound held
// ready in that format, played from its start without waiting. A new play cuts the one before.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "platform/ogg_vorbis.h"

// An open SDL audio device together with the audio subsystem it keeps running; closed with it.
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

struct SoundOutput {
    AudioDevice device;
    SoundFormat format;
    std::vector<uint8_t> sound;  // the loaded sound, converted to the device's format
    std::future<void> closing;   // a device being let go on a worker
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
// Suspending lets the device go (on a worker: closing waits for that thread's buffer) and keeps the
// format and the loaded sound; resuming opens it again in that format. True when it runs.
void SuspendSoundOutput(SoundOutput& output);
bool ResumeSoundOutput(SoundOutput& output);
