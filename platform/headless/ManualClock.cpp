// A clock that only a test moves, for the headless screen: message runners follow it.
#include "platform/headless/ManualClock.h"

#include <algorithm>

#include "platform/application/internal/LooperCore.h"

namespace platform::detail {

// Keeps a time that moves only in Advance, which posts the copies of message runners as they fall
// due. Add starts a timer's schedule at the current time, and Remove takes it off the list. One
// mutex guards the time and the list; Advance frees it during the callback, so timers can come and
// go meanwhile.
bigtime_t ManualClock::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::Add(RunnerTimer* timer) {
  std::lock_guard lock(mutex_);
  timer->start = now_;
  timers_.push_back(timer);
}

void ManualClock::Remove(RunnerTimer* timer) {
  std::lock_guard lock(mutex_);
  std::erase(timers_, timer);
}

void ManualClock::Advance(bigtime_t microseconds, const Posted& posted) {
  bigtime_t end;
  {
    std::lock_guard lock(mutex_);
    // A negative amount counts as 0, so time never runs backwards.
    end = now_ + std::max<bigtime_t>(0, microseconds);
  }
  for (;;) {
    BMessenger target;
    std::shared_ptr<std::atomic<bool>> waiting;
    {
      std::lock_guard lock(mutex_);
      RunnerTimer* next = FirstDue(timers_, end);
      if (next == nullptr) {
        now_ = end;
        return;
      }
      now_ = next->NextDue();
      Entry copy;
      if (!next->EndPeriods(now_, &copy)) continue;
      if (Access::Send(next->target, std::move(copy)) != B_OK) continue;
      ++next->sent;
      // Copied out under the lock, because the timer may be removed once the lock is released.
      target = next->target;
      waiting = next->waiting;
    }
    if (posted) posted(target, waiting);
  }
}

}  // namespace platform::detail
