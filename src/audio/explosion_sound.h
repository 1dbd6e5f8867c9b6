// The explosion, the game's one sound. Start-up decodes the embedded stream on a worker thread
// while the pictures are prepared, and opens the sound output once the window shows: SDL runs the
// output's thread at a high priority, which would take time from the pictures on a busy machine.
// The outcome reaches the log in its place among the start-up lines. A lost game plays it.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "app/diagnostic_log.h"
#include "platform/sound_output.h"
#include "ui/embedded_assets.h"

struct ExplosionSound {
    SoundOutput output;
    bool outputReady = false;  // the output opened at start-up; never changes afterwards
    bool soundLoaded = false;  // the explosion decoded and waits in the output
    std::future<std::optional<PcmSound>> decoding;  // valid from the start until its outcome is taken
};

// Starts decoding the stream (on a worker, or here when no thread can be started) and keeps the
// log's place for the lines that report the sound. audioDriver: empty for SDL's choice.
void BeginSoundStart(ExplosionSound& sound, DiagnosticLog& log, AssetBytes stream, const std::string& audioDriver);
// Opens the output, takes the decoded sound into it, and writes "InitSound:" and "CatchSound:"
// in their place. Does nothing when no start is under way.
void FinishSoundStart(ExplosionSound& sound, DiagnosticLog& log);
// Plays the explosion from its start when it is ready; silent otherwise. Returns at once.
void PlayExplosion(ExplosionSound& sound);
// The output's device runs only while sound is on, so that with sound off nothing wakes the
// program; the log's "InitSound:" still tells how the output opened at start-up.
void FollowSoundSetting(ExplosionSound& sound, bool soundOn);
// Ends a start still under way, then closes the output and drops the sound.
void ReleaseSound(ExplosionSound& sound, DiagnosticLog& log);
