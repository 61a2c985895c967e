// Loopers: a thread, a queue and a lock; messages handled one at a time, in order.
#include <algorithm>
#include <memory>

#include "platform/application/BHandler.h"
#include "platform/application/BLooper.h"
#include "platform/application/BMessage.h"
#include "platform/application/internal/KitThreads.h"
#include "platform/application/internal/LooperCore.h"
#include "platform/application/internal/LooperRegistry.h"
#include "platform/internal/KitSync.h"

using platform::detail::Access;
using platform::detail::Entry;
using platform::detail::LooperCore;

// Gives a handler a queue, a lock and, once Run is called, a thread. Posting copies the message
// into an Entry; the looper's thread takes entries in turn and dispatches each with the lock held.
// Quit ends that loop between entries, and FinishLooper then deletes the looper, so it must come
// from new.
BLooper::BLooper(const char* name) : BHandler(name), core_(std::make_unique<LooperCore>(this)) {
  Access::SetLooper(this, this);
  core_->id = platform::detail::RegisterLooper(this);
}

BLooper::~BLooper() {
  platform::detail::UnregisterLooper(core_->id);
  core_->Close();
  // Handlers are not owned; clearing their looper keeps a later ~BHandler from calling
  // RemoveHandler on this deleted object.
  for (BHandler* h : core_->handlers) Access::SetLooper(h, nullptr);
  Access::SetLooper(this, nullptr);
}

status_t BLooper::PostMessage(uint32 what) {
  BMessage message(what);
  return PostMessage(&message, nullptr);
}

status_t BLooper::PostMessage(BMessage* message) { return PostMessage(message, nullptr); }

status_t BLooper::PostMessage(BMessage* message, BHandler* handler) {
  if (message == nullptr) return B_BAD_VALUE;
  if (handler != nullptr && handler->Looper() != this) return B_MISMATCHED_VALUES;
  Entry entry;
  entry.message = std::make_unique<BMessage>(*message);
  // Null stands for the looper itself; DispatchOne puts the looper back in.
  entry.handler = handler == this ? nullptr : handler;
  return core_->Post(std::move(entry));
}

BMessage* BLooper::CurrentMessage() const { return core_->current; }

void BLooper::DispatchMessage(BMessage* message, BHandler* handler) {
  if (message->what == B_QUIT_REQUESTED && handler == this) {
    if (QuitRequested()) Quit();
    return;
  }
  handler->MessageReceived(message);
}

thread_id BLooper::Run() {
  // Held until threadId and running are set: LooperMain takes this mutex first, so nothing is
  // dispatched while OnLooperThread would wrongly answer false.
  std::lock_guard lock(core_->mutex);
  if (core_->running) return core_->tid;
  core_->threadId =
      platform::detail::StartKitThread([this] { platform::detail::LooperMain(this); });
  core_->running = true;
  return 0;
}

void BLooper::Quit() {
  if (core_->OnLooperThread()) {
    // The dispatch in progress still uses the looper, so only the flag is set; LooperMain deletes
    // it after DispatchOne returns.
    core_->quitting = true;
    return;
  }
  if (!core_->running) {
    core_->lock.ReleaseAll();
    platform::detail::FinishLooper(this);
    return;
  }
  // Copied because the core dies with the looper, before the signal is set.
  std::shared_ptr<platform::detail::Signal> gone = core_->gone;
  // The looper's thread needs this lock to dispatch, so waiting with it held would deadlock.
  const int holds = core_->lock.ReleaseAll();
  (void)holds;  // the looper is gone afterwards: nothing to take back
  Entry entry;
  LooperCore* core = core_.get();
  // Runs in queue order, behind the entries already waiting; whatever is posted after it is
  // dropped by Close.
  entry.task = [core] { core->quitting = true; };
  core_->Post(std::move(entry));
  platform::detail::Await(*gone);
}

bool BLooper::QuitRequested() { return true; }

bool BLooper::Lock() {
  core_->lock.Lock();
  return true;
}

void BLooper::Unlock() { core_->lock.Unlock(); }

bool BLooper::IsLocked() const { return core_->lock.HeldByMe(); }

thread_id BLooper::Thread() const { return core_->tid; }

void BLooper::AddHandler(BHandler* handler) {
  if (handler == nullptr || handler == this) return;
  if (handler->Looper() != nullptr && handler->Looper() != this) {
    handler->Looper()->RemoveHandler(handler);
  }
  if (std::find(core_->handlers.begin(), core_->handlers.end(), handler) == core_->handlers.end()) {
    core_->handlers.push_back(handler);
  }
  Access::SetLooper(handler, this);
}

bool BLooper::RemoveHandler(BHandler* handler) {
  auto it = std::find(core_->handlers.begin(), core_->handlers.end(), handler);
  if (it == core_->handlers.end()) return false;
  core_->handlers.erase(it);
  Access::SetLooper(handler, nullptr);
  return true;
}
