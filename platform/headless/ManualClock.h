// A clock that only a test moves, for the headless screen: message runners follow it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/application/BMessenger.h"
#include "platform/application/internal/RunnerTimer.h"
#include "platform/support/SupportDefs.h"

namespace platform::detail {

class ManualClock : public RunnerClock {
 public:
  // Told of each copy that Advance posts, outside the clock's lock, before the clock
  // moves on.
  using Posted = std::function<void(const BMessenger& target,
                                    const std::shared_ptr<std::atomic<bool>>& waiting)>;

  bigtime_t Now() const;
  // The timer's schedule starts now, on this clock.
  void Add(RunnerTimer* timer) override;
  void Remove(RunnerTimer* timer) override;
  // Moves the clock on by that much, through every due time in order, posting each
  // timer's copies to its target.
  void Advance(bigtime_t microseconds, const Posted& posted = {});

 private:
  mutable std::mutex mutex_;
  bigtime_t now_ = 0;
  std::vector<RunnerTimer*> timers_;  // in the order they were made
};

}  // namespace platform::detail
