/*
 * Keeps text in a std::string, with null taken as empty, and lends its storage out for direct
 * writing between LockBuffer and UnlockBuffer.
 */
#include "platform/support/BString.h"

#include <algorithm>
#include <cstring>

BString::BString(const char* text) : text_(text ? text : "") {}

BString& BString::operator=(const char* text) { return SetTo(text); }

BString& BString::SetTo(const char* text) {
  text_.assign(text ? text : "");
  return *this;
}

char* BString::LockBuffer(int32 maxLength) {
  if (maxLength > Length()) text_.resize(static_cast<size_t>(maxLength), '\0');
  return text_.data();
}

BString& BString::UnlockBuffer(int32 length) {
  size_t size = length < 0 ? std::strlen(text_.c_str()) : static_cast<size_t>(length);
  // Can only shorten: after LockBuffer(10) on shorter text, UnlockBuffer(20) leaves 10 bytes.
  text_.resize(std::min(size, text_.size()));
  return *this;
}

bool BString::operator==(const char* text) const { return text_ == (text ? text : ""); }
