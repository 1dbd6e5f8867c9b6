#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

static std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string ProgramFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return WithSeparator(executable.parent_path().string());
}

// Only an absolute folder counts: a relative one would put the player's files wherever the
// program happened to be started.
static bool IsAbsolute(const char* folder) { return folder && folder[0] == '/'; }

static std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && IsAbsolute(entry->pw_dir) ? entry->pw_dir : "";
}

std::string UserDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (IsAbsolute(dataHome)) return WithSeparator(dataHome);
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return WithSeparator(home) + ".local/share/";
}

std::string TemporaryFolder()
{
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    return error ? std::string("/tmp/") : WithSeparator(folder.string());
}

bool FolderExists(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool CreateFolders(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    return FolderExists(path);
}

std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t maxBytes)
{
    std::optional<std::string> bytes = ReadFileStart(path, maxBytes + 1);
    if (bytes && bytes->size() > maxBytes) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadFileStart(const std::string& path, uint64_t maxBytes)
{
    if (!IsAbsolute(path.c_str()) || !FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(std::min<uint64_t>(maxBytes, 1 << 16)), '\0');
    size_t filled = 0;
    while (filled < maxBytes) {
        if (filled == bytes.size()) bytes.resize(static_cast<size_t>(std::min<uint64_t>(maxBytes, bytes.size() * 2)));
        in.read(bytes.data() + filled, static_cast<std::streamsize>(bytes.size() - filled));
        filled += static_cast<size_t>(in.gcount());
        if (!in) break;
    }
    if (in.bad()) return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> ReadLineStarts(const std::string& path, int32_t maxLines, size_t maxLineBytes,
                                          uint64_t maxScanBytes)
{
    if (!IsAbsolute(path.c_str()) || !FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string kept;
    int32_t lineEnds = 0;  // a CR LF counts twice here, so enough is read for either ending
    size_t lineBytes = 0;
    uint64_t scanned = 0;
    char chunk[1 << 16];
    while (lineEnds < 2 * maxLines && scanned < maxScanBytes && in) {
        in.read(chunk, sizeof chunk);
        const auto count = static_cast<size_t>(in.gcount());
        scanned += count;
        for (size_t i = 0; i < count && lineEnds < 2 * maxLines; ++i) {
            const char c = chunk[i];
            if (c == '\r' || c == '\n') {
                kept += c;
                ++lineEnds;
                lineBytes = 0;
            } else if (lineBytes < maxLineBytes) {
                kept += c;
                ++lineBytes;
            }
        }
    }
    if (in.bad()) return std::nullopt;
    return kept;
}

// Read once: umask can only be read by setting it.
static mode_t ProcessUmask()
{
    static const mode_t mask = [] {
        const mode_t current = umask(022);
        umask(current);
        return current;
    }();
    return mask;
}

// The file a path finally names: symbolic links followed (relative targets from the link's
// folder), stopping at the first name that is not a link, whether it exists or not.
static std::optional<fs::path> FinalTarget(const fs::path& path)
{
    constexpr int kMaxLinks = 40;  // the kernel's own limit on a chain of links
    fs::path current = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        const fs::path target = fs::read_symlink(current, error);
        if (error) return std::nullopt;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return std::nullopt;  // a loop
}

// Whether an existing file may be replaced, and the mode and owner its replacement takes over.
struct ReplacedFile {
    bool exists = false;
    struct stat facts {};
};

// A file that is there but cannot be read may hold what the player wants kept, and one the
// player may not write (read-only, or someone else's) was made so on purpose: neither is
// replaced. Root passes both tests, as the kernel lets it.
static std::optional<ReplacedFile> CheckReplaceable(const std::string& target)
{
    ReplacedFile replaced;
    if (stat(target.c_str(), &replaced.facts) != 0) {
        if (errno == ENOENT) return replaced;
        return std::nullopt;
    }
    replaced.exists = true;
    if (!S_ISREG(replaced.facts.st_mode)) return std::nullopt;
    const int probe = open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (probe < 0) return std::nullopt;
    close(probe);
    if (access(target.c_str(), W_OK) != 0) return std::nullopt;
    return replaced;
}

static bool Fails(const SaveFault& fault, SaveStep step) { return fault.step == step; }

// An injected fault looks to the caller like a full disk.
static bool Injected()
{
    errno = ENOSPC;
    return false;
}

static bool WriteAll(int fd, const std::string& bytes, const SaveFault& fault)
{
    size_t written = 0;
    int32_t calls = 0;
    while (written < bytes.size()) {
        size_t asked = bytes.size() - written;
        if (fault.writeLimit > 0) asked = std::min(asked, fault.writeLimit);
        if (Fails(fault, SaveStep::Write) && ++calls == fault.write) return Injected();
        const ssize_t n = write(fd, bytes.data() + written, asked);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// The replacement keeps the old file's permission bits and, where the process may, its owner
// (changing the owner back is only possible for root, or within the player's own groups); a new
// file gets the usual mode (the temporary file is made 0600).
static bool TakeOverMode(int fd, const ReplacedFile& replaced, const SaveFault& fault)
{
    if (Fails(fault, SaveStep::KeepModeAndOwner)) return Injected();
    if (!replaced.exists) return fchmod(fd, 0666 & ~ProcessUmask()) == 0;
    if (replaced.facts.st_uid != geteuid() || replaced.facts.st_gid != getegid()) {
        [[maybe_unused]] const int ignored = fchown(fd, replaced.facts.st_uid, replaced.facts.st_gid);
    }
    return fchmod(fd, replaced.facts.st_mode & 07777) == 0;
}

namespace {

// Names beside the replaced file, used only while its folder is locked: the new bytes on their
// way, and a second name for the old file until the folder is synced.
constexpr const char* kSavingSuffix = ".saving";
constexpr const char* kReplacedSuffix = ".replaced";

// The folder that holds the replaced file, open for syncing, and locked while it is open, so that
// two copies of the game saving at once take turns with the fixed names.
struct SaveFolder {
    int fd = -1;
    bool locked = false;
    SaveFolder() = default;
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    ~SaveFolder()
    {
        if (fd >= 0) close(fd);
    }
};

// Another copy's save holds the lock for a few milliseconds; one that hangs is waited for at most
// a second, and then the save goes on with a temporary name of its own.
bool LockFolder(int fd)
{
    constexpr int kAttempts = 100;
    constexpr timespec kPause{0, 10'000'000};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;  // no locks here (some network folders)
        nanosleep(&kPause, nullptr);
    }
    return false;
}

// What a killed save left under one of the fixed names: only a plain file is taken away.
void RemoveLeftover(const std::string& path)
{
    struct stat facts {};
    if (lstat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode)) unlink(path.c_str());
}

struct Temporary {
    std::string path;
    int fd = -1;
};

std::optional<Temporary> CreateTemporary(const std::string& target, const SaveFolder& folder, const SaveFault& fault)
{
    if (Fails(fault, SaveStep::CreateTemporary)) {
        Injected();
        return std::nullopt;
    }
    Temporary temporary;
    if (folder.locked) {
        temporary.path = target + kSavingSuffix;
        RemoveLeftover(temporary.path);
        temporary.fd = open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (temporary.fd < 0) {  // not locked, or something that is not a file holds the fixed name
        temporary.path = target + ".XXXXXX";
        temporary.fd = mkostemp(temporary.path.data(), O_CLOEXEC);
    }
    if (temporary.fd < 0) return std::nullopt;
    return temporary;
}

bool FillTemporary(const Temporary& temporary, const std::string& bytes, const ReplacedFile& replaced,
                   const SaveFault& fault)
{
    const bool written = WriteAll(temporary.fd, bytes, fault);
    const bool synced = written && (Fails(fault, SaveStep::SyncFile) ? Injected() : fsync(temporary.fd) == 0);
    const bool moded = synced && TakeOverMode(temporary.fd, replaced, fault);
    const bool closed = close(temporary.fd) == 0;
    return moded && closed;
}

// The old file under a second name, so that it can be put back if the folder cannot be synced.
// Empty when there is no old file, or the folder's file system has no hard links.
std::string KeepOldFile(const std::string& target, const ReplacedFile& replaced, const SaveFolder& folder)
{
    if (!replaced.exists || !folder.locked) return {};
    const std::string kept = target + kReplacedSuffix;
    RemoveLeftover(kept);
    return link(target.c_str(), kept.c_str()) == 0 ? kept : std::string();
}

// The rename is only on disk once the folder is; until then a crash could bring back the old file
// or lose both. A folder that cannot be synced gets the old file back, so the save fails whole.
bool SyncFolderOrPutBack(const std::string& target, const std::string& kept, const ReplacedFile& replaced,
                         const SaveFolder& folder, const SaveFault& fault)
{
    if (!Fails(fault, SaveStep::SyncFolder) && fsync(folder.fd) == 0) {
        if (!kept.empty()) unlink(kept.c_str());
        return true;
    }
    if (!kept.empty()) std::rename(kept.c_str(), target.c_str());
    else if (!replaced.exists) unlink(target.c_str());
    fsync(folder.fd);
    return false;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& bytes, const SaveFault& fault)
{
    if (!IsAbsolute(path.c_str())) return false;
    const std::optional<fs::path> finalTarget = FinalTarget(path);
    if (!finalTarget) return false;
    const std::string target = finalTarget->string();
    SaveFolder folder;
    folder.fd = open(finalTarget->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0) return false;  // a folder that cannot be opened cannot be synced either
    folder.locked = LockFolder(folder.fd);
    const std::optional<ReplacedFile> replaced = CheckReplaceable(target);
    if (!replaced) return false;
    const std::optional<Temporary> temporary = CreateTemporary(target, folder, fault);
    if (!temporary) return false;
    if (!FillTemporary(*temporary, bytes, *replaced, fault)) {
        unlink(temporary->path.c_str());
        return false;
    }
    const std::string kept = KeepOldFile(target, *replaced, folder);
    if (Fails(fault, SaveStep::Rename) || std::rename(temporary->path.c_str(), target.c_str()) != 0) {
        unlink(temporary->path.c_str());
        if (!kept.empty()) unlink(kept.c_str());
        return false;
    }
    return SyncFolderOrPutBack(target, kept, *replaced, folder, fault);
}
