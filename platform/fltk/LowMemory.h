// How the program ends when memory runs out: with one line that says so and status 1,
// never with an uncaught exception or a crash.
#pragma once

namespace platform::fltk {

// From now on a failed allocation of C++ (FLTK's, the kit's) ends the program so instead
// of throwing std::bad_alloc. Under a limit on the address space (ulimit -v) or on the
// data segment (ulimit -d), so does any crash until StartedUp: Mesa's drivers do not check
// all of their allocations, and under such a limit they crash as they come up or compile
// their first shaders; and what the libraries say meanwhile goes nowhere: the program's
// own line says what happened. Call once, on the screen's thread, before anything else.
void EndCleanlyWhenMemoryRunsOut();

// The program is up (its first frame is on the screen): a crash from now on is a crash.
void StartedUp();

}  // namespace platform::fltk
