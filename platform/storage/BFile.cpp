// Files on POSIX descriptors: sequential reads and writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/BDirectory.h"
#include "platform/storage/BEntry.h"
#include "platform/storage/BFile.h"
#include "platform/storage/internal/StorageInternal.h"

using namespace platform::detail;

namespace {

// Opens one regular file and moves bytes through its descriptor, going on after partial transfers
// and interrupted calls. The SetTo overloads drop the old file, reduce their argument to a folder
// descriptor and a name, and leave the checks and the open to OpenAt. After a failure fd_ is -1
// and status_ holds the reason, which later calls return. Reads and writes share the position that
// the kernel keeps for the descriptor.
int OpenFlags(uint32 mode) {
  int flags = O_CLOEXEC;
  switch (mode & 3) {
    case B_WRITE_ONLY: flags |= O_WRONLY; break;
    case B_READ_WRITE: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  if (mode & B_CREATE_FILE) flags |= O_CREAT;
  // O_EXCL has a defined meaning only along with O_CREAT, so this mode creates by itself:
  // B_WRITE_ONLY | B_FAIL_IF_EXISTS (0x0101) becomes O_WRONLY | O_CREAT | O_EXCL, with O_CLOEXEC.
  if (mode & B_FAIL_IF_EXISTS) flags |= O_CREAT | O_EXCL;
  // POSIX leaves O_TRUNC with O_RDONLY undefined, so erasing is ignored for a file opened only to
  // be read.
  if ((mode & B_ERASE_FILE) && (mode & 3) != B_READ_ONLY) flags |= O_TRUNC;
  if (mode & B_OPEN_AT_END) flags |= O_APPEND;
  return flags;
}

status_t NotAFile(mode_t mode) { return S_ISDIR(mode) ? B_IS_A_DIRECTORY : B_BAD_TYPE; }

}  // namespace

BFile::BFile() = default;
BFile::BFile(const entry_ref* ref, uint32 openMode) { SetTo(ref, openMode); }
BFile::BFile(const BDirectory* directory, const char* name, uint32 openMode) {
  SetTo(directory, name, openMode);
}
BFile::BFile(const char* path, uint32 openMode) { SetTo(path, openMode); }
BFile::BFile(const BEntry* entry, uint32 openMode) { SetTo(entry, openMode); }
BFile::~BFile() { Unset(); }

status_t BFile::SetTo(const BDirectory* directory, const char* name, uint32 openMode) {
  return SetTo(directory, name, openMode, 0666);  // the umask decides
}

status_t BFile::SetTo(const BDirectory* directory, const char* name, uint32 openMode,
                      mode_t creation) {
  Unset();
  if (name == nullptr || *name == '\0') return status_ = B_BAD_VALUE;
  // Stays only for an absolute name, where openat ignores the descriptor. That is why the path and
  // entry_ref overloads can pass a null directory.
  int dirFd = AT_FDCWD;
  if (name[0] != '/') {
    if (directory == nullptr) return status_ = B_BAD_VALUE;
    if (directory->InitCheck() != B_OK) return status_ = directory->InitCheck();
    dirFd = directory->FileDescriptor();
  }
  return OpenAt(dirFd, name, openMode, creation);
}

status_t BFile::SetTo(const BEntry* entry, uint32 openMode) {
  Unset();
  if (entry == nullptr) return status_ = B_BAD_VALUE;
  if (entry->InitCheck() != B_OK) return status_ = entry->InitCheck();
  // Uses the folder the entry holds rather than its path, so the file is found even after that
  // folder was moved.
  return OpenAt(entry->folder_, entry->name_.c_str(), openMode);
}

// Only regular files are opened. Opening anything else can do something by itself (a
// FIFO wakes its writer or waits for one, a terminal becomes ours, a device starts), so
// the entry is looked at first, and the descriptor once more, since the entry may have
// changed in between. O_NONBLOCK: that open cannot wait either.
status_t BFile::OpenAt(int dirFd, const char* name, uint32 openMode, mode_t creation) {
  struct stat st;
  // Links are followed, so a link to a regular file is accepted. A dangling link looks missing
  // here, but under B_FAIL_IF_EXISTS the O_EXCL open still refuses it.
  if (fstatat(dirFd, name, &st, 0) == 0) {
    if (openMode & B_FAIL_IF_EXISTS) return status_ = B_FILE_EXISTS;
    if (!S_ISREG(st.st_mode)) return status_ = NotAFile(st.st_mode);
  } else if (errno != ENOENT || !(openMode & (B_CREATE_FILE | B_FAIL_IF_EXISTS))) {
    // Only a missing name, with a mode that may create it, goes on to the open.
    return status_ = Errno();
  }
  fd_ = openat(dirFd, name, OpenFlags(openMode) | O_NOCTTY | O_NONBLOCK, creation & 07777);
  if (fd_ < 0) return status_ = Errno();
  const status_t found = fstat(fd_, &st) != 0  ? Errno()
                         : S_ISREG(st.st_mode) ? B_OK
                                               : NotAFile(st.st_mode);
  if (found != B_OK) {
    // Closes the descriptor but also resets status_, so the reason is stored after it.
    Unset();
    return status_ = found;
  }
  // O_NONBLOCK was meant for the open alone. The other flags are read back first, so that O_APPEND
  // stays.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  mode_ = openMode;
  return status_ = B_OK;
}

status_t BFile::SetTo(const char* path, uint32 openMode) {
  if (path == nullptr || *path == '\0') {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  return SetTo(nullptr, Resolve(path).c_str(), openMode);
}

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode) {
  if (ref == nullptr || ref->path.empty()) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  return SetTo(nullptr, ref->path.c_str(), openMode);
}

void BFile::Unset() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  mode_ = 0;
  status_ = B_NO_INIT;
}

status_t BFile::InitCheck() const { return status_; }

ssize_t BFile::Read(void* buffer, size_t size) {
  if (fd_ < 0) return status_;
  if (buffer == nullptr && size > 0) return B_BAD_VALUE;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd_, static_cast<char*>(buffer) + done, size - done);
    // The end of the file: asked for 100 bytes with 60 left, the loop reads 60, then gets 0 and
    // returns 60.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // What was read is handed over first; an error that lasts shows up on the next call.
      if (done > 0) break;
      return Errno();
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

ssize_t BFile::Write(const void* buffer, size_t size) {
  if (fd_ < 0) return status_;
  if (buffer == nullptr && size > 0) return B_BAD_VALUE;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd_, static_cast<const char*>(buffer) + done, size - done);
    // Interrupted before taking any bytes, so the same part is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (done > 0) break;  // short: the caller sees fewer bytes than it gave
      // A write that takes nothing and names no error would take nothing again.
      return n == 0 ? B_IO_ERROR : Errno();
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

status_t BFile::Sync() {
  if (fd_ < 0) return status_;
  return fsync(fd_) == 0 ? B_OK : Errno();
}

status_t BFile::GetSize(off_t* size) const {
  struct stat st;
  // The null test comes first, and *size is written only on success, so a failure leaves the
  // caller's value alone. The getters below work the same way.
  const status_t result = size == nullptr ? B_BAD_VALUE : Stat(&st);
  if (result == B_OK) *size = st.st_size;
  return result;
}

status_t BFile::Stat(struct stat* st) const {
  if (fd_ < 0) return status_;
  return fstat(fd_, st) == 0 ? B_OK : Errno();
}

status_t BFile::GetPermissions(mode_t* permissions) const {
  struct stat st;
  const status_t result = permissions == nullptr ? B_BAD_VALUE : Stat(&st);
  // Strips the file type from the mode: 0100644 becomes 0644.
  if (result == B_OK) *permissions = st.st_mode & 07777;
  return result;
}

status_t BFile::GetOwner(uid_t* owner) const {
  struct stat st;
  const status_t result = owner == nullptr ? B_BAD_VALUE : Stat(&st);
  if (result == B_OK) *owner = st.st_uid;
  return result;
}

status_t BFile::GetGroup(gid_t* group) const {
  struct stat st;
  const status_t result = group == nullptr ? B_BAD_VALUE : Stat(&st);
  if (result == B_OK) *group = st.st_gid;
  return result;
}

status_t BFile::SetPermissions(mode_t permissions) {
  if (fd_ < 0) return status_;
  return fchmod(fd_, permissions & 07777) == 0 ? B_OK : Errno();
}

status_t BFile::SetOwner(uid_t owner) {
  if (fd_ < 0) return status_;
  // An id of -1 tells fchown to leave that one unchanged, here the group; SetGroup does the same
  // with the owner.
  return fchown(fd_, owner, static_cast<gid_t>(-1)) == 0 ? B_OK : Errno();
}

status_t BFile::SetGroup(gid_t group) {
  if (fd_ < 0) return status_;
  return fchown(fd_, static_cast<uid_t>(-1), group) == 0 ? B_OK : Errno();
}

// The descriptor has to be tested as well: Unset sets mode_ to 0, which equals B_READ_ONLY and
// would make an unset file look readable.
bool BFile::IsReadable() const { return fd_ >= 0 && (mode_ & 3) != B_WRITE_ONLY; }
bool BFile::IsWritable() const { return fd_ >= 0 && (mode_ & 3) != B_READ_ONLY; }
