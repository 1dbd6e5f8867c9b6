#include <malloc.h>

#include "app/startup.h"

int main(int argc, char** argv)
{
    // One heap for every thread: start-up's workers are short-lived, and a heap of their own
    // each would be fresh memory to fault in, kept after they end.
    mallopt(M_ARENA_MAX, 1);
    Program program;
    for (int i = 1; i < argc; ++i) program.arguments.emplace_back(argv[i]);
    return RunProgram(program);
}
