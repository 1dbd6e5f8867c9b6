#include "ui/artwork.h"

#include <algorithm>

#include "platform/png.h"

std::optional<Image> DecodeAsset(const AssetBytes& asset) { return DecodePng(asset.data, asset.size, true); }

bool AssetDecodes(const AssetBytes& asset)
{
    PngRowSink rows;
    rows.embedded = true;
    rows.begin = [](void*, int32_t, int32_t) { return true; };
    rows.row = [](void*, int32_t, const uint8_t*) {};
    return DecodePngRows(asset.data, asset.size, rows);
}

namespace {

// How a picture is fitted: scaled to this size, then this window of it kept.
struct FitGeometry {
    int32_t scaledWidth = 0;
    int32_t scaledHeight = 0;
    Rect window;
};

// Kept, stretched when the whole-number aspect ratios agree, else scaled in whole-percent steps to
// fill one side and cut to the middle.
FitGeometry FitFor(int32_t iw, int32_t ih, int32_t width, int32_t height)
{
    const Rect whole{0, 0, width, height};
    if (iw == width && ih == height) return {iw, ih, whole};
    // The whole-percent steps below divide by a hundredth of each side, which a picture under 100
    // pixels does not have: such a picture is simply stretched.
    if (iw < 100 || ih < 100 || height <= 0 || iw / ih == width / height) return {width, height, whole};

    const int32_t scaledHeight = (ih / 100) * (width / (iw / 100));
    if (scaledHeight > ih) {
        const int32_t scaledWidth = (iw / 100) * (height / (ih / 100));
        return {scaledWidth, height, {(scaledWidth - width) / 2, 0, width, height}};
    }
    return {width, scaledHeight, {0, (scaledHeight - height) / 2, width, height}};
}

// Fits a picture while it is decoded: each row goes into the fitted result as it comes.
struct FittingSink {
    int32_t width = 0;  // the window's
    int32_t height = 0;
    int32_t cornerWidth = 0;  // how much of the fitted window is kept, from its top left
    int32_t cornerHeight = 0;
    RowScaler scaler;
};

bool BeginFitting(RowScaler& scaler, int32_t pictureWidth, int32_t pictureHeight, int32_t width, int32_t height,
                  int32_t cornerWidth, int32_t cornerHeight)
{
    FitGeometry fit = FitFor(pictureWidth, pictureHeight, width, height);
    fit.window.width = std::min(fit.window.width, cornerWidth);
    fit.window.height = std::min(fit.window.height, cornerHeight);
    return BeginRowScale(scaler, pictureWidth, pictureHeight, fit.scaledWidth, fit.scaledHeight, fit.window);
}

}  // namespace

Image FitToWindow(const Image& picture, int32_t width, int32_t height)
{
    RowScaler scaler;
    if (!BeginFitting(scaler, picture.width, picture.height, width, height, width, height)) {
        return MakeImage(width, height);
    }
    for (int32_t y = 0; y < picture.height; ++y) AddScaleRow(scaler, y, picture.Row(y));
    return std::move(scaler.target);
}

std::optional<Image> DecodeFitted(const AssetBytes& asset, int32_t width, int32_t height)
{
    return DecodeFittedCorner(asset, width, height, width, height);
}

std::optional<Image> DecodeFittedCorner(const AssetBytes& asset, int32_t width, int32_t height, int32_t cornerWidth,
                                        int32_t cornerHeight)
{
    FittingSink sink;
    sink.width = width;
    sink.height = height;
    sink.cornerWidth = cornerWidth;
    sink.cornerHeight = cornerHeight;
    PngRowSink rows;
    rows.context = &sink;
    rows.embedded = true;
    rows.begin = [](void* context, int32_t pictureWidth, int32_t pictureHeight) {
        auto& fitting = *static_cast<FittingSink*>(context);
        return BeginFitting(fitting.scaler, pictureWidth, pictureHeight, fitting.width, fitting.height,
                            fitting.cornerWidth, fitting.cornerHeight);
    };
    rows.row = [](void* context, int32_t y, const uint8_t* pixels) {
        AddScaleRow(static_cast<FittingSink*>(context)->scaler, y, pixels);
    };
    if (!DecodePngRows(asset.data, asset.size, rows)) return std::nullopt;
    return std::move(sink.scaler.target);
}

std::array<Image, kExplosionFrameCount> CutExplosionFrames(const Image& sheet)
{
    std::array<Image, kExplosionFrameCount> frames;
    for (int32_t n = 0; n < kExplosionFrameCount; ++n) {
        frames[static_cast<size_t>(n)] = CutOut(sheet, kExplosionFrameSide * (n % 8), kExplosionFrameSide * (n / 8),
                                                kExplosionFrameSide, kExplosionFrameSide);
    }
    return frames;
}
