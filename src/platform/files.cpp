#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

static bool WriteAll(int fd, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// The replacement keeps the old file's permission bits and, where the process may, its owner;
// a new file gets the usual mode (mkstemp makes 0600).
static void TakeOverMode(int fd, const ReplacedFile& replaced)
{
    if (!replaced.exists) {
        fchmod(fd, 0666 & ~ProcessUmask());
        return;
    }
    if (replaced.facts.st_uid != geteuid() || replaced.facts.st_gid != getegid()) {
        [[maybe_unused]] const int ignored = fchown(fd, replaced.facts.st_uid, replaced.facts.st_gid);
    }
    fchmod(fd, replaced.facts.st_mode & 07777);
}

bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    if (!IsAbsolute(path.c_str())) return false;
    const std::optional<fs::path> target = FinalTarget(path);
    if (!target) return false;
    const std::optional<ReplacedFile> replaced = CheckReplaceable(target->string());
    if (!replaced) return false;
    std::string temporary = target->string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    const bool complete = WriteAll(fd, bytes) && fsync(fd) == 0;
    TakeOverMode(fd, *replaced);
    const bool closed = close(fd) == 0;
    if (complete && closed && std::rename(temporary.c_str(), target->c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}
