// A looper's queue, lock and state, and the loop that hands each message on.
#include "platform/LooperCore.h"

#include <sys/syscall.h>
#include <unistd.h>

#include "platform/BHandler.h"
#include "platform/BLooper.h"
#include "platform/BMessage.h"

namespace platform::detail {

// ---- LooperCore ----

LooperCore::LooperCore(BLooper* owner) : owner(owner) {}

LooperCore::~LooperCore() { Close(); }

status_t LooperCore::Post(Entry entry) {
  std::function<void()> wakeLoop;
  {
    std::lock_guard lock(mutex);
    if (closed_) return B_BAD_PORT_ID;
    if (entry.waiting) {
      if (entry.waiting->load()) return B_WOULD_BLOCK;
      entry.waiting->store(true);
    }
    queue_.push_back(std::move(entry));
    // Nothing of the core is touched after the lock: the looper may take this entry,
    // quit and be deleted at once.
    cv_.notify_one();
    wakeLoop = wake;
  }
  if (wakeLoop) wakeLoop();
  return B_OK;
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
  cv_.wait(lock, [&] { return !queue_.empty(); });
  return PopFront(queue_);
}

bool LooperCore::TryTake(Entry* entry) {
  std::lock_guard lock(mutex);
  if (queue_.empty()) return false;
  *entry = PopFront(queue_);
  return true;
}

void LooperCore::Close() {
  std::deque<Entry> dropped;
  {
    std::lock_guard lock(mutex);
    closed_ = true;
    dropped.swap(queue_);
    for (Entry& entry : dropped) {
      if (entry.waiting) entry.waiting->store(false);
    }
  }
  // Destroyed outside the lock: a dropped task may wake a waiter that posts again.
  dropped.clear();
}

size_t LooperCore::CountWaiting(uint32 what) const {
  std::lock_guard lock(mutex);
  size_t count = 0;
  for (const Entry& entry : queue_) count += entry.message && entry.message->what == what;
  return count;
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
  core.tid = static_cast<thread_id>(syscall(SYS_gettid));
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
