#include "app/saves.h"

#include "storage/best_time_file.h"
#include "storage/preferences.h"

void SaveTopTen(Program& program)
{
    WriteLogOutcome(program.log, "Saving TopTen:",
                    SaveBestTimes(program.bestTimes, program.confirmedBestTimes, program.saveTo,
                                  program.platform.saveFault));
}

void SaveSettings(Program& program)
{
    WriteLogOutcome(program.log, "Saving Preferences:",
                    SavePreferences(program.settings, program.saveTo, program.platform.saveFault));
}
