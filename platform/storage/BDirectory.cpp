// Directories, held open by a descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/BDirectory.h"
#include "platform/storage/BEntry.h"
#include "platform/storage/internal/StorageInternal.h"

using namespace platform::detail;

// Keeps a folder open on a descriptor, beside the path it was known by when it was set. Each SetTo
// first drops what was held and leaves its result in status_, which InitCheck returns and which
// Path and the lookups test first. Contains and Sync go through the descriptor and so still reach
// the folder after it is moved, while Path and GetEntry use the stored text, which is not
// refreshed.
BDirectory::BDirectory() = default;
BDirectory::BDirectory(const entry_ref* ref) { SetTo(ref); }
BDirectory::BDirectory(const char* path) { SetTo(path); }
BDirectory::~BDirectory() { Unset(); }

status_t BDirectory::SetTo(const char* path) {
  Unset();
  if (path == nullptr || *path == '\0') return status_ = B_BAD_VALUE;
  // O_PATH: a directory we may write into but not list still serves for creating files.
  fd_ = open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return status_ = Errno();
  path_ = Resolve(path);
  return status_ = B_OK;
}

status_t BDirectory::SetTo(int folder, const std::string& path) {
  Unset();
  // A duplicate, so the caller's descriptor and this one are closed independently.
  fd_ = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (fd_ < 0) return status_ = Errno();
  path_ = path;
  return status_ = B_OK;
}

status_t BDirectory::SetTo(const entry_ref* ref) {
  if (ref == nullptr || ref->path.empty()) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  return SetTo(ref->path.c_str());
}

void BDirectory::Unset() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  path_.clear();
  status_ = B_NO_INIT;
}

status_t BDirectory::InitCheck() const { return status_; }

bool BDirectory::Contains(const char* path) const {
  if (status_ != B_OK || path == nullptr) return false;
  struct stat st;
  // The link itself is looked up, so a dangling symbolic link counts as contained.
  return fstatat(fd_, path, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

status_t BDirectory::GetEntry(BEntry* entry) const {
  if (entry == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  return entry->SetTo(path_.c_str());
}

status_t BDirectory::Sync() {
  if (fd_ < 0) return status_;
  // fsync does not accept an O_PATH descriptor, so the same folder is opened again for reading,
  // through the one held.
  const int folder = openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    if (errno != EACCES) return Errno();
    // A folder we may write into but not read cannot be opened to be synced alone.
    sync();
    return B_OK;
  }
  const status_t result = fsync(folder) == 0 ? B_OK : Errno();
  close(folder);
  return result;
}

const char* BDirectory::Path() const { return status_ == B_OK ? path_.c_str() : nullptr; }
