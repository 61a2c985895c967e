// Where a program that cannot go on says so: one line on its standard error.
#pragma once

#include <cstddef>

namespace platform::detail {

// Under a memory limit a start that fails makes the libraries beneath say their own last
// words first ("LLVM ERROR: out of memory", a driver that cannot be loaded), which blame
// the wrong thing; the program's one line says what happened. From MuteStandardError on,
// what is written to standard error goes nowhere, until UnmuteStandardError.
void MuteStandardError();
void UnmuteStandardError();

// The descriptor that last words go to: standard error as it was before any muting.
// Async-signal-safe.
int LastWordsDescriptor();

// Writes the line (ending in '\n') there. Async-signal-safe.
void SayLastWords(const char* line, size_t length);

}  // namespace platform::detail
