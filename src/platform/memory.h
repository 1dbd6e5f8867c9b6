// How the program uses memory, in one place: the allocator's tuning (applied by the program and by
// the benchmarks alike, so that they measure the allocator that ships) and the blocks that hold
// pixels. Each choice keeps its measured reason beside it in memory.cpp.
#pragma once

#include <cstddef>

// Call first thing in main(), before any thread starts.
void TuneAllocator();

// Pixel storage: blocks from a megabyte up are mapped on their own, start on a huge-page boundary
// with huge pages advised, and go back to the system when freed; smaller ones come from the heap.
void* AllocatePixels(size_t bytes);
void FreePixels(void* block, size_t bytes);

template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&)
    {
    }
    T* allocate(size_t count) { return static_cast<T*>(AllocatePixels(count * sizeof(T))); }
    void deallocate(T* block, size_t count) { FreePixels(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const PixelAllocator<U>&) const
    {
        return true;
    }
};
