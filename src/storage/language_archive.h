// The ZIP archive that can hold the language files, read through minizip from a file or from
// memory. Entries are only ever read into memory, never written anywhere under their names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Where the archive's bytes come from: the file at path, or bytes held in memory when path is
// empty.
struct ArchiveSource {
    std::string path;
    std::string_view bytes;
};

// What reading an archive may cost, whatever it holds.
struct ArchiveLimits {
    uint64_t maxEntryBytes = 0;  // an entry's data is cut after this many bytes
    uint64_t budgetBytes = 0;    // once the entries read hold this much, no further entry is read
};

// Calls visit with the name and the (possibly cut) data of every file entry, in archive order;
// folder entries, links, encrypted entries and entries that fail to inflate are skipped. False
// when the archive does not open.
bool VisitArchiveFiles(const ArchiveSource& source, const ArchiveLimits& limits,
                       const std::function<void(const std::string& name, std::string_view data)>& visit);
// The data of the first file entry of exactly that name, cut like the entries above.
std::optional<std::string> ReadArchiveFile(const ArchiveSource& source, const std::string& name,
                                           uint64_t maxEntryBytes);
