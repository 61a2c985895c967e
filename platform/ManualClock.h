// A clock that only a test moves, for the headless screen: message runners follow it.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/BMessage.h"
#include "platform/BMessenger.h"
#include "platform/SupportDefs.h"

namespace platform::detail {

class ManualClock {
 public:
  struct Timer {
    BMessenger target;
    BMessage message;
    bigtime_t start = 0;
    bigtime_t interval = 0;
    int32 count = -1;
    int64 fired = 0;
  };
  bigtime_t Now() const;
  void Add(Timer* timer);
  void Remove(Timer* timer);
  void Advance(bigtime_t microseconds);

 private:
  mutable std::mutex mutex_;
  bigtime_t now_ = 0;
  std::vector<Timer*> timers_;  // in the order they were made
};

// Set while a headless test drives time by hand.
std::shared_ptr<ManualClock> ActiveManualClock();
void SetManualClock(std::shared_ptr<ManualClock> clock);

}  // namespace platform::detail
