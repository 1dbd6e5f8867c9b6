// The fuzz targets: every reader of bytes from outside the program, fed arbitrary bytes. Each
// returns false when what it read breaks a rule the program relies on; a crash, a leak or
// undefined behaviour is caught by the sanitizers. libFuzzer calls them through
// LLVMFuzzerTestOneInput (built by scripts/fuzz with clang); the test suite replays the seed
// corpora and the past crash inputs through the same functions with any compiler.
#pragma once

#include <cstddef>
#include <cstdint>

bool FuzzPreferences(const uint8_t* data, size_t size);
bool FuzzBestTimes(const uint8_t* data, size_t size);
bool FuzzLanguageText(const uint8_t* data, size_t size);
bool FuzzLanguageZip(const uint8_t* data, size_t size);
bool FuzzLanguageFolder(const uint8_t* data, size_t size);

// The libFuzzer entry for one target: a broken rule stops the run like a crash.
#ifdef DRAVELOCK_LIBFUZZER
#define DRAVELOCK_FUZZ_ENTRY(target)                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)          \
    {                                                                                 \
        if (!target(data, size)) __builtin_trap();                                    \
        return 0;                                                                     \
    }
#else
#define DRAVELOCK_FUZZ_ENTRY(target)
#endif
