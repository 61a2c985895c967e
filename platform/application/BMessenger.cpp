// Messengers: post to a handler in its looper, or to the looper itself, by the looper's id.
#include <memory>

#include "platform/application/BHandler.h"
#include "platform/application/BLooper.h"
#include "platform/application/BMessage.h"
#include "platform/application/BMessenger.h"
#include "platform/application/internal/LooperCore.h"
#include "platform/application/internal/LooperRegistry.h"

using platform::detail::Entry;

// Addresses a looper by its registered id, so a send after the looper has gone fails instead of
// following a dead pointer. The constructor settles id and handler once; SendMessage copies the
// message into an Entry, and Access::Send fills in the handler and posts it under that id. Id 0
// means no target.
BMessenger::BMessenger() = default;

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result) {
  status_t status = B_OK;
  const BLooper* own = handler ? handler->Looper() : nullptr;
  if (handler == nullptr && looper == nullptr) {
    status = B_BAD_VALUE;
  } else if (handler != nullptr && own == nullptr) {
    status = B_BAD_HANDLER;
  } else if (handler != nullptr && looper != nullptr && own != looper) {
    status = B_MISMATCHED_VALUES;
  } else {
    looper_ = const_cast<BLooper*>(handler ? own : looper);
    handler_ = const_cast<BHandler*>(handler);
    // A looper is its own handler, so it is stored as null: a messenger made from a looper as
    // handler equals one made from a null handler and that looper.
    if (handler_ == looper_) handler_ = nullptr;
    looperId_ = platform::detail::LooperId(looper_);
    if (looperId_ == 0) status = B_BAD_PORT_ID;
  }
  if (status != B_OK) {
    // A failed construction leaves the same state as the default constructor.
    looper_ = nullptr;
    handler_ = nullptr;
    looperId_ = 0;
  }
  if (result) *result = status;
}

status_t BMessenger::SendMessage(uint32 what) const {
  BMessage message(what);
  return SendMessage(&message);
}

status_t BMessenger::SendMessage(BMessage* message) const {
  if (message == nullptr) return B_BAD_VALUE;
  Entry entry;
  entry.message = std::make_unique<BMessage>(*message);
  return platform::detail::Access::Send(*this, std::move(entry));
}

bool BMessenger::IsValid() const {
  // The empty callback does nothing; only whether the id still leads to a looper counts.
  return looperId_ != 0 && platform::detail::WithLooper(looperId_, [](BLooper*) {});
}

BHandler* BMessenger::Target(BLooper** looper) const {
  if (looper) *looper = looper_;
  return handler_;
}

bool BMessenger::operator==(const BMessenger& other) const {
  // Two messengers without a target compare equal, both having id 0 and a null handler.
  return looperId_ == other.looperId_ && handler_ == other.handler_;
}

namespace platform::detail {

status_t Access::Send(const BMessenger& target, Entry entry) {
  if (target.looperId_ == 0) return B_BAD_PORT_ID;
  entry.handler = target.handler_;
  return PostToLooper(target.looperId_, std::move(entry));
}

int64 Access::LooperIdOf(const BMessenger& target) { return target.looperId_; }

}  // namespace platform::detail
