/*
 * Opens a ZIP archive through minizip, either from a file with a checked open or from bytes in
 * memory through callbacks over a cursor, and walks its entries. CurrentEntry sorts out plain
 * files from the entry headers, and ReadCurrentData inflates only those files, cut at a byte
 * limit. VisitArchiveFiles passes readable files to a callback until a byte budget is spent;
 * ReadArchiveFile stops at the first name match.
 */
#include "storage/language_archive.h"

#include <sys/stat.h>
#include <ioapi.h>
#include <unzip.h>

#include <cstdio>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/files.h"

namespace {

// unique_ptr runs this only for a non-null handle, so an archive that failed to open is never
// closed.
struct ArchiveCloser {
    void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<std::remove_pointer_t<unzFile>, ArchiveCloser>;

// minizip reads an archive in memory through these callbacks; the cursor is the stream.
struct MemoryCursor {
    std::string_view bytes;
    uint64_t position = 0;
};

// The cursor passed as the opaque pointer becomes the stream that every other callback gets; the
// name is ignored.
voidpf OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* cursor = static_cast<MemoryCursor*>(stream);
    // At or past the end nothing is read; otherwise the count is cut to what remains.
    if (cursor->position >= cursor->bytes.size()) return 0;
    const uint64_t count = std::min<uint64_t>(size, cursor->bytes.size() - cursor->position);
    std::copy_n(cursor->bytes.data() + cursor->position, count, static_cast<char*>(buffer));
    cursor->position += count;
    return static_cast<uLong>(count);
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T TellMemory(voidpf, voidpf stream) { return static_cast<MemoryCursor*>(stream)->position; }

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* cursor = static_cast<MemoryCursor*>(stream);
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = cursor->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END) base = cursor->bytes.size();
    // Checked without overflow: with 100 bytes, a position of 90 and an offset of 20, 90 > 80
    // fails; a position equal to the size is allowed.
    if (offset > cursor->bytes.size() || base > cursor->bytes.size() - offset) return -1;
    cursor->position = base + offset;
    return 0;
}

int CloseMemory(voidpf, voidpf) { return 0; }
int MemoryError(voidpf, voidpf) { return 0; }

// The archive file opened as every file of outside bytes is (never waiting, and only a regular
// file); minizip's own stdio functions read it from there.
voidpf OpenCheckedFile(voidpf, const void* path, int)
{
    FileHandle file = OpenForReading(static_cast<const char*>(path));
    if (!file) return nullptr;
    std::FILE* stream = fdopen(file.fd, "rb");
    // Release follows only a successful fdopen; from then on the stream holds the descriptor.
    if (stream) file.Release();
    return stream;
}

// The cursor lives beside the archive for as long as it is open.
struct OpenArchive {
    // Declared before archive, so it is destroyed after it and unzClose still has its cursor;
    // because it lives on the heap, its address survives the move out of Open.
    std::unique_ptr<MemoryCursor> cursor;
    Archive archive;
};

OpenArchive Open(const ArchiveSource& source)
{
    OpenArchive opened;
    if (!source.path.empty()) {
        zlib_filefunc64_def functions{};
        fill_fopen64_filefunc(&functions);
        functions.zopen64_file = OpenCheckedFile;
        opened.archive.reset(unzOpen2_64(source.path.c_str(), &functions));
        return opened;
    }
    opened.cursor = std::make_unique<MemoryCursor>(MemoryCursor{source.bytes, 0});
    zlib_filefunc64_def functions{OpenMemory, ReadMemory, WriteMemory, TellMemory,
                                  SeekMemory, CloseMemory, MemoryError, opened.cursor.get()};
    opened.archive.reset(unzOpen2_64("memory", &functions));
    return opened;
}

constexpr uLong kUnixHost = 3;
constexpr uLong kDosFolderAttribute = 0x10;
constexpr uLong kEncryptedFlag = 1;

struct EntryFacts {
    std::string name;
    bool isFile = false;
};

// The current entry's name and whether it is a plain file: no folder (by its trailing "/" or
// its attributes), no link or device, nothing encrypted.
std::optional<EntryFacts> CurrentEntry(unzFile archive)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
    // The first call gives the name's length, and the string is built from that length alone, not
    // from a terminator.
    std::vector<char> name(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(archive, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        return std::nullopt;
    }
    EntryFacts facts{std::string(name.data(), info.size_filename), true};
    const auto unixType = static_cast<mode_t>((info.external_fa >> 16) & S_IFMT);
    // The Unix file type sits in the upper 16 bits of the external attributes and counts only when
    // the host is Unix and the type is set.
    const bool unixKind = (info.version >> 8) == kUnixHost && unixType != 0;
    if (facts.name.empty() || facts.name.back() == '/' || (info.external_fa & kDosFolderAttribute) != 0 ||
        (unixKind && unixType != S_IFREG) || (info.flag & kEncryptedFlag) != 0) {
        facts.isFile = false;
    }
    return facts;
}

// At most maxBytes of the current entry's data; nothing when it does not inflate or, read to
// its end, fails its checksum.
std::optional<std::string> ReadCurrentData(unzFile archive, uint64_t maxBytes)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK) return std::nullopt;
    std::string data;
    char buffer[16384];
    bool failed = false;
    // With maxBytes at 20000 this reads 16384 bytes, then 3616, and stops; with maxBytes at 0 the
    // data is empty.
    while (data.size() < maxBytes) {
        const auto wanted = static_cast<unsigned>(std::min<uint64_t>(sizeof buffer, maxBytes - data.size()));
        const int n = unzReadCurrentFile(archive, buffer, wanted);
        if (n < 0) failed = true;
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    const int closed = unzCloseCurrentFile(archive);  // reports a bad checksum once the end was read
    if (failed || closed == UNZ_CRCERROR) return std::nullopt;
    return data;
}

}  // namespace

bool VisitArchiveFiles(const ArchiveSource& source, const ArchiveLimits& limits,
                       const std::function<void(const std::string& name, std::string_view data)>& visit)
{
    const OpenArchive opened = Open(source);
    if (!opened.archive) return false;
    unzFile archive = opened.archive.get();
    uint64_t budget = limits.budgetBytes;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK && budget > 0; status = unzGoToNextFile(archive)) {
        const std::optional<EntryFacts> entry = CurrentEntry(archive);
        if (!entry || !entry->isFile) continue;
        const std::optional<std::string> data = ReadCurrentData(archive, limits.maxEntryBytes);
        if (!data) continue;
        // Subtracting at most what is left keeps the budget from wrapping: with 10 bytes left, a
        // 16-byte entry is still visited and the loop ends after it. Skipped entries cost nothing.
        budget -= std::min<uint64_t>(budget, data->size());
        visit(entry->name, *data);
    }
    // An empty archive, the last entry, or a failed step to the next entry all end the walk and
    // still give true.
    return true;
}

std::optional<std::string> ReadArchiveFile(const ArchiveSource& source, const std::string& name,
                                           uint64_t maxEntryBytes)
{
    const OpenArchive opened = Open(source);
    if (!opened.archive) return std::nullopt;
    unzFile archive = opened.archive.get();
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        const std::optional<EntryFacts> entry = CurrentEntry(archive);
        // The first entry with that name decides: if its data fails, later entries with the same
        // name are not tried.
        if (entry && entry->isFile && entry->name == name) return ReadCurrentData(archive, maxEntryBytes);
    }
    return std::nullopt;
}
