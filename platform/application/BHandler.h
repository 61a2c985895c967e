// A receiver of messages, living in one looper.
#pragma once

#include <string>

#include "platform/support/SupportDefs.h"

class BLooper;
class BMessage;

namespace platform::detail {
struct Access;
}

class BArchivable {
 public:
  virtual ~BArchivable() = default;
};

class BHandler : public BArchivable {
 public:
  explicit BHandler(const char* name = nullptr);
  ~BHandler() override;
  BHandler(const BHandler&) = delete;
  BHandler& operator=(const BHandler&) = delete;

  // Called on the looper's thread for each message meant for this handler.
  // The default does nothing.
  virtual void MessageReceived(BMessage* message);

  // The looper this handler lives in (for a looper, itself); null if none.
  BLooper* Looper() const;
  const char* Name() const;
  void SetName(const char* name);

 private:
  friend struct platform::detail::Access;
  friend class BLooper;
  BLooper* looper_ = nullptr;
  std::string name_;
};
