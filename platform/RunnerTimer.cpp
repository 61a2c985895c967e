// A message runner's schedule and message: when each copy falls due and whether it may go.
#include "platform/RunnerTimer.h"

#include <chrono>

#include "platform/LooperCore.h"

namespace platform::detail {

bigtime_t SteadyClockNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool RunnerTimer::EndPeriods(bigtime_t now, Entry* copy) {
  if (now < NextDue()) return false;
  periods = (now - start) / interval;
  if (Done() || waiting->load()) return false;
  copy->message = std::make_unique<BMessage>(message);
  copy->handler = target.Target(nullptr);
  copy->waiting = waiting;
  return true;
}

}  // namespace platform::detail
