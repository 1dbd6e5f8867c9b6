/*
 * Puts winning times into the best-time tables. Each entry goes through the spare slot and a
 * stable sort, and a run's confirmed times are replayed without being doubled.
 */
#include "game/best_time_insert.h"

#include <algorithm>

#include "platform/utf8.h"

bool QualifiesForTable(const BestTimeTable& table, int64_t time)
{
    // Slot kBestTimeSlots - 1 (9) is the tenth and last shown entry.
    return time < table.slots[kBestTimeSlots - 1].time;
}

void InsertBestTime(BestTimeTable& table, const std::string& name, int64_t time)
{
    table.slots[kBestTimeSlots] = {name, time};
    std::stable_sort(table.slots.begin(), table.slots.end(),
                     [](const BestTimeEntry& a, const BestTimeEntry& b) { return a.time < b.time; });
}

void EnterConfirmedBestTimes(BestTimeTables& tables, const std::vector<ConfirmedBestTime>& confirmed)
{
    for (auto record = confirmed.begin(); record != confirmed.end(); ++record) {
        const auto sameRecord = [&](const ConfirmedBestTime& other) {
            return other.difficulty == record->difficulty && other.entry == record->entry;
        };
        BestTimeTable& table = TableOf(tables, record->difficulty);
        // Matches are counted up to this record and set against the copies in slots 0 to 9, so a
        // repeat call adds nothing. Take one easy entry confirmed twice: the first call inserts at
        // 0 < 1 and at 1 < 2, and a second call finds 2 held each time.
        const auto confirmedSoFar = std::count_if(confirmed.begin(), record + 1, sameRecord);
        const auto held = std::count(table.slots.begin(), table.slots.begin() + kBestTimeSlots, record->entry);
        if (held < confirmedSoFar) InsertBestTime(table, record->entry.name, record->entry.time);
    }
}

std::string TrimTrailingSpaces(std::string_view name)
{
    const size_t end = name.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

std::string Utf8FromUtf32(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}
