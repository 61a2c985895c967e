// Files on POSIX descriptors: sequential reads and writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/BDirectory.h"
#include "platform/BEntry.h"
#include "platform/BFile.h"
#include "platform/StorageInternal.h"

using namespace platform::detail;

namespace {

// The two low bits of mode pick the access, and a value that is neither write-only nor read-write
// opens for reading.
int OpenFlags(uint32 mode) {
  int flags = O_CLOEXEC;
  switch (mode & 3) {
    case B_WRITE_ONLY: flags |= O_WRONLY; break;
    case B_READ_WRITE: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  if (mode & B_CREATE_FILE) flags |= O_CREAT;
  // O_EXCL has a defined effect only together with O_CREAT, so this option creates the file even
  // without B_CREATE_FILE.
  if (mode & B_FAIL_IF_EXISTS) flags |= O_CREAT | O_EXCL;
  // POSIX leaves O_TRUNC with O_RDONLY undefined, so erasing is ignored for a read-only open.
  if ((mode & B_ERASE_FILE) && (mode & 3) != B_READ_ONLY) flags |= O_TRUNC;
  if (mode & B_OPEN_AT_END) flags |= O_APPEND;
  return flags;
}

}  // namespace

BFile::BFile() = default;
BFile::BFile(const entry_ref* ref, uint32 openMode) { SetTo(ref, openMode); }
BFile::BFile(const BDirectory* directory, const char* name, uint32 openMode) {
  SetTo(directory, name, openMode);
}
BFile::BFile(const char* path, uint32 openMode) { SetTo(path, openMode); }
BFile::~BFile() { Unset(); }

// The other overloads end here. The old file is closed first, so a failed call leaves none open
// and the reason in status_.
status_t BFile::SetTo(const BDirectory* directory, const char* name, uint32 openMode) {
  Unset();
  if (name == nullptr || *name == '\0') return status_ = B_BAD_VALUE;
  // openat ignores this descriptor when the name is absolute; a relative name is looked up in the
  // directory's own.
  int dirFd = AT_FDCWD;
  if (name[0] != '/') {
    if (directory == nullptr) return status_ = B_BAD_VALUE;
    if (directory->InitCheck() != B_OK) return status_ = directory->InitCheck();
    dirFd = directory->FileDescriptor();
  }
  // Without O_NONBLOCK, opening a FIFO that nobody writes would wait for ever; only
  // regular files are kept, and they read and write as usual.
  fd_ = openat(dirFd, name, OpenFlags(openMode) | O_NONBLOCK, 0644);
  if (fd_ < 0) return status_ = Errno();
  struct stat st;
  if (fstat(fd_, &st) != 0) {
    // Saved first: close inside Unset may change errno, and Unset itself resets status_ to
    // B_NO_INIT.
    const status_t failure = Errno();
    Unset();
    return status_ = failure;
  }
  if (!S_ISREG(st.st_mode)) {
    Unset();
    return status_ = S_ISDIR(st.st_mode) ? B_IS_A_DIRECTORY : B_BAD_TYPE;
  }
  // Only O_NONBLOCK is removed; flags such as O_APPEND stay as opened.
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

// Loops until size bytes are in, so a smaller count means the end of the file or an error after
// some bytes had arrived; 0 means the end, or a request for none.
ssize_t BFile::Read(void* buffer, size_t size) {
  if (fd_ < 0) return status_;
  if (buffer == nullptr && size > 0) return B_BAD_VALUE;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd_, static_cast<char*>(buffer) + done, size - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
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
    // A signal arrived before anything was written, so the same bytes are offered again.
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

// Write only hands the bytes to the system; fsync waits until they have been passed to the storage
// device.
status_t BFile::Sync() {
  if (fd_ < 0) return status_;
  return fsync(fd_) == 0 ? B_OK : Errno();
}

status_t BFile::GetSize(off_t* size) const {
  if (size == nullptr) return B_BAD_VALUE;
  if (fd_ < 0) return status_;
  struct stat st;
  if (fstat(fd_, &st) != 0) return Errno();
  *size = st.st_size;
  return B_OK;
}

bool BFile::IsReadable() const { return fd_ >= 0 && (mode_ & 3) != B_WRITE_ONLY; }
bool BFile::IsWritable() const { return fd_ >= 0 && (mode_ & 3) != B_READ_ONLY; }
