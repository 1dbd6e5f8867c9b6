/*
 * Runs the explosion sound from start-up to shutdown. BeginSoundStart fills the decoding future,
 * and FinishSoundStart takes it and opens the output. PlayExplosion and FollowSoundSetting act
 * only once outputReady is set. ReleaseSound finishes any pending start before it closes the
 * output.
 */
#include "audio/explosion_sound.h"

#include <exception>
#include <system_error>

void BeginSoundStart(ExplosionSound& sound, DiagnosticLog& log, AssetBytes stream, const std::string& audioDriver)
{
    ChooseAudioDriver(audioDriver);
    ReserveLogPlace(log);
    const auto decode = [stream] { return DecodeOggVorbis(stream.data, stream.size); };
    try {
        sound.decoding = std::async(std::launch::async, decode);
    } catch (const std::system_error&) {
        // No thread to be had: the stream is decoded here and now instead.
        std::promise<std::optional<PcmSound>> done;
        done.set_value(decode());
        sound.decoding = done.get_future();
    }
}

void FinishSoundStart(ExplosionSound& sound, DiagnosticLog& log)
{
    // Once the outcome has been taken, or if no start began, the future is invalid. A second call,
    // such as the one from ReleaseSound, therefore returns here.
    if (!sound.decoding.valid()) return;
    sound.outputReady = OpenSoundOutput(sound.output);
    std::optional<PcmSound> decoded;
    try {
        decoded = sound.decoding.get();
    } catch (const std::exception&) {
        // Out of memory while decoding: the game runs silently.
    }
    if (!sound.outputReady) {
        FillLogPlace(log, {LogOutcomeText("InitSound:", false)});
        return;
    }
    // A decode that yielded nothing or threw leaves soundLoaded false, while the log still reports
    // InitSound as true.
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
    else SuspendSoundOutput(sound.output);
}

void ReleaseSound(ExplosionSound& sound, DiagnosticLog& log)
{
    FinishSoundStart(sound, log);
    CloseSoundOutput(sound.output);
    sound.soundLoaded = false;
}
