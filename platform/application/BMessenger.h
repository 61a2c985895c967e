// An address for messages: a handler in its looper. Safe to keep after the target is
// gone: sending then fails with B_BAD_PORT_ID.
#pragma once

#include "platform/support/SupportDefs.h"

class BHandler;
class BLooper;
class BMessage;

namespace platform::detail {
struct Access;
}

class BMessenger {
 public:
  BMessenger();
  // From a handler alone: that handler in its own looper. A looper passed as the
  // handler addresses the looper itself. result gets B_BAD_HANDLER for a handler that
  // lives in no looper, B_MISMATCHED_VALUES if it lives in another looper.
  BMessenger(const BHandler* handler, const BLooper* looper = nullptr, status_t* result = nullptr);
  BMessenger(const BMessenger&) = default;
  BMessenger& operator=(const BMessenger&) = default;

  status_t SendMessage(uint32 what) const;
  status_t SendMessage(BMessage* message) const;  // posts a copy

  bool IsValid() const;  // the target's looper still runs
  // The target handler (null for the looper itself) and its looper; only pointers, not
  // safe to use unless the caller knows the looper is alive.
  BHandler* Target(BLooper** looper) const;

  bool operator==(const BMessenger& other) const;
  bool operator!=(const BMessenger& other) const { return !(*this == other); }

 private:
  friend struct platform::detail::Access;

  int64 looperId_ = 0;
  BHandler* handler_ = nullptr;
  BLooper* looper_ = nullptr;
};
