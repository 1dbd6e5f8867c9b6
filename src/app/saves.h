// What is kept between runs, saved with its outcome in the log: at shutdown, and the best times
// also as soon as a new best time has its name, so that a record survives however the run ends.
#pragma once

#include "app/program.h"

void SaveTopTen(Program& program);
void SaveSettings(Program& program);
