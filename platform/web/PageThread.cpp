// Hands work to the browser's main thread through emscripten's queue of calls to it, which
// the page's event loop runs between its events.
#include "platform/web/PageThread.h"

#include <emscripten/threading.h>

#include <cstdint>

namespace platform::web {

namespace {
void RunAndDelete(int work) {
  auto* f = reinterpret_cast<std::function<void()>*>(static_cast<intptr_t>(work));
  (*f)();
  delete f;
}
void RunBorrowed(int work) {
  (*reinterpret_cast<const std::function<void()>*>(static_cast<intptr_t>(work)))();
}
}  // namespace

bool OnPageThread() { return emscripten_is_main_runtime_thread() != 0; }

void RunOnPage(const std::function<void()>& work) {
  if (OnPageThread()) return work();
  emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &RunBorrowed,
                                             static_cast<int>(reinterpret_cast<intptr_t>(&work)));
}

void PostToPage(std::function<void()> work) {
  if (OnPageThread()) return work();
  auto* heap = new std::function<void()>(std::move(work));
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &RunAndDelete,
                                              static_cast<int>(reinterpret_cast<intptr_t>(heap)));
}

}  // namespace platform::web
