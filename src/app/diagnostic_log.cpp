#include "app/diagnostic_log.h"

#include <utility>

#include "platform/files.h"

// Each line goes to the file as it is written, so that a crash or a kill keeps every line before it.
static void WriteRaw(std::FILE* file, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), file);
    std::fwrite("\r\n", 1, 2, file);
    std::fflush(file);
}

bool OpenLog(DiagnosticLog& log, const std::string& path, std::string_view firstLine)
{
    // Made like the saves make their files: a link, a pipe or anything else put at the log's name
    // is never written through or waited for, and the game then runs without the log.
    FileHandle created = CreateForWriting(path);
    if (!created) return false;
    log.file.reset(fdopen(created.fd, "wb"));
    if (!log.file) return false;
    created.Release();
    WriteRaw(log.file.get(), firstLine);
    return true;
}

void EnableLog(DiagnosticLog& log) { log.enabled = log.file != nullptr; }

void WriteLogLine(DiagnosticLog& log, std::string_view text)
{
    if (!log.enabled) return;
    if (!log.file) {
        log.enabled = false;
        return;
    }
    if (log.waiting) {
        log.waiting->append(text);
        log.waiting->append("\r\n");
    }
    WriteRaw(log.file.get(), text);
}

std::string LogFieldText(std::string_view label, std::string_view value)
{
    std::string line(label);
    line += '\t';
    line += value;
    return line;
}

std::string LogOutcomeText(std::string_view label, bool ok) { return LogFieldText(label, ok ? "OK" : "FAILED"); }

void ReserveLogPlace(DiagnosticLog& log)
{
    if (!log.enabled || log.waiting || !log.file) return;
    log.waiting.emplace();
    log.placeOffset = std::ftell(log.file.get());
}

// The place's lines and the ones written since are at least as long as those alone, so writing
// them from the place onward leaves nothing of the earlier copy behind.
void FillLogPlace(DiagnosticLog& log, const std::vector<std::string>& lines)
{
    std::optional<std::string> waiting = std::exchange(log.waiting, std::nullopt);
    if (!waiting || !log.file) {
        for (const std::string& line : lines) WriteLogLine(log, line);
        return;
    }
    std::fseek(log.file.get(), log.placeOffset, SEEK_SET);
    for (const std::string& line : lines) WriteLogLine(log, line);
    std::fwrite(waiting->data(), 1, waiting->size(), log.file.get());
    std::fflush(log.file.get());
}

void WriteLogField(DiagnosticLog& log, std::string_view label, std::string_view value)
{
    if (log.enabled) WriteLogLine(log, LogFieldText(label, value));
}

void WriteLogOutcome(DiagnosticLog& log, std::string_view label, bool ok)
{
    if (log.enabled) WriteLogLine(log, LogOutcomeText(label, ok));
}

void CloseLog(DiagnosticLog& log)
{
    log.waiting.reset();
    log.file.reset();
    log.enabled = false;
}
