// Preparing the embedded pictures: decoding them, fitting the logo and the title picture to the
// window, and cutting the explosion sheet into its 64 frames.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/image.h"
#include "ui/embedded_assets.h"

constexpr int32_t kExplosionFrameCount = 64;
constexpr int32_t kExplosionFrameSide = 52;

struct Artwork {
    Image flag;  // 72 x 72, for the mark tiles
    Image mine;
    std::array<Image, kExplosionFrameCount> explosionFrames;
};

std::optional<Image> DecodeAsset(const AssetBytes& asset);
// True when the picture decodes; nothing of it is kept.
bool AssetDecodes(const AssetBytes& asset);

// A picture of exactly width x height: kept, stretched when the whole-number aspect ratios agree,
// else scaled in whole-percent steps to fill one side and cut to the middle (black where it does
// not reach).
Image FitToWindow(const Image& picture, int32_t width, int32_t height);

// The picture decoded and fitted at once, exactly as FitToWindow would fit it: the rows go into
// the fitted result as they are decoded, so neither the full-size picture nor a full-size scaled
// one is ever held, whatever the window's size.
std::optional<Image> DecodeFitted(const AssetBytes& asset, int32_t width, int32_t height);
// Only the top left cornerWidth x cornerHeight of what DecodeFitted gives for width x height, made
// without the rest: the part of a window larger than the screen that the screen shows.
std::optional<Image> DecodeFittedCorner(const AssetBytes& asset, int32_t width, int32_t height, int32_t cornerWidth,
                                        int32_t cornerHeight);


// Frame n is the 52 x 52 block at (52 * (n % 8), 52 * (n / 8)).
std::array<Image, kExplosionFrameCount> CutExplosionFrames(const Image& sheet);
