// The star burst of the mine picture, shared by the mine tile, the window icon and the launcher
// icons. Its geometry is given in design units of the 72-pixel mine tile around the burst's centre.
#pragma once

#include <vector>

#include "canvas.h"
#include "shapes.h"

struct StarBurstStyle {
    float axisLength = 29.0f;  // the four long rays on the axes
    float axisBase = 4.6f;
    float diagonalLength = 19.5f;  // the four on the diagonals
    float diagonalBase = 3.6f;
    float shortLength = 12.5f;  // the eight short ones between them; 0 leaves them out
    float shortBase = 2.8f;
    float tip = 0.45f;
    float core = 7.5f;
    float heart = 5.5f;  // the warm centre of the core
    float glowRadius = 33.0f;
    float glowStrength = 0.85f;
};

// One ray: a stroke from the centre outwards that narrows from `base` to the style's `tip`.
struct StarRay {
    float angle;  // radians, clockwise from straight up as the picture's y axis points down
    float length;
    float base;
};

// The rays in painting order: starting straight up, every 22.5 degrees clockwise.
std::vector<StarRay> StarBurstRays(const StarBurstStyle& style);

// `scale` maps design units to canvas pixels; `centre` is the burst's centre on the canvas.
void PaintStarBurst(Canvas& canvas, Vec2 centre, float scale, const StarBurstStyle& style = {});
