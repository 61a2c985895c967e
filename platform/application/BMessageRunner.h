// Posts copies of a message to a target at a fixed interval. The n-th period ends at
// start + n * interval on the steady clock, so it never drifts. A copy is sent at the end
// of each period unless the last one still waits in the target's queue: a looper held up
// meanwhile finds one copy, not one for each period. The target looper's own thread
// waits for the due times and queues the copies (the runner has no thread of its own,
// except for the application, whose queue the screen's loop drains).
#pragma once

#include <memory>

#include "platform/application/BMessenger.h"
#include "platform/support/SupportDefs.h"

class BMessage;

namespace platform::detail {
struct Runner;
}

class BMessageRunner {
 public:
  // interval in microseconds; count: how many copies to send, -1 for ever.
  BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval, int32 count = -1);
  // Stops sending: no copy is queued afterwards.
  ~BMessageRunner();
  BMessageRunner(const BMessageRunner&) = delete;
  BMessageRunner& operator=(const BMessageRunner&) = delete;

  status_t InitCheck() const;  // B_BAD_VALUE for a null message or an interval <= 0

 private:
  std::shared_ptr<platform::detail::Runner> runner_;
};
