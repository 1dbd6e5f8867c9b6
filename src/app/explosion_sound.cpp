/*
 * Sets up the explosion sound in two steps. BeginSoundStart records the worker choice, picks the
 * audio driver, reserves the log's place and stores the stream. FinishSoundStart, called later,
 * takes the stream, decodes it while the output opens, and fills the reserved place. Playing and
 * the sound setting act only once the output has opened, and ReleaseSound finishes any start still
 * pending before closing.
 */
#include "app/explosion_sound.h"

#include <exception>

#include "platform/worker.h"

void BeginSoundStart(ExplosionSound& sound, DiagnosticLog& log, AssetBytes stream, const std::string& audioDriver,
                     bool workerThreads)
{
    sound.workerThreads = workerThreads;
    ChooseAudioDriver(audioDriver);
    ReserveLogPlace(log);
    sound.pendingStream = stream;
}

void FinishSoundStart(ExplosionSound& sound, DiagnosticLog& log)
{
    // A second call, or one with no Begin before it, finds no stream and writes nothing to the
    // log, which lets ReleaseSound call this unconditionally.
    if (!sound.pendingStream) return;
    const AssetBytes stream = *sound.pendingStream;
    sound.pendingStream.reset();
    auto decoding =
        StartBeside([stream] { return DecodeOggVorbis(stream.data, stream.size); }, sound.workerThreads);
    sound.outputReady = OpenSoundOutput(sound.output);
    std::optional<PcmSound> decoded;
    try {
        decoded = decoding.get();
    } catch (const std::exception&) {
        // Out of memory while decoding: the game runs silently.
    }
    // A failed open reports only "InitSound:" as false; the decoded sound is dropped and
    // soundLoaded stays false.
    if (!sound.outputReady) {
        FillLogPlace(log, {LogOutcomeText("InitSound:", false)});
        return;
    }
    sound.soundLoaded = decoded && LoadSound(sound.output, *decoded);
    FillLogPlace(log, {LogOutcomeText("InitSound:", true), LogOutcomeText("CatchSound:", sound.soundLoaded)});
}

void PlayExplosion(ExplosionSound& sound)
{
    if (sound.outputReady && sound.soundLoaded && ResumeSoundOutput(sound.output)) PlayFromStart(sound.output);
}

void FollowSoundSetting(ExplosionSound& sound, bool soundOn)
{
    if (!sound.outputReady) return;
    if (soundOn) ResumeSoundOutput(sound.output);
    else SuspendSoundOutput(sound.output, sound.workerThreads);
}

void ReleasePlayedOutSound(ExplosionSound& sound) { ReleasePlayedOutOutput(sound.output); }

void ReleaseSound(ExplosionSound& sound, DiagnosticLog& log)
{
    FinishSoundStart(sound, log);
    CloseSoundOutput(sound.output);
    sound.soundLoaded = false;
}
