// A thread with a message queue: messages are handled one at a time, in order.
#pragma once

#include <memory>

#include "platform/application/BHandler.h"
#include "platform/support/SupportDefs.h"

namespace platform::detail {
class LooperCore;
}

class BLooper : public BHandler {
 public:
  explicit BLooper(const char* name = nullptr);
  ~BLooper() override;

  // Append a copy of the message to the queue and return at once. Without a handler
  // the message goes to the looper itself. B_MISMATCHED_VALUES if the handler lives in
  // another looper; B_BAD_PORT_ID once the looper has quit.
  status_t PostMessage(uint32 what);
  status_t PostMessage(BMessage* message);
  status_t PostMessage(BMessage* message, BHandler* handler);

  // The message being handled now on the looper's thread; null between messages.
  BMessage* CurrentMessage() const;

  // Hands a message to its handler; the kit calls it on the looper's thread.
  virtual void DispatchMessage(BMessage* message, BHandler* handler);

  // Starts the looper's thread (a plain looper; windows start with Show).
  virtual thread_id Run();
  // Ends the loop after the message being handled; the looper is then deleted by the
  // kit. Called from another thread it waits until the looper is gone. A looper whose
  // thread never ran is deleted at once.
  virtual void Quit();
  // Asked before quitting on B_QUIT_REQUESTED; true lets it quit.
  virtual bool QuitRequested();

  // The looper's lock, held by its thread while it handles each message. Recursive.
  bool Lock();
  void Unlock();
  bool IsLocked() const;  // by the calling thread

  thread_id Thread() const;

  // Other handlers living in this looper (views are added by their window).
  void AddHandler(BHandler* handler);
  bool RemoveHandler(BHandler* handler);

 private:
  friend struct platform::detail::Access;
  std::unique_ptr<platform::detail::LooperCore> core_;
};
