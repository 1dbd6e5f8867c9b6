// The explosion, the game's one sound. Start-up keeps the log's place for the sound's lines, and
// once the window shows it opens the sound output and decodes the embedded stream beside it:
// neither is needed before the first lost game, and SDL runs the output's thread at a high
// priority, which would take time from the pictures on a busy machine. A lost game plays it.
#pragma once

#include <optional>
#include <string>

#include "app/diagnostic_log.h"
#include "platform/sound_output.h"
#include "ui/embedded_assets.h"

struct ExplosionSound {
    SoundOutput output;
    bool outputReady = false;  // the output opened at start-up; never changes afterwards
    bool soundLoaded = false;  // the explosion decoded and waits in the output
    std::optional<AssetBytes> pendingStream;  // set from the start until its outcome is taken
    bool workerThreads = true;  // false: decoding and playing out wait on the main thread
};

// Keeps the stream and the log's place for the lines that report the sound. audioDriver: empty
// for SDL's choice; workerThreads false where no thread can be started.
void BeginSoundStart(ExplosionSound& sound, DiagnosticLog& log, AssetBytes stream, const std::string& audioDriver,
                     bool workerThreads);
// Opens the output while the stream is decoded (on a worker where one can be started), takes the
// sound into it, and writes "InitSound:" and "CatchSound:" in their place. Does nothing when no
// start is under way.
void FinishSoundStart(ExplosionSound& sound, DiagnosticLog& log);
// Plays the explosion from its start when it is ready; silent otherwise. Returns at once.
void PlayExplosion(ExplosionSound& sound);
// The output's device runs only while sound is on or a sound still plays, so that with sound off
// nothing wakes the program: switched off, it goes once the explosion has played out. The log's
// "InitSound:" still tells how the output opened at start-up.
void FollowSoundSetting(ExplosionSound& sound, bool soundOn);
// The window's SoundPlayedOut event: the output's device has gone, and with it the audio subsystem.
void ReleasePlayedOutSound(ExplosionSound& sound);
// Ends a start still under way, then closes the output and drops the sound.
void ReleaseSound(ExplosionSound& sound, DiagnosticLog& log);
