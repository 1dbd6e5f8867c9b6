// Decoding an Ogg Vorbis stream held in memory into 16-bit interleaved samples (libvorbisfile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct PcmSound {
    int32_t channels = 0;
    int32_t rate = 0;              // sample frames per second
    std::vector<int16_t> samples;  // interleaved, channels per frame
};

// The longest sound decoded; a stream that runs longer is not a sound this program plays.
constexpr int32_t kMaxSoundSeconds = 30;

// The whole stream decoded, or nothing when it is not a mono or stereo Vorbis stream, is damaged,
// changes its channels or rate midway, decodes to nothing, or runs longer than kMaxSoundSeconds.
std::optional<PcmSound> DecodeOggVorbis(const uint8_t* data, size_t size);
