// A message runner's schedule and message: when each copy falls due and whether it may go.
#pragma once

#include <atomic>
#include <memory>

#include "platform/application/BMessage.h"
#include "platform/application/BMessenger.h"
#include "platform/support/SupportDefs.h"

namespace platform::detail {

struct Entry;

// Microseconds on the steady clock, the time of the runners that no test drives.
bigtime_t SteadyClockNow();

// The n-th period ends at start + n * interval, on the steady clock (kept by the target
// looper, LooperCore) or on a test's clock (RunnerClock), so the schedule never
// drifts. Touched only under the lock of whichever keeps it.
struct RunnerTimer {
  BMessenger target;
  BMessage message;
  bigtime_t start = 0;
  bigtime_t interval = 0;
  int32 count = -1;   // copies to send; -1 for ever
  int64 periods = 0;  // periods ended
  int64 sent = 0;
  // True while a copy waits in the target's queue.
  std::shared_ptr<std::atomic<bool>> waiting = std::make_shared<std::atomic<bool>>(false);

  bigtime_t NextDue() const { return start + (periods + 1) * interval; }
  bool Done() const { return count >= 0 && sent >= count; }
  // Ends every period that is over at `now`. They yield one copy to post (true) unless
  // the last copy still waits in the target's queue: a looper held up meanwhile (in an
  // alert, say) finds one copy, not a pile. The caller counts it in `sent` once queued.
  bool EndPeriods(bigtime_t now, Entry* copy);
};

// A clock that only a test moves (the headless screen's). While one is set, new runners
// keep their schedules on it instead of on their target looper's steady clock.
class RunnerClock {
 public:
  virtual ~RunnerClock() = default;
  // The timer's schedule starts now, on this clock.
  virtual void Add(RunnerTimer* timer) = 0;
  virtual void Remove(RunnerTimer* timer) = 0;
};
std::shared_ptr<RunnerClock> ActiveRunnerClock();
void SetRunnerClock(std::shared_ptr<RunnerClock> clock);

// Of timers that are not done, the one whose next period ends first, by `time` at the
// latest (the first made on a tie); null if none. Copies go out in the order they fall due.
template <typename Timers>
RunnerTimer* FirstDue(const Timers& timers, bigtime_t time) {
  RunnerTimer* first = nullptr;
  for (const auto& timer : timers) {
    if (timer->Done() || timer->NextDue() > time) continue;
    if (first == nullptr || timer->NextDue() < first->NextDue()) first = &*timer;
  }
  return first;
}

}  // namespace platform::detail
