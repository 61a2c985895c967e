// Paths, resolved as the file system resolves them.
#include <string>

#include "platform/storage/BEntry.h"
#include "platform/storage/BPath.h"
#include "platform/storage/internal/StorageInternal.h"

using namespace platform::detail;

// Holds a path as text, with no descriptor behind it. The other setters, Append and GetParent
// check their arguments and then go through SetTo(const char*), so a changed path is resolved
// anew. A failed SetTo leaves path_ empty and the reason in status_.
BPath::BPath() = default;
BPath::BPath(const char* path) { SetTo(path); }
BPath::BPath(const char* directory, const char* leaf) { SetTo(directory, leaf); }
BPath::BPath(const entry_ref* ref) { SetTo(ref); }

status_t BPath::SetTo(const char* path) {
  path_.clear();
  status_ = B_BAD_VALUE;
  if (path == nullptr || *path == '\0') return status_;
  path_ = Resolve(path);
  status_ = path_.empty() ? B_ERROR : B_OK;
  return status_;
}

status_t BPath::SetTo(const char* directory, const char* leaf) {
  // Without a leaf, the directory alone is the path.
  if (leaf == nullptr) return SetTo(directory);
  if (directory == nullptr || leaf[0] == '/') {
    path_.clear();
    return status_ = B_BAD_VALUE;
  }
  return SetTo((std::string(directory) + "/" + leaf).c_str());
}

status_t BPath::SetTo(const entry_ref* ref) {
  if (ref == nullptr || ref->path.empty()) {
    path_.clear();
    return status_ = B_BAD_VALUE;
  }
  return SetTo(ref->path.c_str());
}

void BPath::Unset() {
  path_.clear();
  status_ = B_NO_INIT;
}

status_t BPath::InitCheck() const { return status_; }

const char* BPath::Path() const { return status_ == B_OK ? path_.c_str() : nullptr; }

const char* BPath::Leaf() const { return status_ == B_OK ? LeafOf(path_) : nullptr; }

status_t BPath::GetParent(BPath* parent) const {
  if (parent == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  if (path_ == "/") return B_ENTRY_NOT_FOUND;
  return parent->SetTo(ParentOf(path_).c_str());
}

status_t BPath::Append(const char* path) {
  if (status_ != B_OK) return status_;
  // Refused before anything changes, so the path stays as it was.
  if (path == nullptr || path[0] == '/') return B_BAD_VALUE;
  // The joined text is a temporary of its own, so it outlives the clearing of path_ in SetTo.
  return SetTo((path_ + "/" + path).c_str());
}

bool BPath::operator==(const BPath& other) const {
  // Two unset paths are equal, but an unset one differs from one that failed with another status.
  return status_ == other.status_ && path_ == other.path_;
}
