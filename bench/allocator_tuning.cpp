// The benchmarks measure the allocator the game ships with: tuned before any benchmark runs.
#include "platform/memory.h"

namespace {
[[maybe_unused]] const bool tuned = (TuneAllocator(), true);
}  // namespace
