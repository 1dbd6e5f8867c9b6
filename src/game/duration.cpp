#include "game/duration.h"

#include <algorithm>
#include <cstdio>

std::string FormatDuration(int64_t milliseconds)
{
    // A hand-edited best time can be negative; no time shown is below zero.
    const int64_t seconds = std::max<int64_t>(0, milliseconds) / 1000;
    char text[40];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}
