// The explosion, the game's one sound. Start-up opens the sound output and decodes the embedded
// stream on a worker thread while the pictures are prepared; the outcome reaches the log in its
// place among the start-up lines. A lost game plays it.
#pragma once

#include <future>
#include <string>

#include "app/diagnostic_log.h"
#include "platform/sound_output.h"
#include "ui/embedded_assets.h"

// What the sound start found: the output, whether it opened, whether the stream decoded.
struct SoundStart {
    SoundOutput output;
    bool outputReady = false;
    bool soundLoaded = false;
};

struct ExplosionSound {
    SoundOutput output;
    bool outputReady = false;  // the output opened at start-up; never changes afterwards
    bool soundLoaded = false;  // the explosion decoded and waits in the output
    std::future<SoundStart> starting;  // valid from the start until its outcome is taken
};

// Opening and decoding in the calling thread: the work BeginSoundStart hands to its worker.
SoundStart StartSound(AssetBytes stream);
// Starts opening the output and decoding (on a worker, or here when no thread can be started)
// and keeps the log's place for the lines that report it. audioDriver: empty for SDL's choice.
void BeginSoundStart(ExplosionSound& sound, DiagnosticLog& log, AssetBytes stream, const std::string& audioDriver);
// Takes the outcome of the start, waiting for it if need be, and writes "InitSound:" and
// "CatchSound:" in their place. Does nothing when no start is under way.
void FinishSoundStart(ExplosionSound& sound, DiagnosticLog& log);
// Plays the explosion from its start when it is ready; silent otherwise. Returns at once.
void PlayExplosion(ExplosionSound& sound);
// Waits for a start still under way, then closes the output and drops the sound.
void ReleaseSound(ExplosionSound& sound, DiagnosticLog& log);
