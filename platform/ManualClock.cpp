// A clock that only a test moves, for the headless screen: message runners follow it.
#include "platform/ManualClock.h"

#include <algorithm>

namespace platform::detail {

bigtime_t ManualClock::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::Add(Timer* timer) {
  std::lock_guard lock(mutex_);
  timer->start = now_;
  timers_.push_back(timer);
}

void ManualClock::Remove(Timer* timer) {
  std::lock_guard lock(mutex_);
  std::erase(timers_, timer);
}

void ManualClock::Advance(bigtime_t microseconds) {
  std::lock_guard lock(mutex_);
  const bigtime_t end = now_ + std::max<bigtime_t>(0, microseconds);
  for (;;) {
    Timer* next = nullptr;
    bigtime_t nextDue = 0;
    for (Timer* t : timers_) {
      if (t->count >= 0 && t->fired >= t->count) continue;
      const bigtime_t due = t->start + (t->fired + 1) * t->interval;
      if (due <= end && (next == nullptr || due < nextDue)) {
        next = t;
        nextDue = due;
      }
    }
    if (next == nullptr) break;
    now_ = nextDue;
    ++next->fired;
    next->target.SendMessage(&next->message);
  }
  now_ = end;
}

namespace {
std::mutex g_clockMutex;
std::shared_ptr<ManualClock> g_clock;
}  // namespace

std::shared_ptr<ManualClock> ActiveManualClock() {
  std::lock_guard lock(g_clockMutex);
  return g_clock;
}

void SetManualClock(std::shared_ptr<ManualClock> clock) {
  std::lock_guard lock(g_clockMutex);
  g_clock = std::move(clock);
}

}  // namespace platform::detail
