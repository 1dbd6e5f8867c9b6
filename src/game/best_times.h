// The three best-time tables (easy, medium, hard): ten slots in ascending order of time plus a
// spare used while inserting.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/game_settings.h"

struct BestTimeEntry {
    std::string name;
    int64_t time = 0;  // milliseconds
    bool operator==(const BestTimeEntry&) const = default;
};

constexpr int32_t kBestTimeSlots = 10;  // shown and saved
constexpr int32_t kBestTimeTableCount = 3;

struct BestTimeTable {
    std::array<BestTimeEntry, kBestTimeSlots + 1> slots;  // slot 10 is the spare
    bool operator==(const BestTimeTable&) const = default;
};

using BestTimeTables = std::array<BestTimeTable, kBestTimeTableCount>;

// A best time whose name was confirmed in this run, with its table.
struct ConfirmedBestTime {
    Difficulty difficulty = Difficulty::Easy;
    BestTimeEntry entry;
};

// The table of a preset difficulty (easy, medium or hard); unchecked.
inline BestTimeTable& TableOf(BestTimeTables& tables, Difficulty difficulty)
{
    return tables[static_cast<size_t>(difficulty)];
}
inline const BestTimeTable& TableOf(const BestTimeTables& tables, Difficulty difficulty)
{
    return tables[static_cast<size_t>(difficulty)];
}

// Every table with its ten default entries, the spare empty.
BestTimeTables DefaultBestTimeTables();
