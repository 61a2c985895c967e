// Internals shared by the kit's sources and its two screens. Not for the game.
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
#include "platform/BMessenger.h"
#include "platform/SupportDefs.h"

class BHandler;
class BLooper;
class BWindow;

namespace platform::detail {

// A recursive lock that knows its owner, so a thread can drop all its holds before it
// waits for the looper (Quit from outside) and take them back afterwards.
class KitLock {
 public:
  void Lock();
  void Unlock();
  bool HeldByMe() const;
  int ReleaseAll();         // the holds the calling thread had
  void Reacquire(int holds);

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::thread::id owner_;
  int count_ = 0;
};

// A one-shot flag that threads can wait for.
class Signal {
 public:
  void Set();
  bool IsSet() const;
  // False on timeout.
  bool WaitFor(std::chrono::milliseconds timeout) const;
  void Wait() const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  bool set_ = false;
};

// Waits for the signal; on the screen's thread the screen keeps working meanwhile.
void Await(const Signal& signal);

struct Entry {
  std::unique_ptr<BMessage> message;
  BHandler* handler = nullptr;  // null: the looper itself
  std::function<void()> task;   // kit work run on the looper's thread instead
};

class LooperCore {
 public:
  explicit LooperCore(BLooper* owner);
  ~LooperCore();

  // Appends; B_BAD_PORT_ID once closed.
  status_t Post(Entry entry);
  // Blocks until there is an entry.
  Entry Take();
  bool TryTake(Entry* entry);
  // Refuses further posts and drops what waits (their tasks are destroyed unrun).
  void Close();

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
};

// Loopers by id, so a message never goes to a looper that has been deleted.
int64 RegisterLooper(BLooper* looper);
void UnregisterLooper(int64 id);
int64 LooperId(const BLooper* looper);  // 0 if gone
// Calls f with the looper under the registry's lock; false if the id is gone.
bool WithLooper(int64 id, const std::function<void(BLooper*)>& f);
status_t PostToLooper(int64 id, Entry entry);
// Posts kit work to run on the looper's thread; false if the looper is gone.
bool PostTask(const BLooper* looper, std::function<void()> task);

// The one dispatch step of every loop: lock, hand over, unlock.
void DispatchOne(BLooper* looper, Entry& entry);
// A looper thread's body, to its end: the looper deletes itself.
void LooperMain(BLooper* looper);
// Ends a looper whose loop has stopped (or never ran): last steps, then delete.
void FinishLooper(BLooper* looper);

// Threads the kit starts; joined when the application (or headless screen) ends. The
// joining thread keeps the screen working while it waits.
std::thread::id StartKitThread(std::function<void()> body);
void JoinKitThreads();

// Asks a looper to quit after what it is handling and waits until it is gone (a looper
// whose thread never ran is deleted at once). Nothing if the id is gone.
void QuitLooper(int64 id);

// Stops every message runner still alive (their objects stay).
void StopRunners();

// Windows in the order they were made.
void AddWindow(BWindow* window);
void RemoveWindow(BWindow* window);
std::vector<BWindow*> WindowList();

// A clock that only a test moves (headless screen).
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
