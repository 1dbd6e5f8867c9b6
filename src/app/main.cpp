#include <malloc.h>

#include "app/startup.h"

int main(int argc, char** argv)
{
    // One heap for every thread: start-up's workers are short-lived, and a heap of their own
    // each would be fresh memory to fault in, kept after they end.
    mallopt(M_ARENA_MAX, 1);
    // Blocks up to a megabyte (the explosion sheet, decoding buffers) come from that heap, and
    // what is freed stays for the next ones instead of being faulted in afresh; bigger pixel
    // blocks are mapped on their own anyway.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
    Program program;
    for (int i = 1; i < argc; ++i) program.arguments.emplace_back(argv[i]);
    return RunProgram(program);
}
