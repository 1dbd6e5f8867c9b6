// Files and folders: the program's folder, the per-user data folder, folder creation and
// whole-file reading and atomic replacement. Folder texts end in "/".
#pragma once

#include <cstdint>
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

// The whole file, or nothing if it cannot be read or is larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t maxBytes);
// At most the first maxBytes of the file, or nothing if it cannot be read. Paths are absolute:
// a relative one is refused by the readers and by ReplaceFile.
std::optional<std::string> ReadFileStart(const std::string& path, uint64_t maxBytes);
// The first maxLines lines of the file (LF, CR or CR LF each count), every line cut to its first
// maxLineBytes bytes and its ending kept, so that a hostile line costs no memory; reading stops
// after maxScanBytes. Nothing if the file cannot be read.
std::optional<std::string> ReadLineStarts(const std::string& path, int32_t maxLines, size_t maxLineBytes,
                                          uint64_t maxScanBytes);
// The steps of a save, in the order ReplaceFile takes them.
enum class SaveStep { None, CreateTemporary, Write, SyncFile, KeepModeAndOwner, Rename, SyncFolder };

// A fault a test injects into a save: the step fails as if the system had refused it. For Write,
// `write` says which write call fails (1 is the first), and `writeLimit`, when not 0, caps what one
// write call takes, so that a save takes several.
struct SaveFault {
    SaveStep step = SaveStep::None;
    int32_t write = 1;
    size_t writeLimit = 0;
};

// Writes bytes to a temporary file in the same folder, syncs it, renames it over path and syncs
// the folder, so that the old file stays whole if anything fails and the new one survives a crash
// once this returns true. Through a symbolic link the file it points to is replaced (in its own
// folder) and the link kept; a replaced file keeps its permission bits. A file that exists but
// cannot be read, or may not be written, is left alone: false. While the folder is locked against
// other saves of this program, the temporary file has a fixed name beside the file, so one that a
// killed save left behind is taken away by the next save instead of piling up.
bool ReplaceFile(const std::string& path, const std::string& bytes, const SaveFault& fault = {});
