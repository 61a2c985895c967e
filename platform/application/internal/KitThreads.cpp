// The threads the kit starts, joined when the application (or the headless screen) ends.
#include "platform/application/internal/KitThreads.h"

#include <memory>
#include <mutex>
#include <vector>

#include "platform/internal/KitSync.h"
#include "platform/internal/NewThread.h"

namespace platform::detail {

namespace {
struct KitThread {
  std::thread thread;
  std::shared_ptr<Signal> ended;
};
std::mutex g_threadsMutex;
// Never destroyed: if the process exits from under the kit (FLTK does when the X
// connection is lost), destroying joinable threads would abort it instead.
auto& g_threads = *new std::vector<KitThread>();
}  // namespace

std::thread::id StartKitThread(std::function<void()> body) {
  auto ended = std::make_shared<Signal>();
  std::thread thread = NewThread([body = std::move(body), ended] {
    body();
    ended->Set();
  });
  const std::thread::id id = thread.get_id();
  std::lock_guard lock(g_threadsMutex);
  g_threads.push_back({std::move(thread), std::move(ended)});
  return id;
}

void JoinKitThreads() {
  for (;;) {
    std::vector<KitThread> threads;
    {
      std::lock_guard lock(g_threadsMutex);
      threads.swap(g_threads);
    }
    if (threads.empty()) return;
    for (auto& t : threads) {
      if (t.thread.get_id() == std::this_thread::get_id()) {
        t.thread.detach();
        continue;
      }
      Await(*t.ended);
      t.thread.join();
    }
  }
}

}  // namespace platform::detail
