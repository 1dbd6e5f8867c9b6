// 24-bit RGB raster images: the canvas, the snapshot, the hit map, tiles and artwork are all Images.
// Every operation clips to the image, so any coordinates are safe. Each drawing call also widens
// the image's dirty rectangle, which a canvas pass presents when it closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/memory.h"

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Rect&) const = default;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

Rect UnionRect(const Rect& a, const Rect& b);
Rect IntersectRect(const Rect& a, const Rect& b);

using PixelBytes = std::vector<uint8_t, PixelAllocator<uint8_t>>;

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    PixelBytes pixels;            // rows top to bottom, 3 bytes (r, g, b) per pixel, no padding
    Rect dirty;                   // what drawing touched since the last TakeDirty

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    Rect Bounds() const { return {0, 0, width, height}; }
    uint8_t* Row(int32_t y) { return pixels.data() + static_cast<size_t>(y) * width * 3; }
    const uint8_t* Row(int32_t y) const { return pixels.data() + static_cast<size_t>(y) * width * 3; }
};

// The largest image side we agree to allocate; larger requests give an empty image.
constexpr int32_t kMaxImageSide = 16384;

// A new image filled with one colour (black unless told); empty when a side is out of range.
Image MakeImage(int32_t width, int32_t height, Rgb fill = {});
// Resizes in place, reusing the allocation where it can; the content is then undefined.
bool ResizeImage(Image& image, int32_t width, int32_t height);
// Frees the image's pixels, not just its contents: a canvas-sized block goes back to the system,
// a small one to the heap for reuse.
void ReleaseImage(Image& image);

void FillBox(Image& image, int32_t x, int32_t y, int32_t width, int32_t height, Rgb colour);
void FillImage(Image& image, Rgb colour);
// Lines include both end points; the ends may come in either order.
void HorizontalLine(Image& image, int32_t x1, int32_t x2, int32_t y, Rgb colour);
void VerticalLine(Image& image, int32_t x, int32_t y1, int32_t y2, Rgb colour);
void SetPixel(Image& image, int32_t x, int32_t y, Rgb colour);
// Black outside the image.
Rgb GetPixel(const Image& image, int32_t x, int32_t y);

// Copies all of source with its top left corner at (x, y) of target.
void CopyImage(Image& target, const Image& source, int32_t x, int32_t y);
// Scales smoothly by area averaging: each target pixel is the rounded mean of the source area it
// covers.
Image ScaleImage(const Image& source, int32_t width, int32_t height);

// Rounded sums divided by a scaler's area with multiplications only: floor(x / area) for any x
// below 256 * area, area at most 2^28 (the largest image's).
struct AreaDivisor {
    uint64_t area = 1;
    uint64_t reciprocal = 0;  // 2^64 / area rounded up; 0 for area 1
    // Where every sum fits 32 bits, the same in 32-bit steps, which vector units take several at
    // a time: t = (x * magic) >> 32, floor(x / area) = (t + ((x - t) >> 1)) >> shift.
    bool narrow = false;
    uint32_t magic = 0;
    uint32_t shift = 0;
};

AreaDivisor MakeAreaDivisor(uint64_t area);
uint8_t DivideByArea(const AreaDivisor& divisor, uint64_t x);
// out[i] = floor((sums[i] + area / 2) / area), the rounded mean, for count sums. The 32-bit sums
// are for a narrow divisor only; the 64-bit ones take any.
void DivideRoundedByArea(const AreaDivisor& divisor, const uint32_t* sums, size_t count, uint8_t* out);
void DivideRoundedByArea(const AreaDivisor& divisor, const uint64_t* sums, size_t count, uint8_t* out);

// Area-averaging scale fed one source row at a time, keeping only a window of the scaled picture:
// target pixel (x, y) is scaled pixel (window.x + x, window.y + y), black where that lies outside
// the scaled picture. Neither the source nor the whole scaled picture is ever held, and every
// pixel is exactly what ScaleImage followed by CutOut gives.
struct RowScaler {
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    int32_t scaledWidth = 0;
    int32_t scaledHeight = 0;
    Rect window;  // in scaled pixels; the target's size
    Rect kept;    // the part of the window the scaled picture covers
    Image target;
    AreaDivisor divisor;  // what every sum is divided by

    // Whole-factor shrinks of the whole picture sum blocks: column sums over a block's rows.
    int32_t factorX = 0;  // 0: the general weights below
    int32_t factorY = 0;
    std::vector<uint32_t> columnSums;

    // General weights: kept target column i sums `taps` source pixels, the one starting at byte
    // tapOffsets[i * taps + k] of the row with the weight tapWeights[i * taps + k]. A column that
    // covers fewer pixels has weight 0 for the rest (at a pixel inside the row).
    int32_t taps = 0;
    std::vector<uint32_t> tapOffsets;
    std::vector<uint32_t> tapWeights;
    std::vector<uint32_t> horizontal;  // the current source row summed over the kept columns
    // The target row being summed, which may span source rows: 32-bit sums where the divisor is
    // narrow, else 64-bit ones.
    std::vector<uint32_t> narrowRowSums;
    std::vector<uint64_t> rowSums;
    int64_t openRow = -1;  // the scaled row being summed, -1 for none
};

// False (and nothing prepared) when a size is impossible; the window may lie partly or wholly
// outside the scaled picture.
bool BeginRowScale(RowScaler& scaler, int32_t sourceWidth, int32_t sourceHeight, int32_t scaledWidth,
                   int32_t scaledHeight, const Rect& window);
// Source row y, 3 bytes per pixel; rows come in order from the top.
void AddScaleRow(RowScaler& scaler, int32_t y, const uint8_t* pixels);

// A new width x height image, black, holding the part of source that starts at (x, y).
Image CutOut(const Image& source, int32_t x, int32_t y, int32_t width, int32_t height);

// Returns the dirty rectangle and starts a new, empty one.
Rect TakeDirty(Image& image);
