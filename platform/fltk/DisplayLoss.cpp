// What the program does when its X display goes away: the server ended, the connection
// broke.
#include "platform/fltk/DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/application/BLooper.h"
#include "platform/application/internal/LooperCore.h"
#include "platform/application/internal/LooperRegistry.h"
#include "platform/interface/BWindow.h"
#include "platform/internal/KitSync.h"
#include "platform/internal/LastWords.h"

namespace platform::fltk {

namespace {

// Long enough for any message but one that waits on the screen (an alert, which would
// wait for ever), short enough that the end is prompt.
constexpr std::chrono::milliseconds kFinishWork{400};

// Each window finishes the message in hand (a save completes) and takes no other: every
// message is handled under the window's looper lock, which this thread takes and keeps.
void StopWindows() {
  const auto deadline = std::chrono::steady_clock::now() + kFinishWork;
  for (const auto& window : detail::WindowList()) {
    detail::KitLock* lock = nullptr;
    detail::WithLooper(detail::LooperId(window.looper),
                       [&](BLooper* looper) { lock = &detail::Access::Core(looper).lock; });
    // A shown window is deleted only after this thread has closed it on the screen, which
    // it never does now: the lock outlives the wait.
    if (lock != nullptr) lock->LockUntil(deadline);
  }
}

// Xlib ends the process itself if this returns, and FLTK's own handler calls exit(),
// whose destructors free the screen and the GL contexts while the window threads still
// draw with them. Here nothing is freed: the process ends without destructors.
int DisplayLost(Display* display) {
  char line[256];
  const int length = std::snprintf(line, sizeof line, "Tesse-Lux lost its display (%s); it ends.\n",
                                   display != nullptr ? DisplayString(display) : "");
  if (length > 0) detail::SayLastWords(line, std::min<size_t>(length, sizeof line - 1));
  StopWindows();
  _exit(1);
}

}  // namespace

void EndOnDisplayLoss() { XSetIOErrorHandler(&DisplayLost); }

}  // namespace platform::fltk
