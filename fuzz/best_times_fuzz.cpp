// The best-time file: names within their bound, no time below zero, and the file written for
// the tables reads back as the same tables.
#include "fuzz_targets.h"

#include <string_view>

#include "platform/utf8.h"
#include "storage/best_time_file.h"
#include "storage/prefs_format.h"

bool FuzzBestTimes(const uint8_t* data, size_t size)
{
    const BestTimeTables tables = ParseBestTimes(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const BestTimeTable& table : tables) {
        for (const BestTimeEntry& entry : table.slots) {
            if (entry.time < 0) return false;
            if (LeadingCharacters(entry.name, kMaxBestTimeNameCharacters) != entry.name) return false;
        }
    }
    return ParseBestTimes(BestTimesBytes(tables)) == tables;
}

DRAVELOCK_FUZZ_ENTRY(FuzzBestTimes)
