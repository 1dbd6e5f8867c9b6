#include "platform/image.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

Rect UnionRect(const Rect& a, const Rect& b)
{
    if (a.IsEmpty()) return b.IsEmpty() ? Rect{} : b;
    if (b.IsEmpty()) return a;
    const int32_t left = std::min(a.x, b.x);
    const int32_t top = std::min(a.y, b.y);
    const int32_t right = std::max(a.x + a.width, b.x + b.width);
    const int32_t bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

Rect IntersectRect(const Rect& a, const Rect& b)
{
    const int64_t left = std::max<int64_t>(a.x, b.x);
    const int64_t top = std::max<int64_t>(a.y, b.y);
    const int64_t right = std::min<int64_t>(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    const int64_t bottom = std::min<int64_t>(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    if (right <= left || bottom <= top) return {};
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
            static_cast<int32_t>(bottom - top)};
}

bool ResizeImage(Image& image, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        image.width = image.height = 0;
        image.pixels.clear();
        image.dirty = {};
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 3);
    image.dirty = {};
    return true;
}

void ReleaseImage(Image& image)
{
    image = Image{};
}

Image MakeImage(int32_t width, int32_t height, Rgb fill)
{
    Image image;
    if (ResizeImage(image, width, height)) {
        FillImage(image, fill);
        image.dirty = {};
    }
    return image;
}

static void MarkDirty(Image& image, const Rect& area) { image.dirty = UnionRect(image.dirty, area); }

void FillBox(Image& image, int32_t x, int32_t y, int32_t width, int32_t height, Rgb colour)
{
    const Rect area = IntersectRect({x, y, width, height}, image.Bounds());
    if (area.IsEmpty()) return;
    for (int32_t row = area.y; row < area.y + area.height; ++row) {
        uint8_t* p = image.Row(row) + static_cast<size_t>(area.x) * 3;
        for (int32_t i = 0; i < area.width; ++i, p += 3) {
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
    }
    MarkDirty(image, area);
}

void FillImage(Image& image, Rgb colour) { FillBox(image, 0, 0, image.width, image.height, colour); }

void HorizontalLine(Image& image, int32_t x1, int32_t x2, int32_t y, Rgb colour)
{
    const int64_t left = std::min(x1, x2);
    const int64_t right = std::max(x1, x2);
    const int64_t length = std::min<int64_t>(right - left + 1, INT32_MAX);
    FillBox(image, static_cast<int32_t>(left), y, static_cast<int32_t>(length), 1, colour);
}

void VerticalLine(Image& image, int32_t x, int32_t y1, int32_t y2, Rgb colour)
{
    const int64_t top = std::min(y1, y2);
    const int64_t bottom = std::max(y1, y2);
    const int64_t length = std::min<int64_t>(bottom - top + 1, INT32_MAX);
    FillBox(image, x, static_cast<int32_t>(top), 1, static_cast<int32_t>(length), colour);
}

void SetPixel(Image& image, int32_t x, int32_t y, Rgb colour) { FillBox(image, x, y, 1, 1, colour); }

Rgb GetPixel(const Image& image, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
    const uint8_t* p = image.Row(y) + static_cast<size_t>(x) * 3;
    return {p[0], p[1], p[2]};
}

void CopyImage(Image& target, const Image& source, int32_t x, int32_t y)
{
    const Rect area = IntersectRect({x, y, source.width, source.height}, target.Bounds());
    if (area.IsEmpty()) return;
    const auto sourceX = static_cast<int32_t>(int64_t{area.x} - x);
    const auto sourceY = static_cast<int32_t>(int64_t{area.y} - y);
    for (int32_t row = 0; row < area.height; ++row) {
        std::memcpy(target.Row(area.y + row) + static_cast<size_t>(area.x) * 3,
                    source.Row(sourceY + row) + static_cast<size_t>(sourceX) * 3, static_cast<size_t>(area.width) * 3);
    }
    MarkDirty(target, area);
}

namespace {

__extension__ using Wide = unsigned __int128;

// The weights of the kept target columns. Source pixel i spans [i*scaled, (i+1)*scaled) and
// target pixel j spans [j*source, (j+1)*source), so every weight is a whole number and the weights
// of one target pixel add up to the source length.
void PrepareColumnTaps(RowScaler& scaler)
{
    const int64_t source = scaler.sourceWidth;
    const int64_t scaled = scaler.scaledWidth;
    const int64_t columns = scaler.kept.width;
    const auto firstPixel = [&](int64_t j) { return j * source / scaled; };
    const auto endPixel = [&](int64_t j) { return std::min(((j + 1) * source + scaled - 1) / scaled, source); };
    int64_t taps = 1;
    for (int64_t j = scaler.kept.x; j < scaler.kept.x + columns; ++j) taps = std::max(taps, endPixel(j) - firstPixel(j));
    scaler.taps = static_cast<int32_t>(taps);
    scaler.tapOffsets.assign(static_cast<size_t>(columns * taps), 0);
    scaler.tapWeights.assign(static_cast<size_t>(columns * taps), 0);
    for (int64_t c = 0; c < columns; ++c) {
        const int64_t j = scaler.kept.x + c;
        const int64_t start = j * source;
        const int64_t end = start + source;
        for (int64_t k = 0; k < taps; ++k) {
            const int64_t i = firstPixel(j) + k;
            const size_t slot = static_cast<size_t>(c * taps + k);
            if (i >= endPixel(j)) {
                scaler.tapOffsets[slot] = scaler.tapOffsets[slot - 1];  // weight 0, a pixel in range
                continue;
            }
            scaler.tapOffsets[slot] = static_cast<uint32_t>(i * 3);
            scaler.tapWeights[slot] = static_cast<uint32_t>(std::min(end, (i + 1) * scaled) - std::max(start, i * scaled));
        }
    }
}

// The hot loops below take their arrays through local restrict pointers: the scaler's vectors and
// the byte rows could otherwise alias, and every element would reload them. Each is also built
// for AVX2, picked at load time where the processor has it: the loop bodies are templates always
// inlined into plain functions, since compilers clone only those.
#if defined(__SANITIZE_THREAD__)
#define SCALER_LOOP  // a clone's chooser runs before the thread sanitizer is set up, and crashes it
#else
#define SCALER_LOOP __attribute__((target_clones("avx2", "default")))
#endif
#define LOOP_BODY __attribute__((always_inline)) inline

// Horizontal pass of one source row over the kept columns, scaled by the source width. Taps is a
// constant in the common cases (every enlargement takes two), so the compiler unrolls it.
template <int32_t kTaps>
LOOP_BODY void SumTaps(RowScaler& scaler, const uint8_t* __restrict pixels, int32_t taps)
{
    if constexpr (kTaps > 0) taps = kTaps;
    const size_t columns = scaler.horizontal.size() / 3;
    const uint32_t* __restrict offsets = scaler.tapOffsets.data();
    const uint32_t* __restrict weights = scaler.tapWeights.data();
    uint32_t* __restrict out = scaler.horizontal.data();
    for (size_t x = 0; x < columns; ++x, offsets += taps, weights += taps, out += 3) {
        uint32_t r = 0, g = 0, b = 0;
        for (int32_t k = 0; k < taps; ++k) {
            const uint8_t* p = pixels + offsets[k];
            r += p[0] * weights[k];
            g += p[1] * weights[k];
            b += p[2] * weights[k];
        }
        out[0] = r;
        out[1] = g;
        out[2] = b;
    }
}

SCALER_LOOP void SumRowAcross(RowScaler& scaler, const uint8_t* pixels)
{
    switch (scaler.taps) {
    case 1:
        return SumTaps<1>(scaler, pixels, 1);
    case 2:
        return SumTaps<2>(scaler, pixels, 2);
    case 3:
        return SumTaps<3>(scaler, pixels, 3);
    default:
        return SumTaps<0>(scaler, pixels, scaler.taps);
    }
}

// Sums are 32 bits wide where every one fits (see AreaDivisor::narrow), which vector units take
// twice as many of at a time, else 64.
template <typename Sum>
LOOP_BODY void AddWeighted(Sum* __restrict sums, const uint32_t* __restrict values, size_t count, Sum weight)
{
    for (size_t i = 0; i < count; ++i) sums[i] += values[i] * weight;
}

SCALER_LOOP void AddWeightedNarrow(uint32_t* sums, const uint32_t* values, size_t count, uint32_t weight)
{
    AddWeighted(sums, values, count, weight);
}

SCALER_LOOP void AddWeightedWide(uint64_t* sums, const uint32_t* values, size_t count, uint64_t weight)
{
    AddWeighted(sums, values, count, weight);
}

SCALER_LOOP void DivideNarrow(const AreaDivisor& divisor, const uint32_t* __restrict sums, size_t count,
                              uint8_t* __restrict out)
{
    const uint32_t half = static_cast<uint32_t>(divisor.area / 2);
    const uint64_t magic = divisor.magic;
    const uint32_t shift = divisor.shift;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t x = sums[i] + half;
        const auto t = static_cast<uint32_t>((x * magic) >> 32);
        out[i] = static_cast<uint8_t>((t + ((x - t) >> 1)) >> shift);
    }
}

void WriteScaledRow(RowScaler& scaler, int64_t row)
{
    uint8_t* out = scaler.target.Row(static_cast<int32_t>(row - scaler.window.y)) +
                   static_cast<size_t>(scaler.kept.x - scaler.window.x) * 3;
    if (scaler.divisor.narrow) DivideRoundedByArea(scaler.divisor, scaler.narrowRowSums.data(), scaler.narrowRowSums.size(), out);
    else DivideRoundedByArea(scaler.divisor, scaler.rowSums.data(), scaler.rowSums.size(), out);
}

void AddToOpenRow(RowScaler& scaler, int64_t row, uint32_t weight)
{
    if (scaler.divisor.narrow) {
        if (row != scaler.openRow) std::fill(scaler.narrowRowSums.begin(), scaler.narrowRowSums.end(), 0);
        AddWeightedNarrow(scaler.narrowRowSums.data(), scaler.horizontal.data(), scaler.narrowRowSums.size(), weight);
    } else {
        if (row != scaler.openRow) std::fill(scaler.rowSums.begin(), scaler.rowSums.end(), 0);
        AddWeightedWide(scaler.rowSums.data(), scaler.horizontal.data(), scaler.rowSums.size(), uint64_t{weight});
    }
    scaler.openRow = row;
}

// Source row y adds its share to every kept scaled row it overlaps; a row is written once its
// last source row has been added. Only one row can be open across source rows: the one that
// straddles the boundary below this source row.
void AddWeightedRow(RowScaler& scaler, int32_t y, const uint8_t* pixels)
{
    const int64_t source = scaler.sourceHeight;
    const int64_t scaled = scaler.scaledHeight;
    const int64_t top = int64_t{y} * scaled;
    const int64_t bottom = top + scaled;
    const int64_t first = std::max<int64_t>(top / source, scaler.kept.y);
    const int64_t last = std::min<int64_t>((bottom - 1) / source, int64_t{scaler.kept.y} + scaler.kept.height - 1);
    if (first > last) return;
    SumRowAcross(scaler, pixels);
    for (int64_t row = first; row <= last; ++row) {
        const auto weight = static_cast<uint32_t>(std::min(bottom, (row + 1) * source) - std::max(top, row * source));
        AddToOpenRow(scaler, row, weight);
        if ((row + 1) * source <= bottom) {
            WriteScaledRow(scaler, row);
            scaler.openRow = -1;
        }
    }
}

SCALER_LOOP void AddColumnSums(uint32_t* __restrict sums, const uint8_t* __restrict pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i) sums[i] += pixels[i];
}

// Whole factors: the column sums of a block row grow a source row at a time (an easy loop for the
// compiler to widen), and each block is summed across once at the block row's end.
void AddBlockRow(RowScaler& scaler, int32_t y, const uint8_t* pixels)
{
    uint32_t* sums = scaler.columnSums.data();
    AddColumnSums(sums, pixels, scaler.columnSums.size());
    if ((y + 1) % scaler.factorY != 0) return;
    uint8_t* out = scaler.target.Row(y / scaler.factorY);
    const uint64_t half = scaler.divisor.area / 2;
    for (int32_t x = 0; x < scaler.target.width; ++x, out += 3) {
        const uint32_t* block = sums + static_cast<size_t>(x) * scaler.factorX * 3;
        uint64_t r = 0, g = 0, b = 0;
        for (int32_t k = 0; k < scaler.factorX; ++k, block += 3) {
            r += block[0];
            g += block[1];
            b += block[2];
        }
        out[0] = DivideByArea(scaler.divisor, r + half);
        out[1] = DivideByArea(scaler.divisor, g + half);
        out[2] = DivideByArea(scaler.divisor, b + half);
    }
    std::fill(scaler.columnSums.begin(), scaler.columnSums.end(), 0);
}

bool IsImageSize(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

}  // namespace

AreaDivisor MakeAreaDivisor(uint64_t area)
{
    AreaDivisor divisor;
    divisor.area = std::max<uint64_t>(area, 1);
    if (divisor.area == 1) return divisor;
    divisor.reciprocal = ~uint64_t{0} / divisor.area + 1;
    // Granlund and Montgomery's division by an invariant: with l = ceil(log2 area),
    // magic = floor(2^32 * (2^l - area) / area) + 1, exact for every 32-bit dividend.
    uint32_t l = 0;
    while ((uint64_t{1} << l) < divisor.area) ++l;
    divisor.narrow = divisor.area * 255 + divisor.area / 2 <= UINT32_MAX;
    if (divisor.narrow) {
        divisor.magic = static_cast<uint32_t>((uint64_t{1} << 32) * ((uint64_t{1} << l) - divisor.area) / divisor.area + 1);
        divisor.shift = l - 1;
    }
    return divisor;
}

// x is below 256 * area and area at most 2^28, so x * area < 2^64, which keeps the multiplication
// by the rounded-up reciprocal exact.
uint8_t DivideByArea(const AreaDivisor& divisor, uint64_t x)
{
    if (divisor.reciprocal == 0) return static_cast<uint8_t>(x);  // area 1
    return static_cast<uint8_t>((Wide{x} * divisor.reciprocal) >> 64);
}

void DivideRoundedByArea(const AreaDivisor& divisor, const uint32_t* sums, size_t count, uint8_t* out)
{
    DivideNarrow(divisor, sums, count, out);
}

void DivideRoundedByArea(const AreaDivisor& divisor, const uint64_t* sums, size_t count, uint8_t* out)
{
    const uint64_t half = divisor.area / 2;
    for (size_t i = 0; i < count; ++i) out[i] = DivideByArea(divisor, sums[i] + half);
}

bool BeginRowScale(RowScaler& scaler, int32_t sourceWidth, int32_t sourceHeight, int32_t scaledWidth,
                   int32_t scaledHeight, const Rect& window)
{
    if (!IsImageSize(sourceWidth, sourceHeight)) return false;
    scaler = RowScaler{};
    // A fresh image is black, as the parts the scaled picture does not reach must be.
    if (!ResizeImage(scaler.target, window.width, window.height)) return false;
    scaler.sourceWidth = sourceWidth;
    scaler.sourceHeight = sourceHeight;
    scaler.scaledWidth = scaledWidth;
    scaler.scaledHeight = scaledHeight;
    scaler.window = window;
    // A scaled picture that cannot exist leaves the whole window black.
    if (IsImageSize(scaledWidth, scaledHeight)) scaler.kept = IntersectRect(window, {0, 0, scaledWidth, scaledHeight});
    // The general weights of one target pixel add up to the source's area, a block's to its own.
    scaler.divisor = MakeAreaDivisor(uint64_t(sourceWidth) * uint64_t(sourceHeight));
    if (scaler.kept.IsEmpty()) return true;

    const bool wholePicture = scaler.kept == Rect{0, 0, scaledWidth, scaledHeight} && scaler.kept == window;
    if (wholePicture && sourceWidth % scaledWidth == 0 && sourceHeight % scaledHeight == 0) {
        scaler.factorX = sourceWidth / scaledWidth;
        scaler.factorY = sourceHeight / scaledHeight;
        scaler.divisor = MakeAreaDivisor(uint64_t(scaler.factorX) * uint64_t(scaler.factorY));
        scaler.columnSums.assign(static_cast<size_t>(sourceWidth) * 3, 0);
        return true;
    }
    PrepareColumnTaps(scaler);
    scaler.horizontal.assign(static_cast<size_t>(scaler.kept.width) * 3, 0);
    if (scaler.divisor.narrow) scaler.narrowRowSums.assign(scaler.horizontal.size(), 0);
    else scaler.rowSums.assign(scaler.horizontal.size(), 0);
    return true;
}

void AddScaleRow(RowScaler& scaler, int32_t y, const uint8_t* pixels)
{
    if (scaler.kept.IsEmpty() || y < 0 || y >= scaler.sourceHeight) return;
    if (scaler.factorX > 0) AddBlockRow(scaler, y, pixels);
    else AddWeightedRow(scaler, y, pixels);
}

Image ScaleImage(const Image& source, int32_t width, int32_t height)
{
    RowScaler scaler;
    if (!BeginRowScale(scaler, source.width, source.height, width, height, {0, 0, width, height})) {
        return MakeImage(width, height);
    }
    for (int32_t y = 0; y < source.height; ++y) AddScaleRow(scaler, y, source.Row(y));
    return std::move(scaler.target);
}

Image CutOut(const Image& source, int32_t x, int32_t y, int32_t width, int32_t height)
{
    Image piece = MakeImage(width, height);
    const auto negate = [](int32_t v) { return static_cast<int32_t>(std::min<int64_t>(-int64_t{v}, INT32_MAX)); };
    CopyImage(piece, source, negate(x), negate(y));
    piece.dirty = {};
    return piece;
}

Rect TakeDirty(Image& image)
{
    const Rect dirty = image.dirty;
    image.dirty = {};
    return dirty;
}
