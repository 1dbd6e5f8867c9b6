// The optional diagnostic log: label lines written through WriteLogLine, which does nothing
// while the log is off.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct DiagnosticLog {
    std::unique_ptr<std::FILE, FileCloser> file;
    bool enabled = false;
    // Lines written while a place is kept for lines that a step will know only later. They reach
    // the file at once, where the place begins, and are kept here too: filling the place writes
    // its lines and then these again, so the file ends in the right order.
    std::optional<std::string> waiting;
    long placeOffset = 0;
};

// Creates the file (or empties a plain file of that name) and writes the first line; the log is
// not enabled yet. False, with no file, when anything but such a file is at the name.
bool OpenLog(DiagnosticLog& log, const std::string& path, std::string_view firstLine);
void EnableLog(DiagnosticLog& log);
// Writes the text and CR LF when the log is on.
void WriteLogLine(DiagnosticLog& log, std::string_view text);
// "label<TAB>value"
void WriteLogField(DiagnosticLog& log, std::string_view label, std::string_view value);
void WriteLogOutcome(DiagnosticLog& log, std::string_view label, bool ok);
// The text of such lines: "label<TAB>value", "label<TAB>OK" or "label<TAB>FAILED".
std::string LogFieldText(std::string_view label, std::string_view value);
std::string LogOutcomeText(std::string_view label, bool ok);
// Keeps the log's place here: FillLogPlace writes the lines of this place and then, again, the
// lines written since, which are in the file meanwhile. Nothing while the log is off.
void ReserveLogPlace(DiagnosticLog& log);
void FillLogPlace(DiagnosticLog& log, const std::vector<std::string>& lines);
// Closes the file (a place never filled stays empty).
void CloseLog(DiagnosticLog& log);
