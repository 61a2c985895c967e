// The looper lock and the one-shot signal that the kit's threads wait on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::detail {

// A recursive lock that knows its owner, so a thread can drop all its holds before it
// waits for the looper (Quit from outside) and take them back afterwards.
class KitLock {
 public:
  void Lock();
  // False, and nothing held, if another thread still holds it at the deadline.
  bool LockUntil(std::chrono::steady_clock::time_point deadline);
  void Unlock();
  bool HeldByMe() const;
  int ReleaseAll();  // the holds the calling thread had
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

}  // namespace platform::detail
