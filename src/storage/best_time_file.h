// "Dravelock.scores": slots 0 to 9 of the easy, medium and hard tables, a name line and a time
// line each, 60 lines in all.
#pragma once

#include <string>
#include <string_view>

#include "game/best_times.h"
#include "platform/files.h"

inline constexpr const char* kBestTimeFile = "Dravelock.scores";
// More than a row of the top ten can show; a longer name is kept and shown cut to this.
inline constexpr size_t kMaxBestTimeNameCharacters = 64;

// The tables as the file holds them; lines past its end give empty names and time 0. Names are
// cut to kMaxBestTimeNameCharacters and a time below zero reads as zero.
BestTimeTables ParseBestTimes(std::string_view bytes);
std::string BestTimesBytes(const BestTimeTables& tables);
// Reads folder + "Dravelock.scores", or gives the defaults when it cannot be read.
BestTimeTables LoadBestTimes(const std::string& folder);
// Replaces folder + "Dravelock.scores" as a whole unless it already reads as these tables; false
// leaves the old file as it was.
bool SaveBestTimes(const BestTimeTables& tables, const std::string& folder, const SaveFault& fault = {});
