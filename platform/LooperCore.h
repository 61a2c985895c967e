// A looper's queue, lock and state, and the loop that hands each message on.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/BMessage.h"
#include "platform/KitSync.h"
#include "platform/SupportDefs.h"

class BHandler;
class BLooper;
class BMessenger;

namespace platform::detail {

struct Entry {
  std::unique_ptr<BMessage> message;
  BHandler* handler = nullptr;  // null: the looper itself
  std::function<void()> task;   // kit work run on the looper's thread instead
  // Set, the flag is true while this entry waits in the queue, and no other entry with
  // the same flag is let in meanwhile: a message runner keeps at most one copy waiting.
  std::shared_ptr<std::atomic<bool>> waiting;
};

class LooperCore {
 public:
  explicit LooperCore(BLooper* owner);
  ~LooperCore();

  // Appends; B_BAD_PORT_ID once closed, B_WOULD_BLOCK (and nothing posted) while an
  // entry with the same waiting flag is still in the queue.
  status_t Post(Entry entry);
  // Blocks until there is an entry.
  Entry Take();
  bool TryTake(Entry* entry);
  // Refuses further posts and drops what waits (their tasks are destroyed unrun).
  void Close();
  // How many messages with this code wait in the queue.
  size_t CountWaiting(uint32 what) const;

  BLooper* const owner;
  int64 id = 0;
  KitLock lock;
  std::atomic<BMessage*> current{nullptr};
  std::atomic<bool> quitting{false};
  std::atomic<bool> running{false};  // its thread (or Run loop) has started
  std::atomic<thread_id> tid{-1};
  std::thread::id threadId;  // set under mutex before the thread runs
  std::function<void()> wake;  // after each post (the application's loop)
  std::function<void()> beforeDelete;  // the window's last steps on its thread
  std::shared_ptr<Signal> gone = std::make_shared<Signal>();
  std::vector<BHandler*> handlers;

  bool OnLooperThread() const;
  mutable std::mutex mutex;

 private:
  std::condition_variable cv_;
  std::deque<Entry> queue_;
  bool closed_ = false;
};

// Reaches private parts of the kit classes.
struct Access {
  static LooperCore& Core(BLooper* looper);
  static const LooperCore& Core(const BLooper* looper);
  static void SetLooper(BHandler* handler, BLooper* looper);
  // Posts the entry to the messenger's target (its handler is filled in).
  static status_t Send(const BMessenger& target, Entry entry);
  static int64 LooperIdOf(const BMessenger& target);  // 0 for none
};

// The one dispatch step of every loop: lock, hand over, unlock.
void DispatchOne(BLooper* looper, Entry& entry);
// A looper thread's body, to its end: the looper deletes itself.
void LooperMain(BLooper* looper);
// Ends a looper whose loop has stopped (or never ran): last steps, then delete.
void FinishLooper(BLooper* looper);

}  // namespace platform::detail
