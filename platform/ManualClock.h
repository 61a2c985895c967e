// A clock that only a test moves, for the headless screen: message runners follow it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/BMessage.h"
#include "platform/BMessenger.h"
#include "platform/SupportDefs.h"

namespace platform::detail {

class ManualClock {
 public:
  // A runner's schedule and message, on the steady clock or on this one.
  struct Timer {
    BMessenger target;
    BMessage message;
    bigtime_t start = 0;
    bigtime_t interval = 0;
    int32 count = -1;  // copies to send; -1 for ever
    int64 periods = 0;  // intervals gone by (on this clock)
    int64 sent = 0;
    // True while a copy waits in the target's queue.
    std::shared_ptr<std::atomic<bool>> waiting = std::make_shared<std::atomic<bool>>(false);

    // Posts a copy unless the last one still waits in the target's queue, so that a
    // looper held up (in an alert, say) finds one copy, not a pile, when it goes on.
    // True if it posted.
    bool Send();
    bool Done() const { return count >= 0 && sent >= count; }
  };
  // Told of each copy that Advance posts, outside the clock's lock, before the clock
  // moves on.
  using Posted = std::function<void(const BMessenger& target,
                                    const std::shared_ptr<std::atomic<bool>>& waiting)>;

  bigtime_t Now() const;
  void Add(Timer* timer);
  void Remove(Timer* timer);
  // Moves the clock on by that much, through every due time in order.
  void Advance(bigtime_t microseconds, const Posted& posted = {});

 private:
  mutable std::mutex mutex_;
  bigtime_t now_ = 0;
  std::vector<Timer*> timers_;  // in the order they were made
};

// Set while a headless test drives time by hand.
std::shared_ptr<ManualClock> ActiveManualClock();
void SetManualClock(std::shared_ptr<ManualClock> clock);

}  // namespace platform::detail
