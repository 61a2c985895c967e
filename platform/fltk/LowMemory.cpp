// How the program ends when memory runs out: with one line that says so and status 1,
// never with an uncaught exception or a crash.
#include "platform/fltk/LowMemory.h"

#include <FL/Fl.H>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "platform/internal/LastWords.h"
#include "platform/internal/MemoryLimit.h"
#include "platform/internal/ProgramName.h"

namespace platform::fltk {

namespace {

// Made before they are needed: when memory has run out there is none to make them, and a
// signal handler may only write one and exit.
struct LastWords {
  char text[256];
  size_t length = 0;

  void Set(const std::string& line) {
    length = std::min(line.size(), sizeof text);
    std::memcpy(text, line.data(), length);
  }
  [[noreturn]] void SayAndEnd() const {
    detail::SayLastWords(text, length);
    _exit(1);
  }
};
// A failed allocation; and a crash or an uncaught exception while starting under a limit,
// which may or may not have been for want of memory.
LastWords g_outOfMemory, g_failedUnderLimit;

// Under a memory limit, until the program is up.
std::atomic<bool> g_starting{false};
constexpr int kCrashes[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction g_before[std::size(kCrashes)];
std::terminate_handler g_terminateBefore = nullptr;

[[noreturn]] void EndOutOfMemory() { g_outOfMemory.SayAndEnd(); }
[[noreturn]] void EndUnderLimit() { g_failedUnderLimit.SayAndEnd(); }
void Crashed(int) { EndUnderLimit(); }

// FLTK's messages, in one line that names the program, as its other last words do, with
// the limit if any.
void SayFltkMessage(const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '.')) line.pop_back();
  line = std::string(detail::ProgramName()) + ": " + line + detail::MemoryLimitNote() + "\n";
  std::fflush(nullptr);
  detail::SayLastWords(line.data(), line.size());
}

// FLTK ends the program itself when it cannot go on (a display it cannot open, say).
void FltkFatal(const char* format, ...) {
  va_list args;
  va_start(args, format);
  SayFltkMessage(format, args);
  va_end(args);
  _exit(1);
}

// An error that FLTK may end the program after ("Unable to find fonts", when fontconfig
// gets no memory) or go on from.
void FltkError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  SayFltkMessage(format, args);
  va_end(args);
}

}  // namespace

void EndCleanlyWhenMemoryRunsOut() {
  const std::string note = detail::MemoryLimitNote() + "\n";
  g_outOfMemory.Set(std::string(detail::ProgramName()) + ": out of memory" + note);
  g_failedUnderLimit.Set(std::string(detail::ProgramName()) +
                         ": could not start within its memory" + note);
  std::set_new_handler(&EndOutOfMemory);
  Fl::fatal = &FltkFatal;
  Fl::error = &FltkError;
  if (detail::MemoryLimit() == 0 || g_starting.exchange(true)) return;
  detail::MuteStandardError();
  // A thread that cannot be started under the limit throws std::system_error, which
  // nothing catches; a driver that gets no memory crashes or aborts.
  g_terminateBefore = std::set_terminate(&EndUnderLimit);
  struct sigaction crashed {};
  crashed.sa_handler = &Crashed;
  sigemptyset(&crashed.sa_mask);
  for (size_t i = 0; i < std::size(kCrashes); ++i) sigaction(kCrashes[i], &crashed, &g_before[i]);
}

void StartedUp() {
  if (!g_starting.exchange(false)) return;
  detail::UnmuteStandardError();
  for (size_t i = 0; i < std::size(kCrashes); ++i) sigaction(kCrashes[i], &g_before[i], nullptr);
  std::set_terminate(g_terminateBefore);
}

}  // namespace platform::fltk
