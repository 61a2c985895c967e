// Entries and entry_refs on POSIX paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/BDirectory.h"
#include "platform/BEntry.h"
#include "platform/BPath.h"
#include "platform/StorageInternal.h"

using namespace platform::detail;

// A null or empty path gives an empty ref, which the SetTo calls of BEntry and BFile refuse with
// B_BAD_VALUE.
entry_ref::entry_ref(const char* p) : path(p && *p ? Resolve(p) : std::string()) {}

entry_ref::entry_ref(const char* directory, const char* name) {
  if (directory && name) path = Join(Resolve(directory), name);
}

const char* entry_ref::Name() const { return path.empty() ? nullptr : LeafOf(path); }

BEntry::BEntry() = default;
BEntry::BEntry(const entry_ref* ref, bool traverse) { SetTo(ref, traverse); }
BEntry::BEntry(const BDirectory* directory, const char* path, bool traverse) {
  SetTo(directory, path, traverse);
}
BEntry::BEntry(const char* path, bool traverse) { SetTo(path, traverse); }

// Checks the path in a local copy and stores it in path_ only at the end, so after a failure path_
// is empty and status_ holds the reason. The leaf need not exist; its parent must be a directory.
status_t BEntry::SetTo(const char* path, bool traverse) {
  path_.clear();
  if (path == nullptr || *path == '\0') return status_ = B_BAD_VALUE;
  std::string p = Resolve(path);
  // Follow links at the leaf, as many as the system would.
  for (int hops = 0; traverse; ++hops) {
    struct stat st;
    // A missing leaf ends the loop just as a plain file does, so an entry can name something yet
    // to be created.
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    // Forty links are followed; if the leaf is still a link after that, as in a loop of links, the
    // call gives up.
    if (hops == 40) return status_ = B_LINK_LIMIT;
    std::vector<char> target(4096);
    const ssize_t n = readlink(p.c_str(), target.data(), target.size() - 1);
    if (n < 0) return status_ = Errno();
    target[n] = '\0';
    // A relative target counts from the directory that holds the link.
    p = Join(ParentOf(p), target.data());
  }
  struct stat st;
  if (stat(ParentOf(p).c_str(), &st) != 0) return status_ = Errno();
  if (!S_ISDIR(st.st_mode)) return status_ = B_NOT_A_DIRECTORY;
  path_ = p;
  return status_ = B_OK;
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse) {
  if (ref == nullptr || ref->path.empty()) {
    path_.clear();
    return status_ = B_BAD_VALUE;
  }
  return SetTo(ref->path.c_str(), traverse);
}

status_t BEntry::SetTo(const BDirectory* directory, const char* path, bool traverse) {
  // An absolute path needs no directory, so a null or uninitialised one is not looked at.
  if (path != nullptr && path[0] == '/') return SetTo(path, traverse);
  if (directory == nullptr || path == nullptr) {
    path_.clear();
    return status_ = B_BAD_VALUE;
  }
  if (directory->InitCheck() != B_OK) {
    path_.clear();
    return status_ = directory->InitCheck();
  }
  return SetTo(Join(directory->Path(), path).c_str(), traverse);
}

void BEntry::Unset() {
  path_.clear();
  status_ = B_NO_INIT;
}

status_t BEntry::InitCheck() const { return status_; }

// lstat looks at the link itself, so a dangling link exists, and for the two tests below a link is
// neither file nor directory.
bool BEntry::Exists() const {
  struct stat st;
  return status_ == B_OK && lstat(path_.c_str(), &st) == 0;
}

bool BEntry::IsFile() const {
  struct stat st;
  return status_ == B_OK && lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool BEntry::IsDirectory() const {
  struct stat st;
  return status_ == B_OK && lstat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

status_t BEntry::GetPath(BPath* path) const {
  if (path == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  return path->SetTo(path_.c_str());
}

status_t BEntry::GetRef(entry_ref* ref) const {
  if (ref == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  ref->path = path_;
  return B_OK;
}

status_t BEntry::GetName(char* buffer) const {
  if (buffer == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  std::snprintf(buffer, B_FILE_NAME_LENGTH, "%s", LeafOf(path_));
  return B_OK;
}

status_t BEntry::GetParent(BEntry* parent) const {
  if (parent == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  if (path_ == "/") return B_ENTRY_NOT_FOUND;
  return parent->SetTo(ParentOf(path_).c_str());
}

status_t BEntry::Rename(const char* newName, bool clobber) {
  if (newName == nullptr || *newName == '\0') return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  const std::string target = Join(ParentOf(path_), newName);
  // Renaming to the present name succeeds even without clobber; the no-replace call would find the
  // entry itself in the way.
  if (target == path_) return B_OK;
  int result;
  if (clobber) {
    result = rename(path_.c_str(), target.c_str());
  } else {
    // The kernel checks for the target and renames in one step, so no other program can create it
    // in between.
    result = renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the no-replace rename: check, then rename.
      struct stat st;
      if (lstat(target.c_str(), &st) == 0) return B_FILE_EXISTS;
      result = rename(path_.c_str(), target.c_str());
    }
  }
  if (result != 0) return Errno();
  path_ = target;
  return B_OK;
}

status_t BEntry::Remove() {
  if (status_ != B_OK) return status_;
  struct stat st;
  // lstat again: a link to a directory is unlinked and its target left alone. rmdir takes only
  // empty directories. path_ and status_ stay set afterwards, so Exists turns false while
  // InitCheck does not change.
  if (lstat(path_.c_str(), &st) != 0) return Errno();
  const int result = S_ISDIR(st.st_mode) ? rmdir(path_.c_str()) : unlink(path_.c_str());
  return result == 0 ? B_OK : Errno();
}
