// What is kept between runs, saved with its outcome in the log: at shutdown, and the best times
// also as soon as a new best time has its name, so that a record survives however the run ends.
// The best times saved are those in the file with this run's records entered, so that a second
// copy of the game running at the same time never drops a record of the other; the preferences
// are the settings last applied.
#pragma once

#include "app/program.h"

void SaveTopTen(Program& program);
void SaveSettings(Program& program);
