// The application: one per program. Run() is its loop, on the calling thread; with a
// display that is the desktop's event loop.
#pragma once

#include "platform/application/BLooper.h"
#include "platform/storage/BEntry.h"
#include "platform/support/SupportDefs.h"

class BWindow;

enum { B_MIME_TYPE_LENGTH = 256 };

struct app_info {
  thread_id thread = -1;
  team_id team = -1;
  port_id port = -1;
  uint32 flags = 0;
  entry_ref ref;  // the running executable
  char signature[B_MIME_TYPE_LENGTH] = {};
};

class BApplication : public BLooper {
 public:
  explicit BApplication(const char* signature);
  // Stops every message runner, quits any window still open and joins every thread the
  // kit started.
  ~BApplication() override;

  // Handles the application's messages until it quits; returns the loop's thread.
  thread_id Run() override;
  // Ends Run() after the message being handled.
  void Quit() override;
  // The default asks each window in turn (its QuitRequested on its own thread, then
  // Quit); true when every window agreed.
  bool QuitRequested() override;
  // Called once, in Run(), before the first message.
  virtual void ReadyToRun();

  void DispatchMessage(BMessage* message, BHandler* handler) override;

  status_t GetAppInfo(app_info* info) const;
  const char* Signature() const;

  int32 CountWindows() const;
  BWindow* WindowAt(int32 index) const;  // in the order they were made

 private:
  friend struct platform::detail::Access;
  char signature_[B_MIME_TYPE_LENGTH] = {};
  bool running_ = false;
  bool quitting_ = false;
};

extern BApplication* be_app;
