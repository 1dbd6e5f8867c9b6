#include "audio/explosion_sound.h"

#include <system_error>

SoundStart StartSound(AssetBytes stream)
{
    SoundStart start;
    start.outputReady = OpenSoundOutput(start.output);
    if (!start.outputReady) return start;
    const std::optional<PcmSound> decoded = DecodeOggVorbis(stream.data, stream.size);
    start.soundLoaded = decoded && LoadSound(start.output, *decoded);
    return start;
}

void BeginSoundStart(ExplosionSound& sound, DiagnosticLog& log, AssetBytes stream, const std::string& audioDriver)
{
    ChooseAudioDriver(audioDriver);
    ReserveLogPlace(log);
    try {
        sound.starting = std::async(std::launch::async, StartSound, stream);
    } catch (const std::system_error&) {
        // No thread to be had: the work is done here and now instead.
        std::promise<SoundStart> done;
        done.set_value(StartSound(stream));
        sound.starting = done.get_future();
    }
}

void FinishSoundStart(ExplosionSound& sound, DiagnosticLog& log)
{
    if (!sound.starting.valid()) return;
    SoundStart start = sound.starting.get();
    sound.output = std::move(start.output);
    sound.outputReady = start.outputReady;
    sound.soundLoaded = start.soundLoaded;
    if (sound.outputReady) {
        FillLogPlace(log, {LogOutcomeText("InitSound:", true), LogOutcomeText("CatchSound:", sound.soundLoaded)});
    } else {
        FillLogPlace(log, {LogOutcomeText("InitSound:", false)});
    }
}

void PlayExplosion(ExplosionSound& sound)
{
    if (sound.outputReady && sound.soundLoaded) PlayFromStart(sound.output);
}

void ReleaseSound(ExplosionSound& sound, DiagnosticLog& log)
{
    FinishSoundStart(sound, log);
    CloseSoundOutput(sound.output);
    sound.soundLoaded = false;
}
