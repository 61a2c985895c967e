#include "platform/BMessageRunner.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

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

  void Loop() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto interval = std::chrono::microseconds(timer.interval);
    for (int64 n = 1; timer.count < 0 || n <= timer.count; ++n) {
      const Clock::time_point due = start + n * interval;
      {
        std::unique_lock lock(mutex);
        if (cv.wait_until(lock, due, [&] { return stop; })) return;
      }
      timer.target.SendMessage(&timer.message);
    }
  }
};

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
}

BMessageRunner::~BMessageRunner() {
  if (!runner_) return;
  if (runner_->clock) {
    runner_->clock->Remove(&runner_->timer);
    return;
  }
  {
    std::lock_guard lock(runner_->mutex);
    runner_->stop = true;
  }
  runner_->cv.notify_all();
  runner_->thread.join();
}

status_t BMessageRunner::InitCheck() const { return runner_ ? B_OK : B_BAD_VALUE; }
