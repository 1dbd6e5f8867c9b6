/*
 * Tunes the allocator, keeps the arguments after argv[0] and runs the program.
 */
#include "app/startup.h"
#include "platform/memory.h"

int main(int argc, char** argv)
{
    TuneAllocator();
    Program program;
    for (int i = 1; i < argc; ++i) program.arguments.emplace_back(argv[i]);
    return RunProgram(program);
}
