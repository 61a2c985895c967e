// A clock that only a test moves, for the headless screen: message runners follow it.
#include "platform/ManualClock.h"

#include <algorithm>

#include "platform/LooperCore.h"

namespace platform::detail {

// Takes the lock because Advance may move now_ on another thread.
bigtime_t ManualClock::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::Add(Timer* timer) {
  std::lock_guard lock(mutex_);
  // Counting from the clock's present time puts the first copy one full interval ahead. The clock
  // keeps the bare pointer, so the timer must outlive its place in the list.
  timer->start = now_;
  timers_.push_back(timer);
}

void ManualClock::Remove(Timer* timer) {
  std::lock_guard lock(mutex_);
  // Advance uses a timer only under this lock, so once Remove returns the timer may be destroyed.
  std::erase(timers_, timer);
}

void ManualClock::Advance(bigtime_t microseconds, const Posted& posted) {
  bigtime_t end;
  {
    std::lock_guard lock(mutex_);
    // A negative step counts as zero, so time never runs backwards.
    end = now_ + std::max<bigtime_t>(0, microseconds);
  }
  for (;;) {
    BMessenger target;
    std::shared_ptr<std::atomic<bool>> waiting;
    {
      std::lock_guard lock(mutex_);
      Timer* next = nullptr;
      bigtime_t nextDue = 0;
      for (Timer* t : timers_) {
        if (t->Done()) continue;
        // With start 0 and interval 100, Advance(250) stops at 100 and 200 and ends at 250. The
        // interval must be positive, or the due time would never pass end.
        const bigtime_t due = t->start + (t->periods + 1) * t->interval;
        // The strict comparison lets the timer added first win a tie.
        if (due <= end && (next == nullptr || due < nextDue)) {
          next = t;
          nextDue = due;
        }
      }
      if (next == nullptr) {
        now_ = end;
        return;
      }
      now_ = nextDue;
      // The period counts even if Send refuses, so a skipped copy does not hold up the schedule.
      ++next->periods;
      if (!next->Send()) continue;
      // Copied under the lock, since the timer may be removed before posted runs.
      target = next->target;
      waiting = next->waiting;
    }
    if (posted) posted(target, waiting);
  }
}

bool ManualClock::Timer::Send() {
  if (waiting->load()) return false;  // the queue decides; this only spares the copy
  Entry entry;
  entry.message = std::make_unique<BMessage>(message);
  entry.waiting = waiting;
  if (Access::Send(target, std::move(entry)) != B_OK) return false;
  // Counts posted copies only, so a refused one does not use up the runner's count.
  ++sent;
  return true;
}

namespace {
std::mutex g_clockMutex;
std::shared_ptr<ManualClock> g_clock;
}  // namespace

std::shared_ptr<ManualClock> ActiveManualClock() {
  // The returned pointer shares ownership, so a caller's clock lives on after SetManualClock
  // replaces it. Null means that no manual clock is set.
  std::lock_guard lock(g_clockMutex);
  return g_clock;
}

void SetManualClock(std::shared_ptr<ManualClock> clock) {
  std::lock_guard lock(g_clockMutex);
  g_clock = std::move(clock);
}

}  // namespace platform::detail
