#pragma once

// A broken expectation in a fuzz target aborts, which libFuzzer reports as a
// crash and saves the input for.

#include <cstdio>
#include <cstdlib>

inline void expect(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "Expectation broken: %s\n", what);
        std::abort();
    }
}
