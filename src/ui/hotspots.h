// Named rectangles of the canvas: the buttons and text fields that clicks and hover look up. Each
// has an id; the registry holds one rectangle per id, and its order is the order a point is
// looked up in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/image.h"

// A hotspot is a rectangle of the canvas; a cleared one is all zeros.
using Hotspot = Rect;

enum class HotspotId : uint8_t {
    Start, Settings, TopTen, About,
    Mines, Time, BestTime, ValMines, ValTime, ValBestTime,
    // The settings steppers, plus before minus, one pair for each row in the panel's order.
    SettingsLanguagePlus, SettingsLanguageMinus,
    SettingsBoxSizePlus, SettingsBoxSizeMinus,
    SettingsDifficultyPlus, SettingsDifficultyMinus,
    SettingsColumnsPlus, SettingsColumnsMinus,
    SettingsRowsPlus, SettingsRowsMinus,
    SettingsMinesPlus, SettingsMinesMinus,
    SettingsSoundPlus, SettingsSoundMinus,
    SettingsCenterWindowPlus, SettingsCenterWindowMinus,
    SettingsLanguageValue, SettingsBoxSizeValue, SettingsDifficultyValue, SettingsColumnsValue,
    SettingsRowsValue, SettingsMinesValue, SettingsSoundValue, SettingsCenterWindowValue,
    SettingsColumns, SettingsRows, SettingsMines,
    SettingsOk, SettingsCancel,
    TopTenOk, TopTenEasy, TopTenMedium, TopTenHard,
    AboutOk,
    WellDoneOk, EnterNameOk, GameOverOk,
};
inline constexpr size_t kHotspotCount = static_cast<size_t>(HotspotId::GameOverOk) + 1;
// The status bar's hotspots come first; this one and every later one belong to a panel.
inline constexpr HotspotId kFirstPanelHotspot = HotspotId::SettingsLanguagePlus;

// The name of each hotspot, for the log and the tests ("start", "settings_language_plus", ...).
std::string_view HotspotName(HotspotId id);
// The id of a name; nothing for a name the program does not use.
std::optional<HotspotId> HotspotNamed(std::string_view name);

struct HotspotRegistry {
    std::array<Hotspot, kHotspotCount> rects{};  // indexed by id, all cleared at first
};

// The first hotspot, in id order, that holds (x, y) strictly inside its edges.
std::optional<HotspotId> HotspotAt(const HotspotRegistry& registry, int32_t x, int32_t y);
Hotspot FindHotspot(const HotspotRegistry& registry, HotspotId id);
void SetHotspot(HotspotRegistry& registry, HotspotId id, const Hotspot& rect);
void ClearHotspot(HotspotRegistry& registry, HotspotId id);
// Clears the hotspots of every panel; the status bar's stay.
void ClearPanelHotspots(HotspotRegistry& registry);
