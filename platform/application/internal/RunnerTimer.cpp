// A message runner's schedule and message: when each copy falls due and whether it may go.
#include "platform/application/internal/RunnerTimer.h"

#include <chrono>
#include <mutex>

#include "platform/application/internal/LooperCore.h"

namespace platform::detail {

// Decides when a runner's next copy is due and builds it, and keeps, behind a mutex, the one clock
// that can stand in for the steady clock.
bigtime_t SteadyClockNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool RunnerTimer::EndPeriods(bigtime_t now, Entry* copy) {
  if (now < NextDue()) return false;
  // Counted even if no copy goes out, so missed periods are dropped: with start 0, interval 100
  // and now 350, periods becomes 3 and the next ends at 400.
  periods = (now - start) / interval;
  if (Done() || waiting->load()) return false;
  copy->message = std::make_unique<BMessage>(message);
  copy->handler = target.Target(nullptr);
  copy->waiting = waiting;
  return true;
}

namespace {
std::mutex g_clockMutex;
std::shared_ptr<RunnerClock> g_clock;
}  // namespace

std::shared_ptr<RunnerClock> ActiveRunnerClock() {
  std::lock_guard lock(g_clockMutex);
  return g_clock;
}

void SetRunnerClock(std::shared_ptr<RunnerClock> clock) {
  std::lock_guard lock(g_clockMutex);
  g_clock = std::move(clock);
}

}  // namespace platform::detail
