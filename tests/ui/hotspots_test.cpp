/*
 * Checks the hotspot table. Every id has a distinct name that HotspotNamed maps back to it, and a
 * fresh registry holds only empty boxes. HotspotAt answers a point only when it lies strictly
 * inside a box set with SetHotspot, until ClearHotspot removes that box.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/test_support.h"
#include "ui/hotspots.h"

namespace {

TEST(Hotspots, FortySevenIdsWithOneNameEachStartCleared)
{
    const HotspotRegistry registry{};
    std::set<std::string_view> names;
    for (size_t i = 0; i < kHotspotCount; ++i) {
        const auto id = static_cast<HotspotId>(i);
        const std::string_view name = HotspotName(id);
        names.insert(name);
        EXPECT_EQ(HotspotNamed(name), id) << name;
        EXPECT_EQ(FindHotspot(registry, id), Hotspot{}) << name;
    }
    EXPECT_EQ(kHotspotCount, 47u);
    EXPECT_EQ(names.size(), 47u);
    EXPECT_EQ(HotspotName(HotspotId::SettingsCenterWindowMinus), "settings_centerwindow_minus");
    EXPECT_EQ(HotspotNamed("START"), std::nullopt) << "names compare exactly";
    EXPECT_EQ(HotspotNamed("no_such_button"), std::nullopt);
    EXPECT_EQ(HotspotAt(registry, 0, 0), std::nullopt);
}

TEST(Hotspots, EdgesAreStrict)
{
    HotspotRegistry registry{};
    SetHotspot(registry, HotspotId::Settings, {100, 10, 50, 20});
    struct Case {
        int32_t x, y;
        bool hit;
    };
    // With the box at x 100, width 50, y 10, height 20, only x 101..149 and y 11..29 hit; the edge
    // pixels on every side miss.
    const Case cases[] = {
        {100, 15, false}, {101, 15, true}, {149, 15, true}, {150, 15, false},
        {120, 10, false}, {120, 11, true}, {120, 29, true}, {120, 30, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HotspotAt(registry, c.x, c.y), c.hit ? std::optional(HotspotId::Settings) : std::nullopt)
            << c.x << "," << c.y;
    }
    ClearHotspot(registry, HotspotId::Settings);
    EXPECT_EQ(HotspotAt(registry, 120, 15), std::nullopt);
}

TEST(Hotspots, ZeroWidthNeverAnswersAndTheFirstIdHoldingAPointWins)
{
    HotspotRegistry registry{};
    // A zero width leaves no x strictly between 7 and 7, so no point answers.
    SetHotspot(registry, HotspotId::Start, {7, 15, 0, 19});
    EXPECT_EQ(HotspotAt(registry, 7, 20), std::nullopt);
    SetHotspot(registry, HotspotId::GameOverOk, {0, 0, 100, 100});
    SetHotspot(registry, HotspotId::About, {40, 40, 20, 20});
    // The point (50, 50) lies in both boxes and About answers; (20, 20) lies only in the
    // GameOverOk box.
    EXPECT_EQ(HotspotAt(registry, 50, 50), HotspotId::About);
    EXPECT_EQ(HotspotAt(registry, 20, 20), HotspotId::GameOverOk);
}

}  // namespace
