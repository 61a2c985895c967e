// Posts copies of a message to a target at a fixed interval, from its own thread.
// The n-th copy is due at start + n * interval on the steady clock, so it never drifts.
#pragma once

#include <memory>

#include "platform/BMessenger.h"
#include "platform/SupportDefs.h"

class BMessage;

namespace platform::detail {
struct Runner;
}

class BMessageRunner {
 public:
  // interval in microseconds; count -1 for ever.
  BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
                 int32 count = -1);
  // Stops sending and joins the thread.
  ~BMessageRunner();
  BMessageRunner(const BMessageRunner&) = delete;
  BMessageRunner& operator=(const BMessageRunner&) = delete;

  status_t InitCheck() const;  // B_BAD_VALUE for a null message or an interval <= 0

 private:
  std::shared_ptr<platform::detail::Runner> runner_;
};
