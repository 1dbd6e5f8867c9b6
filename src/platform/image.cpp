#include "platform/image.h"

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstring>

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
    malloc_trim(0);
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

// floor(x / area) for the scaler's sums. x is below 256 * area and area at most 2^28, so
// x * area < 2^64, which keeps the multiplication by the rounded-up reciprocal exact.
uint8_t DivideByArea(const RowScaler& scaler, uint64_t x)
{
    if (scaler.reciprocal == 0) return static_cast<uint8_t>(x);  // area 1
    return static_cast<uint8_t>((Wide{x} * scaler.reciprocal) >> 64);
}

// The weights of the kept target columns. Source pixel i spans [i*scaled, (i+1)*scaled) and
// target pixel j spans [j*source, (j+1)*source), so every weight is a whole number and the weights
// of one target pixel add up to the source length.
void PrepareColumnSpans(RowScaler& scaler)
{
    const int64_t source = scaler.sourceWidth;
    const int64_t scaled = scaler.scaledWidth;
    scaler.spanFirst.clear();
    scaler.spanStart.assign(1, 0);
    scaler.spanWeights.clear();
    for (int64_t j = scaler.kept.x; j < scaler.kept.x + scaler.kept.width; ++j) {
        const int64_t start = j * source;
        const int64_t end = start + source;
        const int64_t first = start / scaled;
        scaler.spanFirst.push_back(static_cast<int32_t>(first));
        for (int64_t i = first; i * scaled < end && i < source; ++i) {
            const int64_t overlap = std::min(end, (i + 1) * scaled) - std::max(start, i * scaled);
            scaler.spanWeights.push_back(static_cast<uint32_t>(overlap));
        }
        scaler.spanStart.push_back(scaler.spanWeights.size());
    }
}

// Horizontal pass of one source row over the kept columns, scaled by the source width.
void SumRowAcross(RowScaler& scaler, const uint8_t* pixels)
{
    const size_t columns = scaler.spanFirst.size();
    for (size_t x = 0; x < columns; ++x) {
        const uint8_t* p = pixels + static_cast<size_t>(scaler.spanFirst[x]) * 3;
        uint32_t r = 0, g = 0, b = 0;
        for (size_t k = scaler.spanStart[x]; k < scaler.spanStart[x + 1]; ++k, p += 3) {
            const uint32_t weight = scaler.spanWeights[k];
            r += p[0] * weight;
            g += p[1] * weight;
            b += p[2] * weight;
        }
        scaler.horizontal[x * 3] = r;
        scaler.horizontal[x * 3 + 1] = g;
        scaler.horizontal[x * 3 + 2] = b;
    }
}

void WriteScaledRow(RowScaler& scaler, int64_t row)
{
    uint8_t* out = scaler.target.Row(static_cast<int32_t>(row - scaler.window.y)) +
                   static_cast<size_t>(scaler.kept.x - scaler.window.x) * 3;
    const uint64_t half = scaler.area / 2;
    for (size_t i = 0; i < scaler.rowSums.size(); ++i) out[i] = DivideByArea(scaler, scaler.rowSums[i] + half);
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
        const auto weight = static_cast<uint64_t>(std::min(bottom, (row + 1) * source) - std::max(top, row * source));
        if (row != scaler.openRow) std::fill(scaler.rowSums.begin(), scaler.rowSums.end(), 0);
        for (size_t i = 0; i < scaler.rowSums.size(); ++i) scaler.rowSums[i] += uint64_t{scaler.horizontal[i]} * weight;
        scaler.openRow = row;
        if ((row + 1) * source <= bottom) {
            WriteScaledRow(scaler, row);
            scaler.openRow = -1;
        }
    }
}

// Whole factors: the column sums of a block row grow a source row at a time (an easy loop for the
// compiler to widen), and each block is summed across once at the block row's end.
void AddBlockRow(RowScaler& scaler, int32_t y, const uint8_t* pixels)
{
    uint32_t* sums = scaler.columnSums.data();
    const size_t count = scaler.columnSums.size();
    for (size_t i = 0; i < count; ++i) sums[i] += pixels[i];
    if ((y + 1) % scaler.factorY != 0) return;
    uint8_t* out = scaler.target.Row(y / scaler.factorY);
    const uint64_t half = scaler.area / 2;
    for (int32_t x = 0; x < scaler.target.width; ++x, out += 3) {
        const uint32_t* block = sums + static_cast<size_t>(x) * scaler.factorX * 3;
        uint64_t r = 0, g = 0, b = 0;
        for (int32_t k = 0; k < scaler.factorX; ++k, block += 3) {
            r += block[0];
            g += block[1];
            b += block[2];
        }
        out[0] = DivideByArea(scaler, r + half);
        out[1] = DivideByArea(scaler, g + half);
        out[2] = DivideByArea(scaler, b + half);
    }
    std::fill(scaler.columnSums.begin(), scaler.columnSums.end(), 0);
}

// The general weights of one target pixel add up to the source's area, a block's to its own.
void SetDivisor(RowScaler& scaler, uint64_t area)
{
    scaler.area = area;
    scaler.reciprocal = area == 1 ? 0 : ~uint64_t{0} / area + 1;
}

bool IsImageSize(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

}  // namespace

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
    SetDivisor(scaler, uint64_t(sourceWidth) * uint64_t(sourceHeight));
    if (scaler.kept.IsEmpty()) return true;

    const bool wholePicture = scaler.kept == Rect{0, 0, scaledWidth, scaledHeight} && scaler.kept == window;
    if (wholePicture && sourceWidth % scaledWidth == 0 && sourceHeight % scaledHeight == 0) {
        scaler.factorX = sourceWidth / scaledWidth;
        scaler.factorY = sourceHeight / scaledHeight;
        SetDivisor(scaler, uint64_t(scaler.factorX) * uint64_t(scaler.factorY));
        scaler.columnSums.assign(static_cast<size_t>(sourceWidth) * 3, 0);
        return true;
    }
    PrepareColumnSpans(scaler);
    scaler.horizontal.assign(static_cast<size_t>(scaler.kept.width) * 3, 0);
    scaler.rowSums.assign(scaler.horizontal.size(), 0);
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
