#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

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

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        if (fd >= 0) close(fd);
        fd = other.Release();
    }
    return *this;
}

FileHandle::~FileHandle()
{
    if (fd >= 0) close(fd);
}

int FileHandle::Release() { return std::exchange(fd, -1); }

// What a descriptor that passed the open holds: only a regular file is read or written. errno says
// why not, as an open that failed would.
static FileHandle OnlyARegularFile(FileHandle file, struct stat* facts = nullptr)
{
    struct stat own {};
    struct stat& checked = facts ? *facts : own;
    if (!file || fstat(file.fd, &checked) != 0) return {};
    if (!S_ISREG(checked.st_mode)) {
        errno = S_ISDIR(checked.st_mode) ? EISDIR : ENXIO;
        return {};
    }
    return file;
}

// O_NONBLOCK lets the open of a pipe or a device return at once; on the regular file that is all
// that is kept, it changes nothing.
constexpr int kNeverWait = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

FileHandle OpenForReading(const std::string& path)
{
    if (!IsAbsolute(path.c_str())) return {};
    return OnlyARegularFile(FileHandle(open(path.c_str(), O_RDONLY | kNeverWait)));
}

FileHandle CreateForWriting(const std::string& path)
{
    if (!IsAbsolute(path.c_str())) return {};
    struct stat facts {};
    FileHandle file = OnlyARegularFile(FileHandle(open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | kNeverWait, 0666)),
                                       &facts);
    // A second name (a hard link) may be the player's own file under the log's name.
    if (!file || facts.st_nlink != 1 || ftruncate(file.fd, 0) != 0) return {};
    return file;
}

// At most count bytes into buffer; 0 at the end, below 0 on an error.
static ssize_t ReadSome(int fd, char* buffer, size_t count)
{
    for (;;) {
        const ssize_t n = read(fd, buffer, count);
        if (n >= 0 || errno != EINTR) return n;
    }
}

std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t maxBytes)
{
    std::optional<std::string> bytes = ReadFileStart(path, maxBytes + 1);
    if (bytes && bytes->size() > maxBytes) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadFileStart(const std::string& path, uint64_t maxBytes)
{
    const FileHandle file = OpenForReading(path);
    if (!file) return std::nullopt;
    std::string bytes(static_cast<size_t>(std::min<uint64_t>(maxBytes, 1 << 16)), '\0');
    size_t filled = 0;
    while (filled < maxBytes) {
        if (filled == bytes.size()) bytes.resize(static_cast<size_t>(std::min<uint64_t>(maxBytes, bytes.size() * 2)));
        const ssize_t n = ReadSome(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> ReadLineStarts(const std::string& path, int32_t maxLines, size_t maxLineBytes,
                                          uint64_t maxScanBytes)
{
    const FileHandle file = OpenForReading(path);
    if (!file) return std::nullopt;
    std::string kept;
    int32_t lineEnds = 0;  // a CR LF counts twice here, so enough is read for either ending
    size_t lineBytes = 0;
    uint64_t scanned = 0;
    char chunk[1 << 16];
    while (lineEnds < 2 * maxLines && scanned < maxScanBytes) {
        const ssize_t n = ReadSome(file.fd, chunk, sizeof chunk);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        const auto count = static_cast<size_t>(n);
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
    struct stat named {};
    if (lstat(target.c_str(), &named) != 0) {
        if (errno == ENOENT) return replaced;
        return std::nullopt;
    }
    replaced.exists = true;
    const FileHandle probe = OnlyARegularFile(FileHandle(open(target.c_str(), O_RDONLY | kNeverWait)), &replaced.facts);
    if (!probe || access(target.c_str(), W_OK) != 0) return std::nullopt;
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

// A new file gets the usual mode; a file made in place of another takes over its permission bits
// and, where the process may, its owner (changing the owner back is only possible for root, or
// within the player's own groups). Files are made 0600 until then.
static bool TakeOverMode(int fd, const ReplacedFile& replaced)
{
    if (!replaced.exists) return fchmod(fd, 0666 & ~ProcessUmask()) == 0;
    if (replaced.facts.st_uid != geteuid() || replaced.facts.st_gid != getegid()) {
        [[maybe_unused]] const int ignored = fchown(fd, replaced.facts.st_uid, replaced.facts.st_gid);
    }
    return fchmod(fd, replaced.facts.st_mode & 07777) == 0;
}

namespace {

// Names beside the replaced file: the new bytes on their way, and a second name for the old file
// until the folder is synced. The fixed names serve while the folder is locked; a name of the
// same start with "-" and six letters or digits after it where the fixed one is taken by something
// that is not a file, or where the folder has no locks.
constexpr const char* kSavingSuffix = ".saving";
constexpr const char* kReplacedSuffix = ".replaced";
constexpr size_t kUniqueLetters = 6;

bool IsLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string UniqueName(const std::string& fixed)
{
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    unsigned char random[kUniqueLetters] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        const auto seed = static_cast<uint64_t>(std::time(nullptr)) ^ (static_cast<uint64_t>(getpid()) << 20) ^
                          static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&random));
        for (size_t i = 0; i < kUniqueLetters; ++i) random[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
    std::string name = fixed + "-";
    for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
    return name;
}

// Whether a name in the folder is one a save of the file named `file` makes beside it.
bool IsOwnName(const std::string& name, const std::string& file)
{
    for (const char* suffix : {kSavingSuffix, kReplacedSuffix}) {
        const std::string fixed = file + suffix;
        if (name == fixed) return true;
        if (name.size() == fixed.size() + 1 + kUniqueLetters && name.starts_with(fixed + "-") &&
            std::all_of(name.end() - kUniqueLetters, name.end(), IsLetterOrDigit)) {
            return true;
        }
    }
    return false;
}

enum class FolderLock { Held, Busy, None };

// The folder that holds the replaced file, open for syncing, and locked while it is open, so that
// two copies of the game saving at once take turns: with the fixed names, and with what each
// reads of the file before it writes it.
struct SaveFolder {
    FileHandle handle;
    FolderLock lock = FolderLock::None;
    int fd() const { return handle.fd; }
};

// Another copy's save holds the lock for a few milliseconds; one that hangs is waited for at most
// a second. Some network folders have no locks at all.
FolderLock LockFolder(int fd, const SaveFault& fault)
{
    if (fault.noLocks) return FolderLock::None;
    constexpr int kAttempts = 100;
    constexpr timespec kPause{0, 10'000'000};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock::Held;
        if (errno != EWOULDBLOCK && errno != EINTR) return FolderLock::None;
        nanosleep(&kPause, nullptr);
    }
    return FolderLock::Busy;
}

// What killed saves left beside the file: only plain files under the save's own names go. In a
// folder without locks a save of another copy could be under way under one of them; it then
// fails whole, as its rename finds nothing.
void RemoveLeftovers(const fs::path& target, const SaveFolder& folder)
{
    const int listed = dup(folder.fd());
    DIR* entries = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0) close(listed);
        return;
    }
    const std::string file = target.filename().string();
    while (const dirent* entry = readdir(entries)) {
        struct stat facts {};
        if (IsOwnName(entry->d_name, file) && fstatat(folder.fd(), entry->d_name, &facts, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(facts.st_mode)) {
            unlinkat(folder.fd(), entry->d_name, 0);
        }
    }
    closedir(entries);
}

// The fixed name while the folder is locked, else (or when something else holds it) unique ones,
// tried until make succeeds or fails for another reason than a name that is taken.
std::optional<std::string> MakeUnderOwnName(const std::string& fixed, const SaveFolder& folder,
                                            const std::function<bool(const std::string&)>& make)
{
    if (folder.lock == FolderLock::Held) {
        if (make(fixed)) return fixed;
        if (errno != EEXIST) return std::nullopt;
    }
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string unique = UniqueName(fixed);
        if (make(unique)) return unique;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

int CreateOwnFile(const std::string& path)
{
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
    const std::optional<std::string> path = MakeUnderOwnName(target + kSavingSuffix, folder, [&](const std::string& name) {
        temporary.fd = CreateOwnFile(name);
        return temporary.fd >= 0;
    });
    if (!path) return std::nullopt;
    temporary.path = *path;
    return temporary;
}

bool FillTemporary(const Temporary& temporary, const std::string& bytes, const ReplacedFile& replaced,
                   const SaveFault& fault)
{
    const bool written = WriteAll(temporary.fd, bytes, fault);
    const bool synced = written && (Fails(fault, SaveStep::SyncFile) ? Injected() : fsync(temporary.fd) == 0);
    const bool moded = synced && (Fails(fault, SaveStep::KeepModeAndOwner) ? Injected() : TakeOverMode(temporary.fd, replaced));
    const bool closed = close(temporary.fd) == 0;
    return moded && closed;
}

// A copy of the old file under a new name, synced, with its mode: the second name where the file
// system has no hard links.
bool CopyOldFile(const std::string& target, const ReplacedFile& replaced, const std::string& name)
{
    const FileHandle from = OpenForReading(target);
    if (!from) return false;
    FileHandle to(CreateOwnFile(name));
    if (!to) return false;
    char chunk[1 << 16];
    bool copied = true;
    for (;;) {
        const ssize_t n = ReadSome(from.fd, chunk, sizeof chunk);
        if (n <= 0) {
            copied = n == 0;
            break;
        }
        if (!WriteAll(to.fd, std::string(chunk, static_cast<size_t>(n)), {})) {
            copied = false;
            break;
        }
    }
    copied = copied && fsync(to.fd) == 0 && TakeOverMode(to.fd, replaced);
    if (!copied) {
        const int saved = errno;
        unlink(name.c_str());
        errno = saved == EEXIST ? EIO : saved;  // not "taken": another name would fare no better
    }
    return copied;
}

// The old file under a second name, so that it can be put back if the folder cannot be synced: a
// hard link, or a copy where there are none. Empty when there is no old file to keep (no put-back
// is needed: the new file is taken away); nothing when the old file cannot be kept, and the save
// must not go ahead.
std::optional<std::string> KeepOldFile(const std::string& target, const ReplacedFile& replaced,
                                       const SaveFolder& folder, const SaveFault& fault)
{
    if (!replaced.exists) return std::string();
    if (Fails(fault, SaveStep::KeepOldFile)) {
        Injected();
        return std::nullopt;
    }
    return MakeUnderOwnName(target + kReplacedSuffix, folder, [&](const std::string& name) {
        if (!fault.noHardLinks && link(target.c_str(), name.c_str()) == 0) return true;
        if (fault.noHardLinks) errno = EPERM;  // as on a FAT file system
        if (errno == EEXIST) return false;
        return CopyOldFile(target, replaced, name);
    });
}

// The rename is only on disk once the folder is; until then a crash could bring back the old file
// or lose both. A folder that cannot be synced gets the old file back, so the save fails whole.
bool SyncFolderOrPutBack(const std::string& target, const std::string& kept, const SaveFolder& folder,
                         const SaveFault& fault)
{
    if (!Fails(fault, SaveStep::SyncFolder) && fsync(folder.fd()) == 0) {
        if (!kept.empty()) unlink(kept.c_str());
        return true;
    }
    if (!kept.empty()) std::rename(kept.c_str(), target.c_str());
    else unlink(target.c_str());
    fsync(folder.fd());
    return false;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& bytes, const SaveFault& fault)
{
    return RewriteFile(path, [&](const std::string&, bool) { return std::optional<FileRewrite>({false, bytes}); },
                       fault);
}

bool RewriteFile(const std::string& path, const MakeRewrite& rewrite, const SaveFault& fault)
{
    if (!IsAbsolute(path.c_str())) return false;
    const std::optional<fs::path> finalTarget = FinalTarget(path);
    if (!finalTarget) return false;
    const std::string target = finalTarget->string();
    SaveFolder folder;
    folder.handle = FileHandle(open(finalTarget->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.handle) return false;  // a folder that cannot be opened cannot be synced either
    folder.lock = LockFolder(folder.fd(), fault);
    // Without the lock another save could be taking the same names, or writing what this one
    // would have to read first: this one waits for the next chance.
    if (folder.lock == FolderLock::Busy) return false;
    RemoveLeftovers(*finalTarget, folder);
    const std::optional<ReplacedFile> replaced = CheckReplaceable(target);
    if (!replaced) return false;
    const std::optional<FileRewrite> content = rewrite(target, replaced->exists);
    if (!content) return false;
    if (content->keep) return true;
    const std::optional<Temporary> temporary = CreateTemporary(target, folder, fault);
    if (!temporary) return false;
    if (!FillTemporary(*temporary, content->bytes, *replaced, fault)) {
        unlink(temporary->path.c_str());
        return false;
    }
    const std::optional<std::string> kept = KeepOldFile(target, *replaced, folder, fault);
    if (!kept || Fails(fault, SaveStep::Rename) || std::rename(temporary->path.c_str(), target.c_str()) != 0) {
        unlink(temporary->path.c_str());
        if (kept && !kept->empty()) unlink(kept->c_str());
        return false;
    }
    return SyncFolderOrPutBack(target, *kept, folder, fault);
}
