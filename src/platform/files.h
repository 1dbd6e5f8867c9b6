// Files and folders: the program's folder, the per-user data folder, folder creation and
// whole-file reading and atomic replacement. Folder texts end in "/".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The folder of the running executable, links resolved; empty if it cannot be read.
std::string ProgramFolder();
// $XDG_DATA_HOME, else the home folder + ".local/share"; empty when there is no home folder.
std::string UserDataFolder();
std::string TemporaryFolder();

bool FolderExists(const std::string& path);
bool FileExists(const std::string& path);
// Creates the folder and every missing parent; true if it exists afterwards.
bool CreateFolders(const std::string& path);

// An open file descriptor, closed with its owner.
struct FileHandle {
    int fd = -1;
    FileHandle() = default;
    explicit FileHandle(int descriptor) : fd(descriptor) {}
    FileHandle(FileHandle&& other) noexcept : fd(other.Release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();
    explicit operator bool() const { return fd >= 0; }
    // The descriptor, no longer closed by this handle.
    int Release();
};

// A regular file opened for reading, the one way every reader opens a file of outside bytes. The
// name is not looked at first: the open never waits (as a pipe or a device at the name would make
// it) and what it opened is checked on the descriptor, so a pipe, a device, a folder or a link to
// one is refused even when it took the name a moment before. Paths are absolute: a relative one is
// refused. Not open when refused.
FileHandle OpenForReading(const std::string& path);
// The file at path, made or emptied and open for writing, as the log is opened: never through a
// link (a dangling one included), never anything but a regular file with that one name (a pipe, a
// device, a folder or a file with a second name is left alone), never waiting. Not open then.
FileHandle CreateForWriting(const std::string& path);

// The whole file, or nothing if it cannot be read or is larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t maxBytes);
// At most the first maxBytes of the file, or nothing if it cannot be read (OpenForReading).
std::optional<std::string> ReadFileStart(const std::string& path, uint64_t maxBytes);
// The first maxLines lines of the file (LF, CR or CR LF each count), every line cut to its first
// maxLineBytes bytes and its ending kept, so that a hostile line costs no memory; reading stops
// after maxScanBytes. Nothing if the file cannot be read (OpenForReading).
std::optional<std::string> ReadLineStarts(const std::string& path, int32_t maxLines, size_t maxLineBytes,
                                          uint64_t maxScanBytes);
// The steps of a save, in the order a save takes them.
enum class SaveStep { None, CreateTemporary, Write, SyncFile, KeepModeAndOwner, KeepOldFile, Rename, SyncFolder };

// A fault a test injects into a save: the step fails as if the system had refused it. For Write,
// `write` says which write call fails (1 is the first), and `writeLimit`, when not 0, caps what one
// write call takes, so that a save takes several. The flags make the folder behave like one on a
// file system without locks, or without hard links.
struct SaveFault {
    SaveStep step = SaveStep::None;
    int32_t write = 1;
    size_t writeLimit = 0;
    bool noLocks = false;
    bool noHardLinks = false;
};

// What a save makes of the file it finds: new bytes, or the file kept as it is.
struct FileRewrite {
    bool keep = false;
    std::string bytes;
};
// Called by a save with the file's path (links followed) and whether a file is there: what to write,
// or nothing when the file cannot be read, and the save then fails.
using MakeRewrite = std::function<std::optional<FileRewrite>(const std::string& target, bool exists)>;

// Writes bytes to a temporary file in the same folder, syncs it, renames it over path and syncs
// the folder, so that the old file stays whole if anything fails and the new one survives a crash
// once this returns true. Through a symbolic link the file it points to is replaced (in its own
// folder) and the link kept; a replaced file keeps its permission bits. A file that exists but
// cannot be read, or may not be written, is left alone: false.
// A save holds the folder's lock against other saves of this program from start to end; while
// another one holds it (a second or more) nothing is done: false. The old file keeps a second name
// until the folder is synced, so that it can be put back if that fails; where that second name
// cannot be made (a hard link, or else a copy) the save does not go ahead. Names beside the file
// are the file's name with ".saving" or ".replaced", or with "-" and six letters or digits after
// that where the fixed name is taken by something else or the folder has no locks; what a killed
// save left under such a name, a plain file, is taken away by the next save, and nothing else is.
bool ReplaceFile(const std::string& path, const std::string& bytes, const SaveFault& fault = {});
// A save as ReplaceFile's whose bytes are made from the file as it is once the folder is locked,
// so that what another copy of the program saved a moment before is seen.
bool RewriteFile(const std::string& path, const MakeRewrite& rewrite, const SaveFault& fault = {});
