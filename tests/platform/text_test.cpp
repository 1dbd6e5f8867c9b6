/*
 * Checks that text is measured and drawn correctly by comparing pixels. Most tests draw onto a
 * patterned image and compare it, pixel by pixel, with a copy taken before drawing, so a write
 * outside the expected rectangle shows up as a mismatch. The boxes the drawing tests check come
 * from MeasureText and TextCover, so the measuring and drawing calls are tested against each other
 * rather than against fixed pixel numbers. The fixture opens the game's face at 12 points before
 * each test, and tests that need another size open their own Font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "platform/text.h"

namespace {

constexpr Rgb kWhite{255, 255, 255};
// Empty braces value-initialise the colour, so all three channels are zero.
constexpr Rgb kBlack{};

// Every pixel differs from its neighbours, so a stray write anywhere shows.
Image Patterned(int32_t width, int32_t height)
{
    // With (2, 1) as an example, the pixel gets r = 2*7+3 = 17, g = 1*11+5 = 16 and b = (2+1)*3 =
    // 9. The casts wrap modulo 256, and 7 and 11 are never multiples of 256, so neighbours still
    // differ in wider images.
    Image image = MakeImage(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            SetPixel(image, x, y,
                     {static_cast<uint8_t>(x * 7 + 3), static_cast<uint8_t>(y * 11 + 5), static_cast<uint8_t>((x + y) * 3)});
        }
    }
    // SetPixel marks the pixels it writes as dirty, so the mark is reset here. Later checks can
    // then tell whether a draw left the dirty area empty or set it to exactly its own box.
    image.dirty = {};
    return image;
}

bool Inside(int32_t x, int32_t y, const Rect& box)
{
    // The box is half-open: a box {5, 4, 10, 8} holds x from 5 to 14 and y from 4 to 11.
    return x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
}

// The bounds may come in either order, because a blended channel can lie above or below the old
// value depending on the colour drawn.
bool Between(uint8_t value, uint8_t a, uint8_t b) { return value >= std::min(a, b) && value <= std::max(a, b); }

class Text : public ::testing::Test {
protected:
    // If the face cannot be opened, ASSERT in SetUp stops the test, so no test body runs with a
    // closed font.
    void SetUp() override { ASSERT_TRUE(OpenFont(font, GameFontFace(), 12)); }
    Font font;
};

TEST_F(Text, EmptyTextOrClosedFontMeasuresAndDrawsNothing)
{
    // A default-constructed Font counts as closed, and each call below must then do nothing at
    // all.
    const Font closed;
    EXPECT_EQ(MeasureText(font, ""), (TextSize{0, 0}));
    EXPECT_EQ(MeasureText(closed, "Start"), (TextSize{0, 0}));

    const Image before = Patterned(40, 30);
    Image image = before;
    DrawText(image, font, 2, 2, "", kWhite);
    DrawTextOn(image, font, 2, 2, "", kWhite, kBlack);
    DrawText(image, closed, 2, 2, "Start", kWhite);
    DrawTextOn(image, closed, 2, 2, "Start", kWhite, kBlack);
    // Both the pixels and the dirty mark must be untouched, so a no-op draw gives a caller nothing
    // to repaint.
    EXPECT_EQ(image.pixels, before.pixels);
    EXPECT_TRUE(image.dirty.IsEmpty());

    Font missing;
    // A missing face file fails, and so does a size of zero points even with a valid face. The
    // second call runs on the fixture's open font, which the last check shows keeps its 12 points.
    EXPECT_FALSE(OpenFont(missing, FontFace{"/nonexistent/face.ttf", 0, "", false}, 12));
    EXPECT_FALSE(OpenFont(font, GameFontFace(), 0));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(font.points, 12) << "a failed open keeps the font it had";
}

TEST_F(Text, HeightIsTheLineHeightAndWidthGrowsWithTheText)
{
    const TextSize start = MeasureText(font, "Start");
    EXPECT_GT(start.height, 0);
    // A space, a full stop, a descender and an accented capital all give the same height, so the
    // height is the line height and does not depend on the ink of the text.
    for (const char* text : {" ", ".", "g", "\xc3\x81", "Start Start", "0:00:00"}) {
        EXPECT_EQ(MeasureText(font, text).height, start.height) << text;
    }
    // Each string extends the one before it, so each width must be strictly larger than the last.
    const char* growing[] = {" ", "S", "St", "Start", "Start Start"};
    for (size_t i = 1; i < std::size(growing); ++i) {
        EXPECT_GT(MeasureText(font, growing[i]).width, MeasureText(font, growing[i - 1]).width) << growing[i];
    }
    Font larger;
    ASSERT_TRUE(OpenFont(larger, GameFontFace(), 24));
    EXPECT_GT(MeasureText(larger, "Start").width, start.width);
    EXPECT_GT(MeasureText(larger, "Start").height, start.height);
}

TEST_F(Text, OnABackgroundCoversExactlyTheMeasuredExtent)
{
    constexpr Rgb kBackground{10, 20, 30};
    const TextSize size = MeasureText(font, "Start");
    const Rect box{5, 4, size.width, size.height};
    // The image has 10 and 8 extra pixels, so the box at (5, 4) leaves a margin of 5 on the left
    // and right and 4 above and below, where nothing may change.
    const Image before = Patterned(size.width + 10, size.height + 8);
    Image image = before;
    DrawTextOn(image, font, box.x, box.y, "Start", kWhite, kBackground);

    int32_t backgroundPixels = 0, glyphPixels = 0;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const Rgb pixel = GetPixel(image, x, y);
            if (!Inside(x, y, box)) {
                ASSERT_EQ(pixel, GetPixel(before, x, y)) << x << "," << y;
                continue;
            }
            // Every pixel inside the box lies between the background and white in each channel.
            // Anti-aliased edges may mix the two colours, but no pixel may keep the pattern
            // underneath.
            ASSERT_TRUE(Between(pixel.r, kBackground.r, kWhite.r) && Between(pixel.g, kBackground.g, kWhite.g) &&
                        Between(pixel.b, kBackground.b, kWhite.b))
                << x << "," << y;
            backgroundPixels += pixel == kBackground;
            glyphPixels += pixel == kWhite;
        }
    }
    EXPECT_GT(backgroundPixels, 0);
    EXPECT_GT(glyphPixels, 0);
    // The dirty area is exactly the measured box, with nothing beyond it.
    EXPECT_EQ(image.dirty, box);
}

// A text drawn on a background hides an older text at the same place, whatever the face and the
// size: at the smallest sizes a descender reaches below the line box, and the fill reaches it too.
TEST_F(Text, OnABackgroundHidesAnOlderTextAtEverySize)
{
    constexpr Rgb kBackground{96, 92, 82};
    constexpr Rgb kOldInk{200, 30, 40};
    // This checks sixteen sizes, from 9 to 54 points in steps of 3.
    for (int32_t points = 9; points <= 54; points += 3) {
        Font sized;
        ASSERT_TRUE(OpenFont(sized, GameFontFace(), points));
        for (const char* text : {"Settings", "Top Ten", "gjpqy", "Start", "\xc3\x81\xc3\x89"}) {
            SCOPED_TRACE(std::to_string(points) + " points, " + text);
            const TextSize size = MeasureText(sized, text);
            // The cover keeps the origin and the measured width but may be taller than the line
            // height.
            const Rect cover = TextCover(sized, 4, 3, text);
            EXPECT_EQ(cover.x, 4);
            EXPECT_EQ(cover.y, 3);
            EXPECT_EQ(cover.width, size.width);
            EXPECT_GE(cover.height, size.height);
            // The image is twice the line height, which leaves room below the line box. A
            // descender pixel drawn under the cover would then land on the pattern and be caught.
            const Image before = Patterned(size.width + 8, 2 * size.height);
            // Every pixel the glyphs touch lies in the cover.
            Image inked = before;
            DrawText(inked, sized, 4, 3, text, kOldInk);
            for (int32_t y = 0; y < inked.height; ++y) {
                for (int32_t x = 0; x < inked.width; ++x) {
                    if (!Inside(x, y, cover)) {
                        ASSERT_EQ(GetPixel(inked, x, y), GetPixel(before, x, y)) << x << "," << y;
                    }
                }
            }
            // Drawn again on the background, nothing of the old ink is left: the same pixels as
            // where there was none.
            DrawTextOn(inked, sized, 4, 3, text, kWhite, kBackground);
            Image fresh = before;
            DrawTextOn(fresh, sized, 4, 3, text, kWhite, kBackground);
            // The result is compared with a drawing on untouched pixels, so any pixel the fill
            // misses still holds old ink and makes the two images differ.
            EXPECT_EQ(inked.pixels, fresh.pixels);
        }
    }
}

TEST_F(Text, TransparentTextPaintsOnlyTheGlyphs)
{
    constexpr Rgb kColour{255, 0, 128};
    const TextSize size = MeasureText(font, "Start");
    // The box is placed with margins of 6 and 3, so writes on any side of it are caught.
    const Rect box{6, 3, size.width, size.height};
    const Image before = Patterned(size.width + 12, size.height + 6);
    Image image = before;
    DrawText(image, font, box.x, box.y, "Start", kColour);

    int32_t untouchedInside = 0, painted = 0;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const Rgb pixel = GetPixel(image, x, y);
            const Rgb old = GetPixel(before, x, y);
            if (!Inside(x, y, box)) {
                ASSERT_EQ(pixel, old) << x << "," << y;
                continue;
            }
            // A transparent draw only mixes the new colour into what was there, so each channel
            // lies between the old value and the text colour.
            ASSERT_TRUE(Between(pixel.r, old.r, kColour.r) && Between(pixel.g, old.g, kColour.g) &&
                        Between(pixel.b, old.b, kColour.b))
                << x << "," << y;
            untouchedInside += pixel == old;
            painted += pixel == kColour;
        }
    }
    // More than half of the box must stay exactly as it was, which rules out any background fill.
    EXPECT_GT(untouchedInside, size.width * size.height / 2) << "the space between the glyphs shows through";
    EXPECT_GT(painted, 0);
}

// Drawn in white on black, a pixel holds the glyph's coverage a; any colour c over any old value d
// must then give (c * a + d * (255 - a) + 127) / 255 per channel.
TEST_F(Text, GlyphEdgesBlendWithRoundedStraightAlpha)
{
    const TextSize size = MeasureText(font, "Sg@");
    // White on black makes each channel equal to the glyph's coverage at that pixel, so this image
    // serves as a coverage map for the check below.
    Image coverage = MakeImage(size.width, size.height, kBlack);
    DrawText(coverage, font, 0, 0, "Sg@", kWhite);

    constexpr Rgb kColour{200, 101, 0};
    constexpr Rgb kOld{100, 200, 255};
    Image image = MakeImage(size.width, size.height, kOld);
    DrawText(image, font, 0, 0, "Sg@", kColour);

    // For example, with c = 200, d = 100 and a = 128: (25600 + 12700 + 127) / 255 = 38427 / 255,
    // which truncates to 150. A value of a = 0 gives back d exactly and a = 255 gives c, since the
    // added 127 is under 255.
    const auto blend = [](int c, int d, int a) { return static_cast<uint8_t>((c * a + d * (255 - a) + 127) / 255); };
    int32_t partial = 0;
    for (int32_t y = 0; y < size.height; ++y) {
        for (int32_t x = 0; x < size.width; ++x) {
            const Rgb a = GetPixel(coverage, x, y);
            // Grey pixels prove that one coverage value serves all three channels.
            ASSERT_TRUE(a.r == a.g && a.g == a.b);
            partial += a.r > 0 && a.r < 255;
            const Rgb expected{blend(kColour.r, kOld.r, a.r), blend(kColour.g, kOld.g, a.r), blend(kColour.b, kOld.b, a.r)};
            ASSERT_EQ(GetPixel(image, x, y), expected) << x << "," << y << " coverage " << int(a.r);
        }
    }
    // Without partly covered pixels, the formula would only be checked at coverage 0 and 255.
    EXPECT_GT(partial, 10) << "the text should have anti-aliased edges";
}

TEST_F(Text, ClipsAtTheImageEdges)
{
    constexpr Rgb kBackground{0, 0, 90};
    const TextSize size = MeasureText(font, "Start");
    constexpr int32_t kMargin = 20;
    // The reference drawing has a 20-pixel margin on every side, so it is never clipped.
    Image whole = MakeImage(size.width + 2 * kMargin, size.height + 2 * kMargin);
    DrawTextOn(whole, font, kMargin, kMargin, "Start", kWhite, kBackground);

    // A small image showing one corner region of the text: it must match the unclipped drawing.
    const int32_t w = size.width / 2, h = size.height / 2;
    const struct {
        int32_t x, y;
    } positions[] = {{-w, -h}, {w / 2, -h}, {-w, h / 2}, {w / 3, h / 3}, {w - 1, h - 1}};
    for (const auto& at : positions) {
        Image part = MakeImage(w, h);
        DrawTextOn(part, font, at.x, at.y, "Start", kWhite, kBackground);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                // Part pixel (x, y) is text pixel (x - at.x, y - at.y), which sits in the
                // reference at kMargin more in each axis.
                ASSERT_EQ(GetPixel(part, x, y), GetPixel(whole, kMargin + x - at.x, kMargin + y - at.y))
                    << "text at " << at.x << "," << at.y << " pixel " << x << "," << y;
            }
        }
    }

    // Far outside, nothing changes and nothing breaks.
    const Image before = Patterned(8, 8);
    Image image = before;
    // At these extremes, adding the text's width to x or its height to y cannot be represented in
    // int32_t. The calls must still leave every pixel as it was.
    for (int32_t x : {INT32_MIN, -size.width, 8, INT32_MAX - 1, INT32_MAX}) {
        for (int32_t y : {INT32_MIN, -size.height, 8, INT32_MAX}) {
            DrawText(image, font, x, y, "Start", kWhite);
            DrawTextOn(image, font, x, y, "Start", kWhite, kBackground);
        }
    }
    EXPECT_EQ(image.pixels, before.pixels);
    // A default Image has no pixels, and drawing on it must leave it empty.
    Image none;
    DrawTextOn(none, font, 0, 0, "Start", kWhite, kBackground);
    EXPECT_TRUE(none.IsEmpty());
}

}  // namespace
