/*
 * Each save's outcome goes into the log under its own label; the best times are saved together
 * with this run's confirmed records, and each save passes on the save fault a test may set.
 */
#include "app/saves.h"

#include "storage/best_time_file.h"
#include "storage/preferences.h"

void SaveTopTen(Program& program)
{
    WriteLogOutcome(program.services.log, "Saving TopTen:",
                    SaveBestTimes(program.kept.bestTimes, program.kept.confirmedBestTimes, program.folders.saveTo,
                                  program.platform.saveFault));
}

void SaveSettings(Program& program)
{
    WriteLogOutcome(program.services.log, "Saving Preferences:",
                    SavePreferences(program.kept.settings, program.folders.saveTo, program.platform.saveFault));
}
