// An absolute path without ".", "..", repeated or trailing slashes; ".." is taken where the
// folders before it lead, symbolic links followed (the leaf itself is not followed).
#pragma once

#include <string>

#include "platform/support/SupportDefs.h"

struct entry_ref;

class BPath {
 public:
  BPath();
  explicit BPath(const char* path);  // relative paths are taken from the current directory
  BPath(const char* directory, const char* leaf);
  explicit BPath(const entry_ref* ref);

  status_t SetTo(const char* path);
  status_t SetTo(const char* directory, const char* leaf);
  status_t SetTo(const entry_ref* ref);
  void Unset();
  status_t InitCheck() const;

  // Null when unset.
  const char* Path() const;
  // The last component ("" for "/"); null when unset.
  const char* Leaf() const;
  // B_ENTRY_NOT_FOUND for "/".
  status_t GetParent(BPath* parent) const;
  // Adds a relative path below this one.
  status_t Append(const char* path);

  bool operator==(const BPath& other) const;
  bool operator!=(const BPath& other) const { return !(*this == other); }

 private:
  std::string path_;
  status_t status_ = B_NO_INIT;
};
