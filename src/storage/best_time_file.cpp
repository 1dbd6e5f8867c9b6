#include "storage/best_time_file.h"

#include "game/best_time_insert.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "storage/prefs_format.h"

#include <algorithm>

namespace {

constexpr int32_t kFileLines = kBestTimeTableCount * kBestTimeSlots * 2;
// Only the start of a long line is kept: enough for a name of the longest kept and for any time.
constexpr size_t kMaxLineBytes = 4 * kMaxBestTimeNameCharacters + 64;
// A hand-edited file may hold long lines; past this much nothing more is looked at.
constexpr uint64_t kMaxScanBytes = 64 << 20;

struct LineReader {
    std::string_view text;
    size_t position = 0;
};

// The next line without its ending (LF, CR or CR LF); the empty text at the end.
std::string_view NextLine(LineReader& reader)
{
    if (reader.position >= reader.text.size()) return {};
    size_t end = reader.text.find_first_of("\r\n", reader.position);
    if (end == std::string_view::npos) end = reader.text.size();
    const std::string_view line = reader.text.substr(reader.position, end - reader.position);
    reader.position = end + (reader.text.substr(end, 2) == "\r\n" ? 2 : 1);
    return line;
}

}  // namespace

BestTimeTables ParseBestTimes(std::string_view bytes)
{
    BestTimeTables tables;
    LineReader reader{bytes};
    for (BestTimeTable& table : tables) {
        for (int32_t slot = 0; slot < kBestTimeSlots; ++slot) {
            table.slots[slot].name = std::string(LeadingCharacters(NextLine(reader), kMaxBestTimeNameCharacters));
            table.slots[slot].time = std::max<int64_t>(0, ParseLeadingInteger(NextLine(reader)));
        }
    }
    return tables;
}

std::string BestTimesBytes(const BestTimeTables& tables)
{
    std::string bytes;
    for (const BestTimeTable& table : tables) {
        for (int32_t slot = 0; slot < kBestTimeSlots; ++slot) {
            bytes += table.slots[slot].name + "\r\n";
            bytes += std::to_string(table.slots[slot].time) + "\r\n";
        }
    }
    return bytes;
}

namespace {

std::optional<BestTimeTables> ReadBestTimeFile(const std::string& path)
{
    const std::optional<std::string> bytes = ReadLineStarts(path, kFileLines, kMaxLineBytes, kMaxScanBytes);
    if (!bytes) return std::nullopt;
    return ParseBestTimes(*bytes);
}

bool SameSavedSlots(const BestTimeTables& a, const BestTimeTables& b)
{
    for (int32_t table = 0; table < kBestTimeTableCount; ++table) {
        if (!std::equal(a[table].slots.begin(), a[table].slots.begin() + kBestTimeSlots, b[table].slots.begin())) {
            return false;
        }
    }
    return true;
}

}  // namespace

BestTimeTables LoadBestTimes(const std::string& folder)
{
    return ReadBestTimeFile(folder + kBestTimeFile).value_or(DefaultBestTimeTables());
}

bool SaveBestTimes(BestTimeTables& tables, const std::vector<ConfirmedBestTime>& confirmed, const std::string& folder,
                   const SaveFault& fault)
{
    return RewriteFile(
        folder + kBestTimeFile,
        [&](const std::string& target, bool exists) -> std::optional<FileRewrite> {
            if (!exists) return FileRewrite{false, BestTimesBytes(tables)};
            const std::optional<BestTimeTables> onDisk = ReadBestTimeFile(target);
            if (!onDisk) return std::nullopt;
            BestTimeTables merged = *onDisk;
            EnterConfirmedBestTimes(merged, confirmed);
            tables = merged;
            // A file that already reads as these tables is left as it is: what reading cut from a
            // long line, or a negative time read as zero, stays in the file of a run that changed
            // nothing.
            if (SameSavedSlots(*onDisk, merged)) return FileRewrite{true, {}};
            return FileRewrite{false, BestTimesBytes(merged)};
        },
        fault);
}
