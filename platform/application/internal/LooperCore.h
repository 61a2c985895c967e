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

#include "platform/application/BMessage.h"
#include "platform/application/internal/RunnerTimer.h"
#include "platform/internal/KitSync.h"
#include "platform/support/SupportDefs.h"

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
  // Blocks until there is an entry, and meanwhile until the next due time of the
  // looper's runners: the looper's own thread delivers their copies, no thread of theirs.
  Entry Take();
  bool TryTake(Entry* entry);
  // Refuses further posts and drops what waits (their tasks are destroyed unrun) and the
  // runners' timers.
  void Close();
  // How many messages with this code wait in the queue.
  size_t CountWaiting(uint32 what);

  // A runner on the steady clock that targets this looper (none once closed): from now
  // on each copy is in the queue from the moment it falls due (every call here first
  // queues what has), ahead of anything posted later. True if another loop drains the
  // queue (the application's, which the screen runs): nothing then waits for the due
  // times, and the runner calls QueueDue at each.
  bool AddTimer(std::shared_ptr<RunnerTimer> timer);
  void RemoveTimer(const RunnerTimer* timer);
  // Queues the copies that have fallen due and wakes the loop if there were any; false
  // once the timer is no longer kept (done, removed, closed).
  bool QueueDue(const RunnerTimer* timer);

  BLooper* const owner;
  int64 id = 0;
  KitLock lock;
  std::atomic<BMessage*> current{nullptr};
  std::atomic<bool> quitting{false};
  std::atomic<bool> running{false};  // its thread (or Run loop) has started
  std::atomic<thread_id> tid{-1};
  std::thread::id threadId;            // set under mutex before the thread runs
  std::function<void()> wake;          // after each post (the application's loop)
  std::function<void()> beforeDelete;  // the window's last steps on its thread
  std::shared_ptr<Signal> gone = std::make_shared<Signal>();
  std::vector<BHandler*> handlers;

  bool OnLooperThread() const;
  mutable std::mutex mutex;

 private:
  // With mutex held.
  bool PushLocked(Entry& entry);  // false if its waiting flag is up
  size_t QueueDueLocked();        // how many copies it queued

  std::condition_variable cv_;
  std::deque<Entry> queue_;
  std::vector<std::shared_ptr<RunnerTimer>> timers_;  // in the order they were added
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
