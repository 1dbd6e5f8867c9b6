/*
 * Decodes an Ogg Vorbis stream held in the caller's memory into interleaved 16-bit samples.
 * libvorbisfile pulls bytes through the MemoryStream callbacks, which copy from the buffer and
 * move one shared position. DecodeOggVorbis opens the stream, checks its format with Plausible,
 * and reserves room from the stream's reported frame count. ReadAll then appends decoded blocks
 * until the stream ends, refusing a change of format or a sound over the cap. ov_clear runs after
 * every successful open, whatever the outcome.
 */
#include "platform/ogg_vorbis.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

// libvorbisfile reads through these; it needs seek and tell to learn the stream's length.
struct MemoryStream {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source)
{
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    // Only whole items are copied. With 10 bytes left and size 4, two items (8 bytes) are read and
    // the last 2 bytes stay unread.
    const size_t items = std::min(count, (stream.size - stream.position) / size);
    std::memcpy(out, stream.data + stream.position, items * size);
    stream.position += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto& stream = *static_cast<MemoryStream*>(source);
    const int64_t size = static_cast<int64_t>(stream.size);
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(stream.position) : size;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    // The new position must lie in [0, size]. Seeking exactly to the end is allowed, and a read
    // there returns 0.
    if (offset < -base || offset > size - base) return -1;
    stream.position = static_cast<size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

constexpr int32_t kMaxChannels = 2;
constexpr long kMaxRate = 192000;

bool Plausible(const vorbis_info* info)
{
    return info && info->channels >= 1 && info->channels <= kMaxChannels && info->rate >= 1 && info->rate <= kMaxRate;
}

// Reads every sample; false on damage, a change of format or a sound longer than the cap.
bool ReadAll(OggVorbis_File& file, PcmSound& sound)
{
    // The cap counts samples, not frames: 30 s of 44100 Hz stereo is 30 * 44100 * 2 = 2,646,000
    // samples.
    const size_t cap = static_cast<size_t>(kMaxSoundSeconds) * static_cast<size_t>(sound.rate) *
                       static_cast<size_t>(sound.channels);
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    char buffer[16384];
    for (;;) {
        int section = 0;
        // The arguments ask for native byte order, 2-byte words and signed values, so the buffer's
        // bytes already have the layout of int16_t and can be copied in unchanged.
        const long bytes = ov_read(&file, buffer, sizeof buffer, bigEndian, 2, 1, &section);
        // The stream has ended; a stream that yielded no samples at all counts as a failure.
        if (bytes == 0) return !sound.samples.empty();
        if (bytes < 0) return false;
        const vorbis_info* info = ov_info(&file, section);
        if (!info || info->channels != sound.channels || info->rate != sound.rate) return false;
        const size_t count = static_cast<size_t>(bytes) / 2;
        if (sound.samples.size() + count > cap) return false;
        const size_t at = sound.samples.size();
        sound.samples.resize(at + count);
        std::memcpy(sound.samples.data() + at, buffer, count * 2);
    }
}

}  // namespace

std::optional<PcmSound> DecodeOggVorbis(const uint8_t* data, size_t size)
{
    if (!data || size == 0) return std::nullopt;
    MemoryStream stream{data, size, 0};
    OggVorbis_File file;
    // No close callback: the bytes belong to the caller.
    if (ov_open_callbacks(&stream, &file, nullptr, 0, {ReadMemory, SeekMemory, nullptr, TellMemory}) != 0) {
        return std::nullopt;
    }
    PcmSound sound;
    const vorbis_info* info = ov_info(&file, -1);
    bool ok = Plausible(info);
    if (ok) {
        sound.channels = info->channels;
        sound.rate = static_cast<int32_t>(info->rate);
        const ogg_int64_t frames = ov_pcm_total(&file, -1);
        // Only a plausible total is reserved. Otherwise the vector grows as ReadAll appends, and
        // ReadAll's own cap still bounds it.
        if (frames > 0 && frames <= int64_t{kMaxSoundSeconds} * sound.rate) {
            sound.samples.reserve(static_cast<size_t>(frames) * static_cast<size_t>(sound.channels));
        }
        ok = ReadAll(file, sound);
    }
    ov_clear(&file);
    if (!ok) return std::nullopt;
    return sound;
}
