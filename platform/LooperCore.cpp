// The kit's core: looper queues and locks, the looper registry, kit threads and the manual clock.
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "platform/BHandler.h"
#include "platform/BLooper.h"
#include "platform/BMessage.h"
#include "platform/BMessenger.h"
#include "platform/KitInternal.h"
#include "platform/Screen.h"

namespace platform::detail {

// ---- KitLock ----

void KitLock::Lock() {
  const auto me = std::this_thread::get_id();
  std::unique_lock lock(mutex_);
  if (count_ > 0 && owner_ == me) {
    ++count_;
    return;
  }
  cv_.wait(lock, [&] { return count_ == 0; });
  owner_ = me;
  count_ = 1;
}

void KitLock::Unlock() {
  std::unique_lock lock(mutex_);
  if (count_ == 0 || owner_ != std::this_thread::get_id()) return;
  if (--count_ == 0) {
    owner_ = {};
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
  if (Screen* screen = Screen::Installed()) screen->Wake();
}

bool Signal::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool Signal::WaitFor(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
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

// ---- LooperCore ----

LooperCore::LooperCore(BLooper* owner) : owner(owner) {}

LooperCore::~LooperCore() { Close(); }

status_t LooperCore::Post(Entry entry) {
  std::function<void()> wakeLoop;
  {
    std::lock_guard lock(mutex);
    if (closed_) return B_BAD_PORT_ID;
    queue_.push_back(std::move(entry));
    // Nothing of the core is touched after the lock: the looper may take this entry,
    // quit and be deleted at once.
    cv_.notify_one();
    wakeLoop = wake;
  }
  if (wakeLoop) wakeLoop();
  return B_OK;
}

Entry LooperCore::Take() {
  std::unique_lock lock(mutex);
  cv_.wait(lock, [&] { return !queue_.empty(); });
  Entry entry = std::move(queue_.front());
  queue_.pop_front();
  return entry;
}

bool LooperCore::TryTake(Entry* entry) {
  std::lock_guard lock(mutex);
  if (queue_.empty()) return false;
  *entry = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

void LooperCore::Close() {
  std::deque<Entry> dropped;
  {
    std::lock_guard lock(mutex);
    closed_ = true;
    dropped.swap(queue_);
  }
  // Destroyed outside the lock: a dropped task may wake a waiter that posts again.
  dropped.clear();
}

bool LooperCore::OnLooperThread() const {
  std::lock_guard lock(mutex);
  return running && threadId == std::this_thread::get_id();
}

// ---- Access ----

LooperCore& Access::Core(BLooper* looper) { return *looper->core_; }
const LooperCore& Access::Core(const BLooper* looper) { return *looper->core_; }
void Access::SetLooper(BHandler* handler, BLooper* looper) { handler->looper_ = looper; }

// ---- the looper registry ----

namespace {
std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<int64, BLooper*>& Registry() {
  static std::map<int64, BLooper*> loopers;
  return loopers;
}
int64 g_nextId = 1;
}  // namespace

int64 RegisterLooper(BLooper* looper) {
  std::lock_guard lock(RegistryMutex());
  const int64 id = g_nextId++;
  Registry()[id] = looper;
  return id;
}

void UnregisterLooper(int64 id) {
  std::lock_guard lock(RegistryMutex());
  Registry().erase(id);
}

int64 LooperId(const BLooper* looper) {
  std::lock_guard lock(RegistryMutex());
  for (const auto& [id, l] : Registry()) {
    if (l == looper) return id;
  }
  return 0;
}

bool WithLooper(int64 id, const std::function<void(BLooper*)>& f) {
  std::lock_guard lock(RegistryMutex());
  auto it = Registry().find(id);
  if (it == Registry().end()) return false;
  f(it->second);
  return true;
}

status_t PostToLooper(int64 id, Entry entry) {
  status_t result = B_BAD_PORT_ID;
  WithLooper(id, [&](BLooper* looper) { result = Access::Core(looper).Post(std::move(entry)); });
  return result;
}

bool PostTask(const BLooper* looper, std::function<void()> task) {
  const int64 id = LooperId(looper);
  if (id == 0) return false;
  Entry entry;
  entry.task = std::move(task);
  return PostToLooper(id, std::move(entry)) == B_OK;
}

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

// ---- threads ----

namespace {
struct KitThread {
  std::thread thread;
  std::shared_ptr<Signal> ended;
};
std::mutex g_threadsMutex;
// Never destroyed: if the process exits from under the kit (FLTK does when the X
// connection is lost), destroying joinable threads would abort it instead.
auto& g_threads = *new std::vector<KitThread>();
}  // namespace

std::thread::id StartKitThread(std::function<void()> body) {
  auto ended = std::make_shared<Signal>();
  std::thread thread([body = std::move(body), ended] {
    body();
    ended->Set();
  });
  const std::thread::id id = thread.get_id();
  std::lock_guard lock(g_threadsMutex);
  g_threads.push_back({std::move(thread), std::move(ended)});
  return id;
}

void JoinKitThreads() {
  for (;;) {
    std::vector<KitThread> threads;
    {
      std::lock_guard lock(g_threadsMutex);
      threads.swap(g_threads);
    }
    if (threads.empty()) return;
    for (auto& t : threads) {
      if (t.thread.get_id() == std::this_thread::get_id()) {
        t.thread.detach();
        continue;
      }
      Await(*t.ended);
      t.thread.join();
    }
  }
}

void QuitLooper(int64 id) {
  std::shared_ptr<Signal> gone;
  bool running = false;
  BLooper* looper = nullptr;
  WithLooper(id, [&](BLooper* l) {
    looper = l;
    LooperCore& core = Access::Core(l);
    gone = core.gone;
    running = core.running;
    if (running) {
      Entry entry;
      entry.task = [&core] { core.quitting = true; };
      core.Post(std::move(entry));
    }
  });
  if (looper == nullptr) return;
  if (running) {
    Await(*gone);
  } else {
    looper->Quit();
  }
}

// ---- windows ----

namespace {
std::mutex g_windowsMutex;
std::vector<BWindow*> g_windows;
}  // namespace

void AddWindow(BWindow* window) {
  std::lock_guard lock(g_windowsMutex);
  g_windows.push_back(window);
}

void RemoveWindow(BWindow* window) {
  std::lock_guard lock(g_windowsMutex);
  std::erase(g_windows, window);
}

std::vector<BWindow*> WindowList() {
  std::lock_guard lock(g_windowsMutex);
  return g_windows;
}

// ---- the manual clock ----

bigtime_t ManualClock::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::Add(Timer* timer) {
  std::lock_guard lock(mutex_);
  timer->start = now_;
  timers_.push_back(timer);
}

void ManualClock::Remove(Timer* timer) {
  std::lock_guard lock(mutex_);
  std::erase(timers_, timer);
}

void ManualClock::Advance(bigtime_t microseconds) {
  std::lock_guard lock(mutex_);
  const bigtime_t end = now_ + std::max<bigtime_t>(0, microseconds);
  for (;;) {
    Timer* next = nullptr;
    bigtime_t nextDue = 0;
    for (Timer* t : timers_) {
      if (t->count >= 0 && t->fired >= t->count) continue;
      const bigtime_t due = t->start + (t->fired + 1) * t->interval;
      if (due <= end && (next == nullptr || due < nextDue)) {
        next = t;
        nextDue = due;
      }
    }
    if (next == nullptr) break;
    now_ = nextDue;
    ++next->fired;
    next->target.SendMessage(&next->message);
  }
  now_ = end;
}

namespace {
std::mutex g_clockMutex;
std::shared_ptr<ManualClock> g_clock;
}  // namespace

std::shared_ptr<ManualClock> ActiveManualClock() {
  std::lock_guard lock(g_clockMutex);
  return g_clock;
}

void SetManualClock(std::shared_ptr<ManualClock> clock) {
  std::lock_guard lock(g_clockMutex);
  g_clock = std::move(clock);
}

}  // namespace platform::detail
