#include "platform/application/BMessageRunner.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/application/BMessage.h"
#include "platform/application/internal/KitThreads.h"
#include "platform/application/internal/LooperCore.h"
#include "platform/application/internal/LooperRegistry.h"
#include "platform/application/internal/RunnerTimer.h"
#include "platform/internal/NewThread.h"

namespace platform::detail {

struct Runner {
  std::shared_ptr<RunnerTimer> timer = std::make_shared<RunnerTimer>();
  std::shared_ptr<RunnerClock> clock;  // set: time moves only by the test's hand
  int64 looperId = 0;                  // the looper that keeps the timer, on the steady clock

  // Only for a looper whose queue another loop drains (the application's): a thread of
  // the runner's own has the looper queue each copy as it falls due.
  std::mutex mutex;
  std::condition_variable cv;
  bool stop = false;
  std::thread thread;
  std::mutex stopMutex;

  void Start() {
    if (clock) {
      clock->Add(timer.get());
      return;
    }
    timer->start = SteadyClockNow();
    looperId = Access::LooperIdOf(timer->target);
    bool drainedElsewhere = false;
    WithLooper(looperId,
               [&](BLooper* looper) { drainedElsewhere = Access::Core(looper).AddTimer(timer); });
    if (drainedElsewhere) thread = platform::detail::NewThread([this] { Loop(); });
  }

  // Stops the copies (once): the target keeps no timer and the thread, if any, ends.
  void Stop() {
    std::lock_guard stopLock(stopMutex);
    if (clock) {
      clock->Remove(timer.get());
      return;
    }
    WithLooper(looperId, [&](BLooper* looper) { Access::Core(looper).RemoveTimer(timer.get()); });
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    cv.notify_all();
    if (thread.joinable()) thread.join();
  }

  void Loop() {
    const auto start =
        std::chrono::steady_clock::time_point(std::chrono::microseconds(timer->start));
    const auto interval = std::chrono::microseconds(timer->interval);
    for (int64 n = 1;; ++n) {
      {
        std::unique_lock lock(mutex);
        if (cv.wait_until(lock, start + n * interval, [&] { return stop; })) return;
      }
      bool kept = false;
      WithLooper(looperId,
                 [&](BLooper* looper) { kept = Access::Core(looper).QueueDue(timer.get()); });
      if (!kept) return;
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
  platform::detail::RunnerTimer& timer = *runner_->timer;
  timer.target = target;
  timer.message = *message;
  timer.interval = interval;
  timer.count = count < 0 ? -1 : count;
  runner_->clock = platform::detail::ActiveRunnerClock();
  runner_->Start();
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
