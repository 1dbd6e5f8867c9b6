// The small pictures: the flag and mine marks of the board (72 x 72 on the covered tile's colour),
// and the mine's star burst, which the icons show as well. All are painted four times larger and
// averaged down, so every edge is smooth.
#include <algorithm>
#include <cmath>

#include "artwork.h"
#include "shapes.h"
#include "star_burst.h"

namespace {

constexpr int kSuper = 4;

}  // namespace

std::vector<StarRay> StarBurstRays(const StarBurstStyle& style) {
    std::vector<StarRay> rays;
    for (int i = 0; i < 16; ++i) {
        float angle = -kPi / 2 + static_cast<float>(i) * kPi / 8.0f;
        if (i % 4 == 0)
            rays.push_back({angle, style.axisLength, style.axisBase});
        else if (i % 2 == 0)
            rays.push_back({angle, style.diagonalLength, style.diagonalBase});
        else if (style.shortLength > 0.0f)
            rays.push_back({angle, style.shortLength, style.shortBase});
    }
    return rays;
}

void PaintStarBurst(Canvas& canvas, Vec2 centre, float scale, const StarBurstStyle& style) {
    // The glow: warm white light that falls off smoothly to nothing at its rim.
    const float glowRadius = style.glowRadius * scale;
    canvas.Shade(BoxAround(centre.x, centre.y, glowRadius), [&](float x, float y, Colour& c, float& a) {
        float u = Length(Vec2{x, y} - centre) / glowRadius;
        if (u >= 1.0f) return;
        float fall = std::pow(1.0f - u, 1.6f);
        a = style.glowStrength * fall * (0.45f + 0.55f * std::exp(-2.5f * u * u));
        c = Rgb(255, 242, 200);
    });

    // The burst: the rays and a round core.
    Mask mask(canvas.Width(), canvas.Height());
    for (const StarRay& ray : StarBurstRays(style)) {
        Vec2 tip = centre + Polar(ray.length * scale, ray.angle);
        float rb = ray.base * scale;
        float rt = style.tip * scale;
        mask.Union(BoxAround(centre.x, centre.y, ray.length * scale + rb),
                   [&](float x, float y) { return SdTaperedCapsule({x, y}, centre, tip, rb, rt); });
    }
    mask.Union(BoxAround(centre.x, centre.y, (style.core + 1.5f) * scale),
               [&](float x, float y) { return SdCircle({x, y}, centre, style.core * scale); });
    canvas.PaintMask(mask, 0, 0, kWhite);

    // A faint warm heart in the core keeps it from reading as a flat disc.
    const float heart = style.heart * scale;
    canvas.Shade(BoxAround(centre.x, centre.y, heart), [&](float x, float y, Colour& c, float& a) {
        float u = Length(Vec2{x, y} - centre) / heart;
        if (u >= 1.0f) return;
        a = 0.22f * (1.0f - u * u);
        c = Rgb(255, 236, 170);
    });
}

Canvas PaintMine() {
    Canvas big(72 * kSuper, 72 * kSuper, kBar);
    PaintStarBurst(big, {36.0f * kSuper, 36.0f * kSuper}, kSuper);
    return big.Downsample(kSuper);
}

Canvas PaintFlag() {
    const float s = kSuper;
    Canvas big(72 * kSuper, 72 * kSuper, kBar);

    // The pennant: a waving triangle from the pole to its tip, shaded along its folds.
    const Vec2 top{25.0f, 13.0f};
    const Vec2 tip{60.0f, 26.5f};
    const Vec2 bottom{25.0f, 39.0f};
    auto wave = [](float u) { return 3.0f * std::sin(2.0f * kPi * u) * 4.0f * u * (1.0f - u); };
    Polygon pennant;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        float u = static_cast<float>(i) / steps;
        Vec2 p = top + (tip - top) * u;
        pennant.points.push_back(Vec2{p.x, p.y + wave(u)} * s);
    }
    for (int i = steps - 1; i > 0; --i) {
        float u = static_cast<float>(i) / steps;
        Vec2 p = bottom + (tip - bottom) * u;
        pennant.points.push_back(Vec2{p.x, p.y + wave(u)} * s);
    }
    pennant.Finish();
    Mask cloth(big.Width(), big.Height());
    cloth.Union({static_cast<int>(pennant.minX) - 2, static_cast<int>(pennant.minY) - 2,
                 static_cast<int>(pennant.maxX) + 3, static_cast<int>(pennant.maxY) + 3},
                [&](float x, float y) { return pennant.Distance({x, y}); });
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x) {
            float a = cloth.At(x, y);
            if (a <= 0.0f) continue;
            float u = std::clamp((x / s - top.x) / (tip.x - top.x), 0.0f, 1.0f);
            // Light on the crests of the wave, shadow in its troughs, darker where it meets the pole.
            float fold = std::cos(2.0f * kPi * u + 0.6f);
            Colour c = fold > 0 ? Mix(kFlagRed, Rgb(236, 60, 98), 0.22f * fold) : Mix(kFlagRed, Rgb(150, 4, 38), -0.30f * fold);
            c = Mix(c, Rgb(150, 4, 38), 0.35f * std::max(0.0f, 1.0f - u * 9.0f));
            big.Over(x, y, c, a);
        }

    // The pole with its round knob, standing on a stepped base.
    Mask pole(big.Width(), big.Height());
    Box all{0, 0, big.Width(), big.Height()};
    pole.Union(all, [&](float x, float y) {
        Vec2 p{x / s, y / s};
        float d = SdRoundedBox(p, {25.0f, 34.0f}, {2.1f, 23.5f}, 2.0f);
        d = std::min(d, SdCircle(p, {25.0f, 10.2f}, 3.4f));
        d = std::min(d, SdRoundedBox(p, {25.0f, 54.2f}, {7.5f, 2.4f}, 1.6f));
        d = std::min(d, SdRoundedBox(p, {25.0f, 58.6f}, {13.5f, 3.0f}, 2.4f));
        return d * s;
    });
    big.PaintMask(pole, 0, 0, kWhite);
    return big.Downsample(kSuper);
}
