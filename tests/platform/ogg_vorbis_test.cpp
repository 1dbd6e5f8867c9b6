#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/ogg_vorbis.h"
#include "ui/embedded_assets.h"

namespace {

TEST(OggVorbis, TheEmbeddedExplosionDecodesToFiveSecondsOfLoudStereo)
{
    const AssetBytes stream = BuiltInAssets().sound;
    const std::optional<PcmSound> sound = DecodeOggVorbis(stream.data, stream.size);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->rate, 44100);
    ASSERT_EQ(sound->samples.size(), 226800u * 2);
    // A bang at the start and quiet at the end, as the sound was made.
    const auto peak = [&](size_t from, size_t to) {
        int32_t most = 0;
        for (size_t i = from; i < to; ++i) most = std::max(most, std::abs(int32_t{sound->samples[i]}));
        return most;
    };
    EXPECT_GT(peak(0, 44100), 16000);
    EXPECT_LT(peak(sound->samples.size() - 4410, sound->samples.size()), 2000);
    // The two channels differ: it is stereo, not one channel twice.
    size_t differing = 0;
    for (size_t i = 0; i + 1 < sound->samples.size(); i += 2) differing += sound->samples[i] != sound->samples[i + 1];
    EXPECT_GT(differing, sound->samples.size() / 4);
}

TEST(OggVorbis, BytesThatAreNoSoundOrAreDamagedGiveNothing)
{
    const AssetBytes stream = BuiltInAssets().sound;
    const std::vector<uint8_t> whole(stream.data, stream.data + stream.size);
    const auto changed = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = whole;
        bytes.at(at) = value;
        return bytes;
    };
    const std::string text = "OggS but not a stream at all";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"the first page only", std::vector<uint8_t>(whole.begin(), whole.begin() + 58)},
        {"a broken capture pattern", changed(0, 'X')},
        // A flipped byte deep in the audio fails its page's checksum: a hole, not a sound.
        {"a damaged audio page", changed(whole.size() / 2, static_cast<uint8_t>(whole[whole.size() / 2] ^ 0x5A))},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeOggVorbis(c.bytes.data(), c.bytes.size())) << c.what;
    EXPECT_FALSE(DecodeOggVorbis(nullptr, 100));
}

}  // namespace
