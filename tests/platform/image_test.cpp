#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/image.h"

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{};

// Every pixel of the image as 'x' (the colour) or '.' (anything else), row by row.
std::string Picture(const Image& image, Rgb colour)
{
    std::string rows;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) rows += GetPixel(image, x, y) == colour ? 'x' : '.';
        rows += '\n';
    }
    return rows;
}

TEST(Image, FillBoxCoversItsAreaAndClipsAtEveryEdge)
{
    Image image = MakeImage(4, 3);
    FillBox(image, -2, -1, 4, 3, kRed);  // reaches over the top left corner
    FillBox(image, 3, 2, 10, 10, kRed);  // over the bottom right corner
    EXPECT_EQ(Picture(image, kRed), "xx..\n"
                                    "xx..\n"
                                    "...x\n");
    EXPECT_EQ(image.dirty, (Rect{0, 0, 4, 3}));
}

TEST(Image, LinesIncludeBothEndsInEitherOrder)
{
    Image image = MakeImage(5, 4);
    HorizontalLine(image, 3, 1, 0, kRed);
    VerticalLine(image, 4, 3, 1, kRed);
    SetPixel(image, 0, 3, kRed);
    EXPECT_EQ(Picture(image, kRed), ".xxx.\n"
                                    "....x\n"
                                    "....x\n"
                                    "x...x\n");
}

TEST(Image, EveryOperationIsSafeForAnyCoordinates)
{
    Image image = MakeImage(3, 3);
    const int32_t extremes[] = {INT32_MIN, -1, 0, 2, 3, INT32_MAX};
    for (int32_t a : extremes) {
        for (int32_t b : extremes) {
            FillBox(image, a, b, b, a, kRed);
            HorizontalLine(image, a, b, a, kRed);
            VerticalLine(image, b, a, b, kRed);
            SetPixel(image, a, b, kRed);
            CopyImage(image, MakeImage(2, 2), a, b);
            EXPECT_EQ(CutOut(image, a, b, 2, 2).width, 2);
            (void)GetPixel(image, a, b);
        }
    }
    EXPECT_EQ(GetPixel(image, -1, 0), kBlack);
    EXPECT_EQ(GetPixel(image, 3, 0), kBlack);
    EXPECT_TRUE(MakeImage(0, 10).IsEmpty());
    EXPECT_TRUE(MakeImage(-5, 10).IsEmpty());
    EXPECT_TRUE(MakeImage(kMaxImageSide + 1, 1).IsEmpty());
}

TEST(Image, CopyPlacesTheSourceAndClipsIt)
{
    Image target = MakeImage(4, 3);
    const Image source = MakeImage(2, 2, kRed);
    TakeDirty(target);
    CopyImage(target, source, 3, -1);
    EXPECT_EQ(Picture(target, kRed), "...x\n"
                                     "....\n"
                                     "....\n");
    EXPECT_EQ(TakeDirty(target), (Rect{3, 0, 1, 1}));
    EXPECT_TRUE(target.dirty.IsEmpty());
}

TEST(Image, CutOutStartsBlackAndTakesOnlyWhatLiesInside)
{
    Image source = MakeImage(3, 3, kRed);
    const Image piece = CutOut(source, 2, -1, 3, 3);
    EXPECT_EQ(Picture(piece, kRed), "...\n"
                                    "x..\n"
                                    "x..\n");
}

TEST(Image, ScaleAveragesTheAreaEachPixelCovers)
{
    // Two columns (0 and 90) shrink to one pixel: the mean. Three columns (0, 90, 180) to two:
    // the middle one is shared half and half, giving 30 and 150.
    Image two = MakeImage(2, 1);
    SetPixel(two, 1, 0, {90, 90, 90});
    EXPECT_EQ(GetPixel(ScaleImage(two, 1, 1), 0, 0), (Rgb{45, 45, 45}));

    Image three = MakeImage(3, 1);
    SetPixel(three, 1, 0, {90, 90, 90});
    SetPixel(three, 2, 0, {180, 180, 180});
    const Image scaled = ScaleImage(three, 2, 1);
    EXPECT_EQ(GetPixel(scaled, 0, 0), (Rgb{30, 30, 30}));
    EXPECT_EQ(GetPixel(scaled, 1, 0), (Rgb{150, 150, 150}));

    // Vertically too, and per channel.
    Image column = MakeImage(1, 4, {0, 0, 200});
    FillBox(column, 0, 2, 1, 2, {200, 0, 0});
    const Image halved = ScaleImage(column, 1, 2);
    EXPECT_EQ(GetPixel(halved, 0, 0), (Rgb{0, 0, 200}));
    EXPECT_EQ(GetPixel(halved, 0, 1), (Rgb{200, 0, 0}));
}

TEST(Image, WholeFactorShrinkingIsTheRoundedBlockMean)
{
    Image source = MakeImage(12, 8);
    uint32_t seed = 1;
    for (uint8_t& byte : source.pixels) byte = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    const Image scaled = ScaleImage(source, 3, 2);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            uint32_t r = 0, g = 0, b = 0;
            for (int32_t sy = 4 * y; sy < 4 * y + 4; ++sy) {
                for (int32_t sx = 4 * x; sx < 4 * x + 4; ++sx) {
                    r += GetPixel(source, sx, sy).r;
                    g += GetPixel(source, sx, sy).g;
                    b += GetPixel(source, sx, sy).b;
                }
            }
            EXPECT_EQ(GetPixel(scaled, x, y), (Rgb{uint8_t((r + 8) / 16), uint8_t((g + 8) / 16), uint8_t((b + 8) / 16)}));
        }
    }
}

// Area averaging written the plain way: every target pixel sums the weighted source pixels of the
// rectangle it covers, weights in units where source pixel i spans [i*target, (i+1)*target).
Rgb ReferenceScaledPixel(const Image& source, int32_t width, int32_t height, int32_t x, int32_t y)
{
    const auto overlap = [](int64_t i, int64_t j, int64_t sourceLength, int64_t targetLength) {
        const int64_t start = std::max(i * targetLength, j * sourceLength);
        const int64_t end = std::min((i + 1) * targetLength, (j + 1) * sourceLength);
        return std::max<int64_t>(end - start, 0);
    };
    uint64_t sums[3] = {};
    for (int32_t sy = 0; sy < source.height; ++sy) {
        const int64_t wy = overlap(sy, y, source.height, height);
        if (wy == 0) continue;
        for (int32_t sx = 0; sx < source.width; ++sx) {
            const int64_t wx = overlap(sx, x, source.width, width);
            const Rgb p = GetPixel(source, sx, sy);
            sums[0] += uint64_t(p.r) * wx * wy;
            sums[1] += uint64_t(p.g) * wx * wy;
            sums[2] += uint64_t(p.b) * wx * wy;
        }
    }
    const uint64_t area = uint64_t(source.width) * source.height;
    return {uint8_t((sums[0] + area / 2) / area), uint8_t((sums[1] + area / 2) / area), uint8_t((sums[2] + area / 2) / area)};
}

Image Noise(int32_t width, int32_t height, uint32_t seed)
{
    Image image = MakeImage(width, height);
    for (uint8_t& byte : image.pixels) byte = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    return image;
}

TEST(Image, RowScalingMatchesThePlainAreaMeanForEveryFactorAndWindow)
{
    struct Case {
        int32_t sourceWidth, sourceHeight, scaledWidth, scaledHeight;
        Rect window;
    };
    const Case cases[] = {
        {24, 12, 6, 3, {0, 0, 6, 3}},        // whole factors
        {24, 12, 24, 12, {0, 0, 24, 12}},    // same size
        {23, 13, 7, 5, {0, 0, 7, 5}},        // shrinking by uneven factors
        {13, 7, 29, 17, {0, 0, 29, 17}},     // enlarging by uneven factors
        {7, 5, 37, 11, {0, 0, 37, 11}},      // several target rows inside one source row
        {20, 10, 31, 15, {6, 0, 19, 15}},    // cut to the middle columns
        {20, 10, 16, 23, {0, 4, 16, 15}},    // cut to the middle rows
        {24, 12, 6, 3, {-2, -1, 10, 5}},     // a black band all round
        {24, 12, 6, 3, {1, 0, 4, 3}},        // whole factors but only a window kept
        {24, 12, 6, 3, {40, 40, 4, 3}},      // nothing of the picture in the window
        {4101, 4100, 3, 2, {0, 0, 3, 2}},    // an area whose sums need more than 32 bits
    };
    for (const Case& c : cases) {
        const Image source = Noise(c.sourceWidth, c.sourceHeight, uint32_t(c.scaledWidth * 131 + c.window.x));
        RowScaler scaler;
        ASSERT_TRUE(BeginRowScale(scaler, c.sourceWidth, c.sourceHeight, c.scaledWidth, c.scaledHeight, c.window));
        for (int32_t y = 0; y < source.height; ++y) AddScaleRow(scaler, y, source.Row(y));
        ASSERT_EQ(scaler.target.width, c.window.width);
        ASSERT_EQ(scaler.target.height, c.window.height);
        for (int32_t y = 0; y < c.window.height; ++y) {
            for (int32_t x = 0; x < c.window.width; ++x) {
                const int32_t sx = x + c.window.x;
                const int32_t sy = y + c.window.y;
                const bool inside = sx >= 0 && sy >= 0 && sx < c.scaledWidth && sy < c.scaledHeight;
                const Rgb expected = inside ? ReferenceScaledPixel(source, c.scaledWidth, c.scaledHeight, sx, sy) : kBlack;
                ASSERT_EQ(GetPixel(scaler.target, x, y), expected)
                    << c.sourceWidth << "x" << c.sourceHeight << " to " << c.scaledWidth << "x" << c.scaledHeight
                    << " at " << x << ", " << y;
            }
        }
        if (c.window == Rect{0, 0, c.scaledWidth, c.scaledHeight}) {
            EXPECT_TRUE(ScaleImage(source, c.scaledWidth, c.scaledHeight).pixels == scaler.target.pixels);
        }
    }
    // Sizes that cannot be: no scaler, and ScaleImage gives an empty image.
    RowScaler scaler;
    EXPECT_FALSE(BeginRowScale(scaler, 0, 5, 3, 3, {0, 0, 3, 3}));
    EXPECT_FALSE(BeginRowScale(scaler, 5, 5, 3, 3, {0, 0, 0, 3}));
    EXPECT_TRUE(ScaleImage(Noise(4, 4, 1), kMaxImageSide + 1, 2).IsEmpty());
}

TEST(Image, AreaDivisionIsExactForEverySumAScalerCanMake)
{
    // Small areas, odd ones, powers of two, the embedded pictures' area, the largest that still
    // divides in 32-bit steps and areas past it, up to the largest image's.
    const uint64_t areas[] = {1,         2,         3,         7,          16,         1000,         3840 * 2160,
                              4093 * 4099, 16810047, 16810048, 16810049, 123456791, uint64_t{1} << 28};
    uint64_t seed = 12345;
    for (const uint64_t area : areas) {
        const AreaDivisor divisor = MakeAreaDivisor(area);
        EXPECT_EQ(divisor.narrow, area > 1 && area * 255 + area / 2 <= UINT32_MAX) << area;
        // Rounded sums near every quotient's edges, and scattered ones between.
        std::vector<uint64_t> sums;
        for (uint64_t k = 0; k < 256; ++k) {
            for (const int64_t step : {-1, 0, 1}) {
                const int64_t sum = int64_t(k * area) - int64_t(area / 2) + step;
                if (sum >= 0 && uint64_t(sum) <= 255 * area) sums.push_back(uint64_t(sum));
            }
        }
        for (int i = 0; i < 2000; ++i) sums.push_back(((seed = seed * 6364136223846793005u + 1442695040888963407u) >> 11) % (255 * area + 1));
        std::vector<uint8_t> divided(sums.size());
        DivideRoundedByArea(divisor, sums.data(), sums.size(), divided.data());
        // A narrow divisor also takes the sums in 32 bits, every one of which then fits.
        std::vector<uint8_t> dividedNarrow(sums.size());
        if (divisor.narrow) {
            const std::vector<uint32_t> narrowSums(sums.begin(), sums.end());
            DivideRoundedByArea(divisor, narrowSums.data(), narrowSums.size(), dividedNarrow.data());
        }
        for (size_t i = 0; i < sums.size(); ++i) {
            const uint64_t expected = (sums[i] + area / 2) / area;
            ASSERT_EQ(divided[i], expected) << sums[i] << " / " << area;
            if (divisor.narrow) {
                ASSERT_EQ(dividedNarrow[i], expected) << sums[i] << " / " << area << " in 32 bits";
            }
            ASSERT_EQ(DivideByArea(divisor, sums[i] + area / 2), expected) << sums[i] << " / " << area;
        }
    }
}

TEST(Image, ScaleKeepsFlatAreasFlatInBothDirections)
{
    const Rgb colour{23, 120, 181};
    for (auto [w, h] : {std::pair{960, 540}, {7, 3}, {1, 1}}) {
        const Image scaled = ScaleImage(MakeImage(384, 216, colour), w, h);
        ASSERT_EQ(scaled.width, w);
        ASSERT_EQ(scaled.height, h);
        EXPECT_EQ(GetPixel(scaled, 0, 0), colour);
        EXPECT_EQ(GetPixel(scaled, w - 1, h - 1), colour);
    }
}

}  // namespace
