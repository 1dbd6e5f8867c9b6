/*
 * Encodes the canvas as a PNG, writes it to the save folder under a name built from the local date
 * and time, and logs whether it was saved.
 */
#include "app/screenshot.h"

#include "platform/files.h"
#include "platform/png.h"

std::string ScreenshotPath(const std::string& folder, const LocalDateTime& time)
{
    // The name is appended directly, so the folder must already end in a slash.
    return folder + "Dravelock " + FormatDateTime("%dd-%mm-%yyyy %hh-%ii-%ss", time) + ".png";
}

void TakeScreenshot(Program& program)
{
    // A canvas that fails to encode is logged as not saved.
    bool saved = false;
    if (const std::optional<std::string> png = EncodePng(program.screen.canvas)) {
        saved = ReplaceFile(ScreenshotPath(program.folders.saveTo, LocalNow()), *png);
    }
    WriteLogOutcome(program.services.log, "Saving screenshot:", saved);
}
