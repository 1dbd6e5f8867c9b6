#include "platform/memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <new>

// Figures from bench/peers, interleaved A/B series on the 2-core machines of 2026-12 (one rerun of
// a series moves them by a few milliseconds): fresh memory costs about 10 us per 4 KiB page fault
// there, so what start-up faults in shows directly in the time to the first picture.
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// From here on a block is mapped on its own. The default window's canvas-sized images (960 x 540
// x 3, 1.5 MB) are above it: with huge pages they fault in at once (-6 ms to the first picture).
constexpr size_t kBigBlock = size_t{1} << 20;

size_t MappedSize(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void TuneAllocator()
{
    // One heap for every thread: start-up's workers are short-lived, and a heap each would be fresh
    // memory to fault in and keep after they end (-8.5 ms of start-up CPU).
    mallopt(M_ARENA_MAX, 1);
    // Blocks below the pixel blocks' threshold (the explosion sheet, decoding buffers) come from that
    // heap, and up to 4 MiB of what is freed stays there for the next ones instead of being faulted
    // in afresh; the big pixel blocks never pass through it.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kBigBlock));
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
}

// At 58 x 30 cells of the largest box size the canvas, the snapshot and the fitted title are
// 29 MB each: with huge pages advised that window maps in 81 ms instead of 156 ms.
void* AllocatePixels(size_t bytes)
{
    if (bytes < kBigBlock) return ::operator new(bytes);
    // Mapped with room to spare, then trimmed to a block that starts on a huge-page boundary.
    const size_t size = MappedSize(bytes);
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<char*>(mapped);
    auto* block = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1));
    if (block > start) munmap(start, static_cast<size_t>(block - start));
    const size_t tail = static_cast<size_t>(start + size + kHugePage - (block + size));
    if (tail > 0) munmap(block + size, tail);
    madvise(block, size, MADV_HUGEPAGE);  // only advice: without huge pages it is ordinary memory
    return block;
}

void FreePixels(void* block, size_t bytes)
{
    if (bytes < kBigBlock) return ::operator delete(block);
    munmap(block, MappedSize(bytes));
}
