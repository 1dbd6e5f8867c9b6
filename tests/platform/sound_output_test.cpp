// Giving back a device that a worker played out and closed: the main thread may be woken before the
// worker's result is ready, and an old wake-up may come after the device was taken back.
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "platform/sound_output.h"

namespace {

// A play-out whose worker has not returned yet (its result comes when asked for), with the mark the
// worker sets once the device is closed, or not yet.
SoundOutput PlayingOutOutput(bool closed)
{
    SoundOutput output;
    output.playingOut = std::make_shared<PlayingOut>();
    output.playingOut->closed = closed;
    output.closing = std::async(std::launch::deferred, [] { return uint32_t{0}; });
    return output;
}

TEST(SoundOutputPlayedOut, AWakeUpBeforeTheWorkersResultStillGivesTheDeviceBack)
{
    SoundOutput output = PlayingOutOutput(true);
    ReleasePlayedOutOutput(output);
    EXPECT_FALSE(SoundOutputPlayingOut(output));
    EXPECT_EQ(output.device.id, 0u);
    EXPECT_FALSE(output.playingOut);
}

TEST(SoundOutputPlayedOut, AWakeUpFromAnEarlierPlayOutLeavesTheCurrentOneAlone)
{
    SoundOutput output = PlayingOutOutput(false);
    ReleasePlayedOutOutput(output);
    EXPECT_TRUE(SoundOutputPlayingOut(output));
    ASSERT_TRUE(output.playingOut);
    EXPECT_FALSE(output.playingOut->takeBack);
}

}  // namespace
