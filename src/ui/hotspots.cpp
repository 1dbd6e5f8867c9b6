/*
 * Maps each HotspotId to a name and to a rectangle of the canvas. Names come from a table kept in
 * the enum's order, and a name is looked up by scanning that table. A point is matched by scanning
 * the registry in id order, so where rectangles overlap the lowest id wins. Clearing the panels
 * relies on every panel id coming after the status bar's ids in the enum.
 */
#include "ui/hotspots.h"

namespace {

// Entry i must be the name of the id whose value is i, because both lookups go by position. The
// array's size is fixed at kHotspotCount.
constexpr std::array<std::string_view, kHotspotCount> kHotspotNames = {
    "start", "settings", "topten", "about",
    "mines", "time", "besttime", "val_mines", "val_time", "val_besttime",
    "settings_language_plus", "settings_language_minus",
    "settings_boxsize_plus", "settings_boxsize_minus",
    "settings_difficulty_plus", "settings_difficulty_minus",
    "settings_columns_plus", "settings_columns_minus",
    "settings_rows_plus", "settings_rows_minus",
    "settings_mines_plus", "settings_mines_minus",
    "settings_sound_plus", "settings_sound_minus",
    "settings_centerwindow_plus", "settings_centerwindow_minus",
    "settings_language_value", "settings_boxsize_value", "settings_difficulty_value", "settings_columns_value",
    "settings_rows_value", "settings_mines_value", "settings_sound_value", "settings_centerwindow_value",
    "settings_columns", "settings_rows", "settings_mines",
    "settings_ok", "settings_cancel",
    "topten_ok", "topten_easy", "topten_medium", "topten_hard",
    "about_ok",
    "welldone_ok", "entername_ok", "gameover_ok",
};

size_t IndexOf(HotspotId id) { return static_cast<size_t>(id); }

}  // namespace

std::string_view HotspotName(HotspotId id) { return kHotspotNames[IndexOf(id)]; }

std::optional<HotspotId> HotspotNamed(std::string_view name)
{
    for (size_t i = 0; i < kHotspotCount; ++i) {
        if (kHotspotNames[i] == name) return static_cast<HotspotId>(i);
    }
    return std::nullopt;
}

std::optional<HotspotId> HotspotAt(const HotspotRegistry& registry, int32_t x, int32_t y)
{
    for (size_t i = 0; i < kHotspotCount; ++i) {
        const Hotspot& r = registry.rects[i];
        // Both pairs of edges are strict: a rectangle with x 10 and width 5 takes x from 11 to 14.
        // Widening to 64 bits keeps r.x + r.width from overflowing. A cleared rectangle needs 0 <
        // x < 0, so it never matches.
        if (r.x < x && int64_t{x} < int64_t{r.x} + r.width && r.y < y && int64_t{y} < int64_t{r.y} + r.height) {
            return static_cast<HotspotId>(i);
        }
    }
    return std::nullopt;
}

Hotspot FindHotspot(const HotspotRegistry& registry, HotspotId id) { return registry.rects[IndexOf(id)]; }

void SetHotspot(HotspotRegistry& registry, HotspotId id, const Hotspot& rect) { registry.rects[IndexOf(id)] = rect; }

// An all-zero rectangle, which HotspotAt never matches.
void ClearHotspot(HotspotRegistry& registry, HotspotId id) { SetHotspot(registry, id, {}); }

void ClearPanelHotspots(HotspotRegistry& registry)
{
    // Every id from kFirstPanelHotspot up to the last belongs to a panel.
    for (size_t i = IndexOf(kFirstPanelHotspot); i < kHotspotCount; ++i) registry.rects[i] = {};
}
