#include "platform/BMessageRunner.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/BMessage.h"
#include "platform/KitInternal.h"

namespace platform::detail {

struct Runner {
  ManualClock::Timer timer;
  std::shared_ptr<ManualClock> clock;  // set: time moves only by the test's hand
  std::mutex mutex;
  std::condition_variable cv;
  bool stop = false;
  std::thread thread;
  std::mutex joinMutex;

  // Ends the thread (once), or leaves the manual clock.
  void Stop() {
    if (clock) {
      clock->Remove(&timer);
      return;
    }
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    cv.notify_all();
    std::lock_guard lock(joinMutex);
    if (thread.joinable()) thread.join();
  }

  void Loop() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto interval = std::chrono::microseconds(timer.interval);
    for (int64 n = 1; !timer.Done(); ++n) {
      const Clock::time_point due = start + n * interval;
      {
        std::unique_lock lock(mutex);
        if (cv.wait_until(lock, due, [&] { return stop; })) return;
      }
      timer.Send();
    }
  }
};

namespace {
// Every runner alive. A program may keep its runner to the end without deleting it; the
// application stops them all when it ends, and the list, never destroyed, keeps them
// reachable to the end.
std::mutex g_runnersMutex;
auto& g_runners = *new std::vector<std::pair<BMessageRunner*, std::shared_ptr<Runner>>>();
}  // namespace

void StopRunners() {
  std::vector<std::shared_ptr<Runner>> runners;
  {
    std::lock_guard lock(g_runnersMutex);
    for (auto& [owner, runner] : g_runners) runners.push_back(runner);
  }
  for (auto& runner : runners) runner->Stop();
}

}  // namespace platform::detail

BMessageRunner::BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
                               int32 count) {
  if (message == nullptr || interval <= 0 || count == 0) return;
  runner_ = std::make_shared<platform::detail::Runner>();
  runner_->timer.target = target;
  runner_->timer.message = *message;
  runner_->timer.interval = interval;
  runner_->timer.count = count < 0 ? -1 : count;
  runner_->clock = platform::detail::ActiveManualClock();
  if (runner_->clock) {
    runner_->clock->Add(&runner_->timer);
  } else {
    runner_->thread = std::thread([r = runner_.get()] { r->Loop(); });
  }
  std::lock_guard lock(platform::detail::g_runnersMutex);
  platform::detail::g_runners.emplace_back(this, runner_);
}

BMessageRunner::~BMessageRunner() {
  if (!runner_) return;
  {
    std::lock_guard lock(platform::detail::g_runnersMutex);
    std::erase_if(platform::detail::g_runners, [this](const auto& r) { return r.first == this; });
  }
  runner_->Stop();
}

status_t BMessageRunner::InitCheck() const { return runner_ ? B_OK : B_BAD_VALUE; }
