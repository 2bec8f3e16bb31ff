#pragma once

// --help and --version, which every program answers before it does anything
// else: no display, sound, settings or file is touched, so they work on any
// terminal. Plain C library only, so a program can ask before it makes its
// application object.

#include <cstdio>
#include <cstring>
#include <optional>

namespace CommandLineAnswers {

// The program's name and version, as --version prints it.
inline void PrintVersion(const char* program)
{
    std::printf("%s %s\n", program, KARUTEO_VERSION);
}

// When an argument is --help (or -h) or --version: prints the usage or the
// version on standard output and returns the exit status 0. Otherwise
// nothing, and the program goes on.
inline std::optional<int> HelpOrVersion(int argc, char** argv, const char* program, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            PrintVersion(program);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace CommandLineAnswers
