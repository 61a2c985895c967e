// Handlers: named receivers of messages, each in at most one looper.
#include "platform/application/BHandler.h"

#include "platform/application/BLooper.h"
#include "platform/application/BMessage.h"

BHandler::BHandler(const char* name) : name_(name ? name : "") {}

BHandler::~BHandler() {
  if (looper_ != nullptr && looper_ != this) looper_->RemoveHandler(this);
}

void BHandler::MessageReceived(BMessage*) {}

BLooper* BHandler::Looper() const { return looper_; }

const char* BHandler::Name() const { return name_.c_str(); }

void BHandler::SetName(const char* name) { name_ = name ? name : ""; }
