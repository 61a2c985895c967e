/*
 * Holds the one current screen: g_installed is read without the lock, g_mutex orders its changes,
 * and g_program owns the screen made on demand.
 */
#include "platform/internal/Screen.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {

namespace {
std::mutex g_mutex;
std::atomic<Screen*> g_installed{nullptr};
std::unique_ptr<Screen> g_program;
}  // namespace

Screen& Screen::Current() {
  if (Screen* s = g_installed.load()) return *s;
  std::lock_guard lock(g_mutex);
  // Another thread may have made the screen while this one waited for the lock.
  if (Screen* s = g_installed.load()) return *s;
  g_program = MakeProgramScreen();
  g_installed = g_program.get();
  return *g_program;
}

Screen* Screen::Installed() { return g_installed.load(); }

void Screen::Install(Screen* screen) {
  std::lock_guard lock(g_mutex);
  g_installed = screen;
}

}  // namespace platform
