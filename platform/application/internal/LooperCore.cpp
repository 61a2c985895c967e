// A looper's queue, lock and state, and the loop that hands each message on.
#include "platform/application/internal/LooperCore.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/application/BHandler.h"
#include "platform/application/BLooper.h"
#include "platform/application/BMessage.h"

namespace platform::detail {

// ---- LooperCore ----

LooperCore::LooperCore(BLooper* owner) : owner(owner) {}

LooperCore::~LooperCore() { Close(); }

status_t LooperCore::Post(Entry entry) {
  std::function<void()> wakeLoop;
  {
    std::lock_guard lock(mutex);
    if (closed_) return B_BAD_PORT_ID;
    QueueDueLocked();  // a copy that fell due before this post goes ahead of it
    if (!PushLocked(entry)) return B_WOULD_BLOCK;
    // Nothing of the core is touched after the lock: the looper may take this entry,
    // quit and be deleted at once.
    cv_.notify_one();
    wakeLoop = wake;
  }
  if (wakeLoop) wakeLoop();
  return B_OK;
}

bool LooperCore::PushLocked(Entry& entry) {
  if (entry.waiting) {
    if (entry.waiting->load()) return false;
    entry.waiting->store(true);
  }
  queue_.push_back(std::move(entry));
  return true;
}

size_t LooperCore::QueueDueLocked() {
  if (timers_.empty() || closed_) return 0;
  const bigtime_t now = SteadyClockNow();
  size_t queued = 0;
  // In the order they fell due, as if each had been posted then.
  while (RunnerTimer* timer = FirstDue(timers_, now)) {
    Entry copy;
    if (timer->EndPeriods(now, &copy) && PushLocked(copy)) {
      ++timer->sent;
      ++queued;
    }
  }
  std::erase_if(timers_, [](const auto& timer) { return timer->Done(); });
  return queued;
}

namespace {
Entry PopFront(std::deque<Entry>& queue) {
  Entry entry = std::move(queue.front());
  queue.pop_front();
  if (entry.waiting) entry.waiting->store(false);
  return entry;
}
}  // namespace

Entry LooperCore::Take() {
  std::unique_lock lock(mutex);
  for (;;) {
    QueueDueLocked();
    if (!queue_.empty()) return PopFront(queue_);
    if (timers_.empty()) {
      cv_.wait(lock);
      continue;
    }
    bigtime_t next = timers_.front()->NextDue();
    for (const auto& timer : timers_) next = std::min(next, timer->NextDue());
    cv_.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::microseconds(next)));
  }
}

bool LooperCore::TryTake(Entry* entry) {
  std::lock_guard lock(mutex);
  QueueDueLocked();
  if (queue_.empty()) return false;
  *entry = PopFront(queue_);
  return true;
}

void LooperCore::Close() {
  std::deque<Entry> dropped;
  {
    std::lock_guard lock(mutex);
    closed_ = true;
    timers_.clear();
    dropped.swap(queue_);
    for (Entry& entry : dropped) {
      if (entry.waiting) entry.waiting->store(false);
    }
  }
  // Destroyed outside the lock: a dropped task may wake a waiter that posts again.
  dropped.clear();
}

size_t LooperCore::CountWaiting(uint32 what) {
  std::lock_guard lock(mutex);
  QueueDueLocked();
  size_t count = 0;
  for (const Entry& entry : queue_) count += entry.message && entry.message->what == what;
  return count;
}

bool LooperCore::AddTimer(std::shared_ptr<RunnerTimer> timer) {
  bool drainedElsewhere;
  {
    std::lock_guard lock(mutex);
    if (closed_) return false;
    timers_.push_back(std::move(timer));
    drainedElsewhere = static_cast<bool>(wake);
  }
  cv_.notify_one();  // a thread waiting in Take takes the new due time into account
  return drainedElsewhere;
}

void LooperCore::RemoveTimer(const RunnerTimer* timer) {
  std::lock_guard lock(mutex);
  std::erase_if(timers_, [timer](const auto& t) { return t.get() == timer; });
}

bool LooperCore::QueueDue(const RunnerTimer* timer) {
  std::function<void()> wakeLoop;
  bool kept;
  {
    std::lock_guard lock(mutex);
    if (QueueDueLocked() > 0) {
      cv_.notify_one();
      wakeLoop = wake;
    }
    kept = std::any_of(timers_.begin(), timers_.end(),
                       [timer](const auto& t) { return t.get() == timer; });
  }
  if (wakeLoop) wakeLoop();
  return kept;
}

bool LooperCore::OnLooperThread() const {
  std::lock_guard lock(mutex);
  return running && threadId == std::this_thread::get_id();
}

// ---- Access ----

LooperCore& Access::Core(BLooper* looper) { return *looper->core_; }
const LooperCore& Access::Core(const BLooper* looper) { return *looper->core_; }
void Access::SetLooper(BHandler* handler, BLooper* looper) { handler->looper_ = looper; }

// ---- loops ----

void DispatchOne(BLooper* looper, Entry& entry) {
  LooperCore& core = Access::Core(looper);
  core.lock.Lock();
  if (entry.task) {
    entry.task();
  } else if (entry.message) {
    BMessage* previous = core.current.exchange(entry.message.get());
    looper->DispatchMessage(entry.message.get(), entry.handler ? entry.handler : looper);
    core.current = previous;
  }
  core.lock.Unlock();
}

void LooperMain(BLooper* looper) {
  LooperCore& core = Access::Core(looper);
  {
    // Waits until Run has recorded the thread.
    std::lock_guard lock(core.mutex);
  }
  core.tid = static_cast<thread_id>(gettid());
#ifndef __EMSCRIPTEN__  // a Web Worker's waits have no slack to set
  // The thread waits for its runners' due times (Take): wake it at the time itself, not
  // up to the default 50 us later, to be merged with other timers.
  prctl(PR_SET_TIMERSLACK, 1000UL);
#endif
  while (!core.quitting) {
    Entry entry = core.Take();
    DispatchOne(looper, entry);
  }
  FinishLooper(looper);
}

void FinishLooper(BLooper* looper) {
  LooperCore& core = Access::Core(looper);
  std::shared_ptr<Signal> gone = core.gone;
  core.Close();
  if (core.beforeDelete) core.beforeDelete();
  delete looper;  // ~BLooper leaves the registry, after the subclasses' destructors
  gone->Set();
}

}  // namespace platform::detail
