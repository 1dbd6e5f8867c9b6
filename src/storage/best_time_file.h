// "Dravelock.scores": slots 0 to 9 of the easy, medium and hard tables, a name line and a time
// line each, 60 lines in all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
// Saves the best times into folder + "Dravelock.scores": the tables that file holds when the save
// has the folder to itself (the tables given when there is no file), with the best times
// confirmed in this run entered that it does not hold yet, so that what another copy of the game
// saved meanwhile stays. A file that already reads as the result is left as it is. The tables
// given become that result. False leaves the old file as it was.
bool SaveBestTimes(BestTimeTables& tables, const std::vector<ConfirmedBestTime>& confirmed, const std::string& folder,
                   const SaveFault& fault = {});
