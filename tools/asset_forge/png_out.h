// Writing the pictures as PNG files: 8 bits per channel, not interlaced, rows unfiltered so that
// the game inflates them as fast as possible at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How hard zlib looks for matches. Small pictures take the smallest file. The big full-screen
// pictures take zlib's fast match finder: its matches reach far back (rows above, not the pixel
// just before), which the game's inflater copies without waiting on the bytes it has just
// written, about ten times faster for a slightly larger file.
enum class PngPacking { Smallest, FastInflate };

// channels: 3 writes colour type 2 (RGB), 4 writes colour type 6 (RGBA).
bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels,
              PngPacking packing = PngPacking::Smallest);
