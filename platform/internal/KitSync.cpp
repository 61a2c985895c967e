// The looper lock and the one-shot signal that the kit's threads wait on.
#include "platform/internal/KitSync.h"

#include "platform/internal/Screen.h"

namespace platform::detail {

void KitLock::Lock() {
  const auto me = std::this_thread::get_id();
  std::unique_lock lock(mutex_);
  // The owner must be let in here: waiting for count_ to reach 0 would block it on itself for
  // good.
  if (count_ > 0 && owner_ == me) {
    ++count_;
    return;
  }
  cv_.wait(lock, [&] { return count_ == 0; });
  owner_ = me;
  count_ = 1;
}

bool KitLock::LockUntil(std::chrono::steady_clock::time_point deadline) {
  const auto me = std::this_thread::get_id();
  std::unique_lock lock(mutex_);
  if (count_ > 0 && owner_ == me) {
    ++count_;
    return true;
  }
  // The condition is tested once more at the deadline, so a lock that is free by then is still
  // taken.
  if (!cv_.wait_until(lock, deadline, [&] { return count_ == 0; })) return false;
  owner_ = me;
  count_ = 1;
  return true;
}

void KitLock::Unlock() {
  std::unique_lock lock(mutex_);
  // A call from a thread that does not hold the lock changes nothing.
  if (count_ == 0 || owner_ != std::this_thread::get_id()) return;
  if (--count_ == 0) {
    owner_ = {};
    // Unlocked first, so that a woken thread does not run straight into the mutex.
    lock.unlock();
    cv_.notify_all();
  }
}

bool KitLock::HeldByMe() const {
  std::lock_guard lock(mutex_);
  return count_ > 0 && owner_ == std::this_thread::get_id();
}

int KitLock::ReleaseAll() {
  std::unique_lock lock(mutex_);
  if (count_ == 0 || owner_ != std::this_thread::get_id()) return 0;
  const int holds = count_;
  count_ = 0;
  owner_ = {};
  lock.unlock();
  cv_.notify_all();
  return holds;
}

void KitLock::Reacquire(int holds) {
  if (holds <= 0) return;
  // Lock takes mutex_ itself, so it must come before the guard below. It adds one hold and the
  // next step the rest: for 3 holds, 1 + 2.
  Lock();
  std::lock_guard lock(mutex_);
  count_ += holds - 1;
}

// ---- Signal ----

void Signal::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  cv_.notify_all();
  // A thread in Await may be waiting inside the screen's WaitUntil, which cv_ does not reach.
  if (Screen* screen = Screen::Installed()) screen->Wake();
}

bool Signal::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool Signal::WaitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Returns at once if the signal is already set, since set_ never goes back to false.
  return cv_.wait_for(lock, timeout, [&] { return set_; });
}

void Signal::Wait() const {
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [&] { return set_; });
}

void Await(const Signal& signal) {
  if (Screen* screen = Screen::Installed()) {
    screen->WaitUntil([&] { return signal.IsSet(); });
  } else {
    signal.Wait();
  }
}

}  // namespace platform::detail
