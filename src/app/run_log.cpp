/*
 * Writes the diagnostic log only when the first argument asks for it. StartDiagnosticLog opens the
 * file and writes a header of system facts, fixed game details, folders and the initial settings.
 * LogAvailableLanguages then adds the languages found, and LogSettingsChange appends a block after
 * each settings change. These later writers do not check the argument again; they write through
 * the same log object that StartDiagnosticLog enabled.
 */
#include "app/run_log.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/system_facts.h"
#include "platform/window.h"

namespace {

constexpr int32_t kOperatingSystemCode = 200;  // any system other than the listed Windows versions

// Writes the eight settings in one fixed order, shared by the header and every change block; the
// difficulty is written as its enum's integer.
void WriteSettings(DiagnosticLog& log, const GameSettings& settings)
{
    WriteLogField(log, "Language:", settings.language);
    WriteLogField(log, "Boxsize:", std::to_string(settings.boxSize));
    WriteLogField(log, "Difficulty:", std::to_string(static_cast<int32_t>(settings.difficulty)));
    WriteLogField(log, "Columns:", std::to_string(settings.columns));
    WriteLogField(log, "Rows:", std::to_string(settings.rows));
    WriteLogField(log, "Mines:", std::to_string(settings.mines));
    WriteLogField(log, "Sound:", std::to_string(settings.sound));
    WriteLogField(log, "CenterWindow:", std::to_string(settings.centerWindow));
}

void WriteHeader(Program& program, const std::string& startTime)
{
    DiagnosticLog& log = program.services.log;
    // The same start time heads the file and also names it.
    WriteLogLine(log, startTime);
    WriteLogLine(log, "");
    WriteLogLine(log, "[SYSTEM DETAILS]");
    WriteLogField(log, "CPU Name:", ProcessorName());
    WriteLogField(log, "Total CPU cores:", std::to_string(ProcessorCount()));
    WriteLogField(log, "Available CPU cores:", std::to_string(AvailableProcessorCount()));
    WriteLogField(log, "Total physical memory:", std::to_string(TotalMemoryBytes()));
    WriteLogField(log, "Free physical memory:", std::to_string(AvailableMemoryBytes()));
    WriteLogField(log, "Number of desktops:", std::to_string(DisplayCount()));
    WriteLogField(log, "Operating system:", std::to_string(kOperatingSystemCode));
    WriteLogLine(log, "");
    WriteLogLine(log, "[GAME DETAILS]");
    WriteLogField(log, "Title:", "Dravelock");
    WriteLogField(log, "Family:", "Lanternix");
    WriteLogField(log, "Version:", "2.0");
    WriteLogField(log, "Directory:", "brackenwold game studio\\Dravelock");
    WriteLogField(log, "Bit:", "(x86)");
    WriteLogLine(log, "");
    WriteLogLine(log, "[CODE SUBSYSTEMS]");
    WriteLogField(log, "Language:", "2.0");
    WriteLogField(log, "Log:", "1.2");
    WriteLogLine(log, "");
    WriteLogLine(log, "[PATHS]");
    WriteLogField(log, "GameDir:", program.folders.gameDir);
    WriteLogField(log, "UserDir:", program.folders.userDir);
    WriteLogField(log, "SaveTo:", program.folders.saveTo);
    WriteLogLine(log, "");
    WriteLogLine(log, "[INITIAL SETTINGS]");
    WriteSettings(log, program.kept.settings);
}

}  // namespace

bool LogRequested(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) return false;
    const std::string& first = arguments.front();
    // The length test comes first, so std::equal never reads past either sequence. Only the
    // argument's lowercase ASCII letters are raised, so "/log" and "/Log" match while a longer
    // argument such as "/LOGX" does not.
    return first.size() == 4 && std::equal(first.begin(), first.end(), "/LOG", [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b;
           });
}

void StartDiagnosticLog(Program& program)
{
    if (!LogRequested(program.arguments)) return;
    const std::string startTime = FormatDateTime("%yyyy-%mm-%dd--%hh-%ii-%ss", LocalNow());
    // With no folder to save into, the log that says so goes to the temporary folder.
    const std::string folder = program.folders.saveTo.empty() ? TemporaryFolder() : program.folders.saveTo;
    // A failed open returns before EnableLog, so the log is never enabled and no header is
    // written.
    if (!OpenLog(program.services.log, folder + "Log " + startTime + ".log", "Dravelock")) return;
    EnableLog(program.services.log);
    WriteHeader(program, startTime);
}

void LogAvailableLanguages(Program& program)
{
    WriteLogLine(program.services.log, "");
    WriteLogLine(program.services.log, "[AVAILABLE LANGUAGES]");
    // Writes one field per language, in the catalog's list order.
    for (const LanguageListItem& item : program.languages.list) WriteLogField(program.services.log, "Language:", item.displayName);
    WriteLogLine(program.services.log, "");
    WriteLogLine(program.services.log, "[STARTING GAME]");
}

void LogSettingsChange(Program& program)
{
    DiagnosticLog& log = program.services.log;
    WriteLogLine(log, "");
    WriteLogLine(log, "CHANGE SETTINGS");
    // The size is computed from the settings now in force, so this must run after they are
    // applied.
    const CanvasSize size = CanvasSizeInForce(program);
    WriteLogField(log, "Windowwidth:", std::to_string(size.width));
    WriteLogField(log, "Windowheight:", std::to_string(size.height));
    WriteSettings(log, program.kept.settings);
}
