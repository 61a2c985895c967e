// Loopers by id, so no message goes to a deleted looper, and the windows in the order made.
#include "platform/application/internal/LooperRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/application/BLooper.h"
#include "platform/internal/KitSync.h"

namespace platform::detail {

namespace {
// Gives each registered looper a number and runs callers' work on it through WithLooper, which
// holds the mutex meanwhile. Posting and quitting both go through that lookup, so an unregistered
// id is simply not found. The window list is separate, with its own mutex, and is handed out as a
// copy.
std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<int64, BLooper*>& Registry() {
  static std::map<int64, BLooper*> loopers;
  return loopers;
}
// Starts at 1 and only grows, so 0 can mean "no looper" and an old id never finds a newer one.
int64 g_nextId = 1;
}  // namespace

int64 RegisterLooper(BLooper* looper) {
  std::lock_guard lock(RegistryMutex());
  const int64 id = g_nextId++;
  Registry()[id] = looper;
  return id;
}

void UnregisterLooper(int64 id) {
  std::lock_guard lock(RegistryMutex());
  Registry().erase(id);
}

int64 LooperId(const BLooper* looper) {
  std::lock_guard lock(RegistryMutex());
  for (const auto& [id, l] : Registry()) {
    if (l == looper) return id;
  }
  return 0;
}

// f must not call anything here that takes the registry's mutex, which is not recursive.
bool WithLooper(int64 id, const std::function<void(BLooper*)>& f) {
  std::lock_guard lock(RegistryMutex());
  auto it = Registry().find(id);
  if (it == Registry().end()) return false;
  f(it->second);
  return true;
}

status_t PostToLooper(int64 id, Entry entry) {
  status_t result = B_BAD_PORT_ID;
  WithLooper(id, [&](BLooper* looper) { result = Access::Core(looper).Post(std::move(entry)); });
  return result;
}

bool PostTask(const BLooper* looper, std::function<void()> task) {
  // The lock is released between the two lookups: if the looper is unregistered in between, the
  // post gives B_BAD_PORT_ID and this returns false.
  const int64 id = LooperId(looper);
  if (id == 0) return false;
  Entry entry;
  entry.task = std::move(task);
  return PostToLooper(id, std::move(entry)) == B_OK;
}

void QuitLooper(int64 id) {
  std::shared_ptr<Signal> gone;
  bool running = false;
  BLooper* looper = nullptr;
  WithLooper(id, [&](BLooper* l) {
    looper = l;
    LooperCore& core = Access::Core(l);
    gone = core.gone;
    running = core.running;
    if (running) {
      Entry entry;
      entry.task = [&core] { core.quitting = true; };
      core.Post(std::move(entry));
    }
  });
  if (looper == nullptr) return;
  if (running) {
    // Waits with the registry unlocked, since UnregisterLooper needs the same mutex; the copied
    // shared_ptr keeps the signal alive after the looper is gone.
    Await(*gone);
  } else {
    looper->Quit();
  }
}

// ---- windows ----

namespace {
std::mutex g_windowsMutex;
std::vector<WindowEntry> g_windows;
}  // namespace

void AddWindow(BWindow* window, BLooper* looper) {
  std::lock_guard lock(g_windowsMutex);
  g_windows.push_back({window, looper});
}

void RemoveWindow(BWindow* window) {
  std::lock_guard lock(g_windowsMutex);
  std::erase_if(g_windows, [window](const WindowEntry& e) { return e.window == window; });
}

std::vector<WindowEntry> WindowList() {
  std::lock_guard lock(g_windowsMutex);
  return g_windows;
}

}  // namespace platform::detail
