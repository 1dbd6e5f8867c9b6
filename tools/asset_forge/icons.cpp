// The program icons: the mine's white star burst on a rounded plate of the backdrop colour. The
// window icon (embedded, 128 x 128) and the launcher icons of the desktop theme at every size are
// painted here, each at its own size, so that the small ones are drawn for their pixel grid rather
// than shrunk from a big picture; the scalable icon is the same drawing written as SVG.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "artwork.h"
#include "png_out.h"
#include "shapes.h"
#include "star_burst.h"

namespace {

constexpr int kSuper = 4;
constexpr int kDesignSize = 128;

// Where the parts of one icon lie, in pixels of that icon.
struct IconLayout {
    float margin = 2.0f;       // between the icon's edge and the plate
    float corner = 24.0f;      // the plate's corner radius
    float rimInset = 3.0f;     // the middle of the rim, inside the plate's edge
    float rimHalfWidth = 1.25f;
    float burstScale = 1.55f;  // design units of the burst to pixels
    StarBurstStyle burst;
};

// From 48 pixels up the icon is the 128-pixel design scaled. Below that a plate edge and thin rays
// would blur into a smudge, so the small icons fill their square, draw the rim on the outermost
// pixel ring, drop the eight short rays under 32 pixels and keep every ray at least a pixel or
// two wide.
IconLayout LayoutFor(int size) {
    IconLayout layout;
    float k = static_cast<float>(size) / kDesignSize;
    if (size >= 48) {
        layout.margin *= k;
        layout.corner *= k;
        layout.rimInset *= k;
        layout.rimHalfWidth *= k;
        layout.burstScale *= k;
        return layout;
    }
    float n = static_cast<float>(size);
    layout.margin = 0.0f;
    layout.corner = 0.22f * n;
    layout.rimInset = 0.5f;
    layout.rimHalfWidth = 0.5f;
    float scale = (n / 2.0f - 1.5f) / layout.burst.axisLength;  // long rays end inside the rim
    layout.burstScale = scale;
    StarBurstStyle& b = layout.burst;
    float axisBase = 0.6f + 0.044f * n;  // pixels
    b.axisBase = axisBase / scale;
    b.diagonalLength = 0.62f * b.axisLength;
    b.diagonalBase = 0.75f * axisBase / scale;
    b.shortLength = size >= 32 ? 0.43f * b.axisLength : 0.0f;
    b.shortBase = 0.55f * axisBase / scale;
    b.tip = 0.3f / scale;
    b.core = (0.3f + 0.11f * n) / scale;
    b.heart = 0.7f * b.core;
    b.glowRadius = (n / 2.0f) / scale;
    b.glowStrength = 0.6f;
    return layout;
}

}  // namespace

Canvas PaintLauncherIcon(int size) {
    const IconLayout layout = LayoutFor(size);
    const float s = kSuper;
    Canvas big(size * kSuper, size * kSuper, Colour{}, 0.0f);
    const float half = 0.5f * static_cast<float>(size);
    const Vec2 centre{half * s, half * s};
    const Vec2 plateHalf{(half - layout.margin) * s, (half - layout.margin) * s};
    auto plateDistance = [&](float x, float y) { return SdRoundedBox({x, y}, centre, plateHalf, layout.corner * s); };
    Box all{0, 0, big.Width(), big.Height()};
    Mask plate(big.Width(), big.Height());
    plate.Union(all, plateDistance);
    big.PaintMask(plate, 0, 0, kBackdrop);
    // A thin rim in the frame colour gives the plate an edge on dark and light desktops alike.
    Mask rim(big.Width(), big.Height());
    rim.Union(all, [&](float x, float y) {
        return std::fabs(plateDistance(x, y) + layout.rimInset * s) - layout.rimHalfWidth * s;
    });
    big.PaintMask(rim, 0, 0, kFrame, 0.85f);
    PaintStarBurst(big, centre, layout.burstScale * s, layout.burst);
    return big.Downsample(kSuper);
}

Canvas PaintIcon() { return PaintLauncherIcon(kDesignSize); }

namespace {

std::string Hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(c.r), static_cast<int>(c.g),
                  static_cast<int>(c.b));
    return text;
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string Point(Vec2 p) { return Number(p.x) + "," + Number(p.y); }

// A radial gradient whose opacity follows `alpha`(u) from the centre (u = 0) to the rim (u = 1).
template <class Alpha>
std::string RadialGradient(const char* id, Colour colour, Alpha alpha) {
    std::string out = std::string("    <radialGradient id=\"") + id + "\">\n";
    const int stops = 12;
    for (int i = 0; i <= stops; ++i) {
        float u = static_cast<float>(i) / stops;
        out += "      <stop offset=\"" + Number(u) + "\" stop-color=\"" + Hex(colour) + "\" stop-opacity=\"" +
               Number(alpha(u)) + "\"/>\n";
    }
    return out + "    </radialGradient>\n";
}

// The outline of a ray: the hull of the circle at the centre and the small one at its tip.
std::string RayPath(Vec2 centre, const StarRay& ray, float scale, float tipRadius) {
    Vec2 along = Polar(1.0f, ray.angle);
    Vec2 side = Perp(along);
    float length = ray.length * scale;
    float rb = ray.base * scale;
    float rt = tipRadius * scale;
    float sinT = (rb - rt) / length;
    float cosT = std::sqrt(1.0f - sinT * sinT);
    Vec2 tip = centre + along * length;
    Vec2 m1 = side * cosT + along * sinT;
    Vec2 m2 = side * -cosT + along * sinT;
    return "M" + Point(centre + m1 * rb) + " L" + Point(tip + m1 * rt) + " A" + Number(rt) + "," + Number(rt) +
           " 0 0 0 " + Point(tip + m2 * rt) + " L" + Point(centre + m2 * rb) + " A" + Number(rb) + "," +
           Number(rb) + " 0 1 0 " + Point(centre + m1 * rb) + " Z";
}

}  // namespace

std::string LauncherIconSvg() {
    const IconLayout layout = LayoutFor(kDesignSize);
    const StarBurstStyle& b = layout.burst;
    const float size = kDesignSize;
    const Vec2 centre{size / 2, size / 2};
    const float scale = layout.burstScale;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n";
    out += "  <defs>\n";
    out += RadialGradient("glow", Rgb(255, 242, 200), [&](float u) {
        return b.glowStrength * std::pow(1.0f - u, 1.6f) * (0.45f + 0.55f * std::exp(-2.5f * u * u));
    });
    out += RadialGradient("heart", Rgb(255, 236, 170), [](float u) { return 0.22f * (1.0f - u * u); });
    out += "  </defs>\n";
    float plate = size - 2 * layout.margin;
    out += "  <rect x=\"" + Number(layout.margin) + "\" y=\"" + Number(layout.margin) + "\" width=\"" + Number(plate) +
           "\" height=\"" + Number(plate) + "\" rx=\"" + Number(layout.corner) + "\" fill=\"" + Hex(kBackdrop) +
           "\"/>\n";
    float rimOffset = layout.margin + layout.rimInset;
    float rim = size - 2 * rimOffset;
    out += "  <rect x=\"" + Number(rimOffset) + "\" y=\"" + Number(rimOffset) + "\" width=\"" + Number(rim) +
           "\" height=\"" + Number(rim) + "\" rx=\"" + Number(layout.corner - layout.rimInset) +
           "\" fill=\"none\" stroke=\"" + Hex(kFrame) + "\" stroke-opacity=\"0.85\" stroke-width=\"" +
           Number(2 * layout.rimHalfWidth) + "\"/>\n";
    out += "  <circle cx=\"64\" cy=\"64\" r=\"" + Number(b.glowRadius * scale) + "\" fill=\"url(#glow)\"/>\n";
    out += "  <g fill=\"" + Hex(kWhite) + "\">\n";
    for (const StarRay& ray : StarBurstRays(b)) out += "    <path d=\"" + RayPath(centre, ray, scale, b.tip) + "\"/>\n";
    out += "    <circle cx=\"64\" cy=\"64\" r=\"" + Number(b.core * scale) + "\"/>\n";
    out += "  </g>\n";
    out += "  <circle cx=\"64\" cy=\"64\" r=\"" + Number(b.heart * scale) + "\" fill=\"url(#heart)\"/>\n";
    out += "</svg>\n";
    return out;
}
