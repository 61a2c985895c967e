#include "platform/internal/Screen.h"

#include <atomic>
#include <memory>
#include <mutex>

#ifdef __EMSCRIPTEN__
#include "platform/web/WebScreen.h"
#else
#include "platform/fltk/FltkScreen.h"
#endif

namespace platform {

namespace {
std::mutex g_mutex;
std::atomic<Screen*> g_installed{nullptr};
std::unique_ptr<Screen> g_made;

// The program's screen: the browser's in the web build, FLTK's on the desktop.
std::unique_ptr<Screen> MakeScreen() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<WebScreen>();
#else
  return std::make_unique<FltkScreen>();
#endif
}
}  // namespace

Screen& Screen::Current() {
  if (Screen* s = g_installed.load()) return *s;
  std::lock_guard lock(g_mutex);
  if (Screen* s = g_installed.load()) return *s;
  g_made = MakeScreen();
  g_installed = g_made.get();
  return *g_made;
}

Screen* Screen::Installed() { return g_installed.load(); }

void Screen::Install(Screen* screen) {
  std::lock_guard lock(g_mutex);
  g_installed = screen;
}

}  // namespace platform
