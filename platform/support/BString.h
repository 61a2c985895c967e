// A text string with the kits' interface, over std::string.
#pragma once

#include <string>

#include "platform/support/SupportDefs.h"

class BString {
 public:
  BString() = default;
  BString(const char* text);  // NOLINT: implicit like the kit's
  BString(const BString&) = default;
  BString& operator=(const BString&) = default;
  BString& operator=(const char* text);

  const char* String() const { return text_.c_str(); }
  int32 Length() const { return static_cast<int32>(text_.size()); }

  BString& SetTo(const char* text);

  // Hands out a writable buffer of at least maxLength bytes (plus a terminator).
  // UnlockBuffer(-1) then takes the length from the first zero byte.
  char* LockBuffer(int32 maxLength);
  BString& UnlockBuffer(int32 length = -1);

  bool operator==(const BString& other) const { return text_ == other.text_; }
  bool operator!=(const BString& other) const { return text_ != other.text_; }
  bool operator==(const char* text) const;
  bool operator!=(const char* text) const { return !(*this == text); }

 private:
  std::string text_;
};
