// The storage classes on POSIX: entry_ref, BEntry, BPath, BDirectory, BFile.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/BDirectory.h"
#include "platform/BEntry.h"
#include "platform/BFile.h"
#include "platform/BPath.h"

namespace {

// Call it right after the failing system call, before another call can change errno.
status_t Errno() { return StatusFromErrno(errno); }

// An absolute path with ".", "..", repeated and trailing slashes taken out, by the text
// alone (symbolic links are not followed). Relative paths start at the current directory.
std::string Normalize(const std::string& path) {
  // "/a/./b//../c/" becomes "/a/c": "." and the empty parts are skipped, and ".." takes "b" away
  // again.
  std::string full = path;
  if (full.empty() || full[0] != '/') {
    std::vector<char> cwd(4096);
    // An empty result is the failure sign, which BPath::SetTo turns into B_ERROR. A successful
    // result has at least the "/".
    if (getcwd(cwd.data(), cwd.size()) == nullptr) return {};
    full = std::string(cwd.data()) + "/" + full;
  }
  std::vector<std::string> parts;
  size_t pos = 0;
  // A trailing slash leaves pos equal to the size, which yields one last empty part that is
  // dropped. After a last part without a slash, pos is size + 1 and the loop ends.
  while (pos <= full.size()) {
    size_t next = full.find('/', pos);
    if (next == std::string::npos) next = full.size();
    std::string part = full.substr(pos, next - pos);
    if (part == "..") {
      // At the root there is nothing to take away, so "/../a" becomes "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    pos = next + 1;
  }
  std::string result;
  for (const auto& p : parts) result += "/" + p;
  return result.empty() ? "/" : result;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "/a/b" gives "/a", while "/a" and "/" both give "/".
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

const char* LeafOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The pointer lies inside path and holds only while that string lives unchanged. For "/" it
  // points at the empty end of the string.
  return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

std::string Join(const std::string& dir, const char* name) {
  // The name must not be null. An absolute one ignores dir, and ".." parts in a relative one may
  // climb out of dir.
  if (name[0] == '/') return Normalize(name);
  return Normalize(dir + "/" + name);
}

}  // namespace

// ---- entry_ref ----

entry_ref::entry_ref(const char* p) : path(p && *p ? Normalize(p) : std::string()) {}

entry_ref::entry_ref(const char* directory, const char* name) {
  // If either argument is null the path stays empty, which the SetTo overloads taking a ref refuse
  // with B_BAD_VALUE.
  if (directory && name) path = Join(Normalize(directory), name);
}

const char* entry_ref::Name() const { return path.empty() ? nullptr : LeafOf(path); }

// ---- BPath ----

BPath::BPath() = default;
BPath::BPath(const char* path) { SetTo(path); }
BPath::BPath(const char* directory, const char* leaf) { SetTo(directory, leaf); }
BPath::BPath(const entry_ref* ref) { SetTo(ref); }

status_t BPath::SetTo(const char* path) {
  // The old path goes first, so a failed call never leaves it behind. The path is worked out by
  // text, so nothing needs to exist on disk.
  path_.clear();
  status_ = B_BAD_VALUE;
  if (path == nullptr || *path == '\0') return status_;
  path_ = Normalize(path);
  status_ = path_.empty() ? B_ERROR : B_OK;
  return status_;
}

status_t BPath::SetTo(const char* directory, const char* leaf) {
  // Without a leaf, the directory alone becomes the path.
  if (leaf == nullptr) return SetTo(directory);
  // An absolute leaf is refused here, unlike in Join, where it replaces the directory.
  if (directory == nullptr || leaf[0] == '/') {
    path_.clear();
    return status_ = B_BAD_VALUE;
  }
  // Normalizing the joined text resolves dots in the leaf: "/a/b" with "../c" gives "/a/c".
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

// The pointer belongs to this object and holds until the path is next changed.
const char* BPath::Path() const { return status_ == B_OK ? path_.c_str() : nullptr; }

const char* BPath::Leaf() const { return status_ == B_OK ? LeafOf(path_) : nullptr; }

status_t BPath::GetParent(BPath* parent) const {
  if (parent == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  // The root has no parent, and the caller's object is left as it was.
  if (path_ == "/") return B_ENTRY_NOT_FOUND;
  // ParentOf returns a new string, so parent may be this very object.
  return parent->SetTo(ParentOf(path_).c_str());
}

status_t BPath::Append(const char* path) {
  if (status_ != B_OK) return status_;
  if (path == nullptr || path[0] == '/') return B_BAD_VALUE;
  // The joined text is a separate string, so SetTo can clear path_ without losing its input. The
  // early returns above leave the path and status unchanged.
  return SetTo((path_ + "/" + path).c_str());
}

bool BPath::operator==(const BPath& other) const {
  // Two unset paths are equal, but a failed one and an unset one differ by their status.
  return status_ == other.status_ && path_ == other.path_;
}

// ---- BEntry ----

BEntry::BEntry() = default;
BEntry::BEntry(const entry_ref* ref, bool traverse) { SetTo(ref, traverse); }
BEntry::BEntry(const BDirectory* directory, const char* path, bool traverse) {
  SetTo(directory, path, traverse);
}
BEntry::BEntry(const char* path, bool traverse) { SetTo(path, traverse); }

status_t BEntry::SetTo(const char* path, bool traverse) {
  // path_ is filled only at the very end, so every failure leaves it empty. The leaf itself may be
  // missing, but its parent must be an existing directory.
  path_.clear();
  if (path == nullptr || *path == '\0') return status_ = B_BAD_VALUE;
  std::string p = Normalize(path);
  // Follow links at the leaf, as many as the system would.
  for (int hops = 0; traverse; ++hops) {
    struct stat st;
    // lstat looks at the link itself. A missing leaf ends the walk too, since an entry may name
    // something yet to be created.
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    // Forty links are followed and a forty-first is refused, which also ends a circle of links.
    if (hops == 40) return status_ = B_LINK_LIMIT;
    std::vector<char> target(4096);
    // readlink does not terminate its result, so one byte of the buffer is held back for the zero.
    const ssize_t n = readlink(p.c_str(), target.data(), target.size() - 1);
    if (n < 0) return status_ = Errno();
    target[n] = '\0';
    // A relative target counts from the link's own directory: "/a/l" pointing to "../b" leads to
    // "/b". An absolute target replaces the path.
    p = Join(ParentOf(p), target.data());
  }
  struct stat st;
  // stat follows links, so a parent that is a link to a directory will do.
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
  // An absolute path needs no directory, so a null or unset one does not matter here.
  if (path != nullptr && path[0] == '/') return SetTo(path, traverse);
  if (directory == nullptr || path == nullptr) {
    path_.clear();
    return status_ = B_BAD_VALUE;
  }
  if (directory->InitCheck() != B_OK) {
    path_.clear();
    // The directory's own error is passed on, so the caller sees why it could not be used.
    return status_ = directory->InitCheck();
  }
  return SetTo(Join(directory->Path(), path).c_str(), traverse);
}

void BEntry::Unset() {
  path_.clear();
  status_ = B_NO_INIT;
}

status_t BEntry::InitCheck() const { return status_; }

bool BEntry::Exists() const {
  struct stat st;
  // lstat makes a link count as existing even when its target is gone.
  return status_ == B_OK && lstat(path_.c_str(), &st) == 0;
}

bool BEntry::IsFile() const {
  struct stat st;
  // The link itself is examined, so an entry set without traverse on a link is neither a file nor
  // a directory.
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
  // The buffer must have room for B_FILE_NAME_LENGTH bytes. A longer name is cut short but still
  // terminated.
  std::snprintf(buffer, B_FILE_NAME_LENGTH, "%s", LeafOf(path_));
  return B_OK;
}

status_t BEntry::GetParent(BEntry* parent) const {
  if (parent == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  if (path_ == "/") return B_ENTRY_NOT_FOUND;
  // As the parent's path is a new string, an entry may be turned into its own parent.
  return parent->SetTo(ParentOf(path_).c_str());
}

status_t BEntry::Rename(const char* newName, bool clobber) {
  if (newName == nullptr || *newName == '\0') return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  // The new name counts from the entry's own directory, but it may hold slashes or be absolute,
  // and then the entry moves elsewhere.
  const std::string target = Join(ParentOf(path_), newName);
  if (target == path_) return B_OK;
  int result;
  if (clobber) {
    // A plain rename replaces an existing target file.
    result = rename(path_.c_str(), target.c_str());
  } else {
    // The kernel checks and renames in one step, giving EEXIST, and so B_FILE_EXISTS, if the
    // target is there.
    result = renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the no-replace rename: check, then rename.
      struct stat st;
      // With lstat, a link whose target is gone still counts as a taken name.
      if (lstat(target.c_str(), &st) == 0) return B_FILE_EXISTS;
      result = rename(path_.c_str(), target.c_str());
    }
  }
  if (result != 0) return Errno();
  // Changed only after success, so the entry keeps naming the file wherever it now is.
  path_ = target;
  return B_OK;
}

status_t BEntry::Remove() {
  if (status_ != B_OK) return status_;
  struct stat st;
  if (lstat(path_.c_str(), &st) != 0) return Errno();
  // A link is removed itself, not what it points to, and rmdir takes only an empty directory. The
  // entry keeps its path and B_OK status afterwards, so ask Exists whether it is there.
  const int result = S_ISDIR(st.st_mode) ? rmdir(path_.c_str()) : unlink(path_.c_str());
  return result == 0 ? B_OK : Errno();
}

// ---- BDirectory ----

BDirectory::BDirectory() = default;
BDirectory::BDirectory(const entry_ref* ref) { SetTo(ref); }
BDirectory::BDirectory(const char* path) { SetTo(path); }
BDirectory::~BDirectory() { Unset(); }

status_t BDirectory::SetTo(const char* path) {
  // Closes the descriptor of an earlier directory before a new one is opened.
  Unset();
  if (path == nullptr || *path == '\0') return status_ = B_BAD_VALUE;
  // O_PATH: a directory we may write into but not list still serves for creating files.
  fd_ = open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return status_ = Errno();
  path_ = Normalize(path);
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
  // The -1 that follows keeps a second Unset, or the destructor, from closing the same number
  // twice.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  path_.clear();
  status_ = B_NO_INIT;
}

status_t BDirectory::InitCheck() const { return status_; }

bool BDirectory::Contains(const char* path) const {
  if (status_ != B_OK || path == nullptr) return false;
  struct stat st;
  // Looks from the open descriptor, not from path_. A link inside the directory counts even if its
  // target is gone, and an absolute path ignores the directory.
  return fstatat(fd_, path, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

status_t BDirectory::GetEntry(BEntry* entry) const {
  if (entry == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  return entry->SetTo(path_.c_str());
}

const char* BDirectory::Path() const { return status_ == B_OK ? path_.c_str() : nullptr; }

// ---- BFile ----

namespace {

int OpenFlags(uint32 mode) {
  int flags = O_CLOEXEC;
  // The low two bits choose the access; the other flags are tested one by one below.
  switch (mode & 3) {
    case B_WRITE_ONLY: flags |= O_WRONLY; break;
    case B_READ_WRITE: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  if (mode & B_CREATE_FILE) flags |= O_CREAT;
  // O_EXCL has a defined meaning only together with O_CREAT, so this flag also asks for creation.
  if (mode & B_FAIL_IF_EXISTS) flags |= O_CREAT | O_EXCL;
  // Truncating through a read-only descriptor is unspecified in POSIX, so B_ERASE_FILE is ignored
  // for B_READ_ONLY.
  if ((mode & B_ERASE_FILE) && (mode & 3) != B_READ_ONLY) flags |= O_TRUNC;
  // O_APPEND moves to the end before each write, not just once at opening.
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

// The other overloads end here, with a null directory and an absolute path.
status_t BFile::SetTo(const BDirectory* directory, const char* name, uint32 openMode) {
  Unset();
  if (name == nullptr || *name == '\0') return status_ = B_BAD_VALUE;
  // openat ignores the descriptor for an absolute name, so this value serves only as a filler.
  int dirFd = AT_FDCWD;
  if (name[0] != '/') {
    if (directory == nullptr) return status_ = B_BAD_VALUE;
    if (directory->InitCheck() != B_OK) return status_ = directory->InitCheck();
    dirFd = directory->FileDescriptor();
  }
  // The mode 0644 matters only when the file is created, and the process's umask narrows it
  // further.
  fd_ = openat(dirFd, name, OpenFlags(openMode), 0644);
  if (fd_ < 0) return status_ = Errno();
  struct stat st;
  // Opening a directory for reading succeeds on POSIX, so the type has to be checked afterwards.
  if (fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    // Unset leaves B_NO_INIT, so the real status must be set after it.
    Unset();
    return status_ = B_IS_A_DIRECTORY;
  }
  mode_ = openMode;
  return status_ = B_OK;
}

status_t BFile::SetTo(const char* path, uint32 openMode) {
  if (path == nullptr || *path == '\0') {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  // Normalize makes the path absolute, so the null directory is accepted.
  return SetTo(nullptr, Normalize(path).c_str(), openMode);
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
  // Errors and byte counts share the return value; error codes are negative.
  if (fd_ < 0) return status_;
  if (buffer == nullptr && size > 0) return B_BAD_VALUE;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd_, static_cast<char*>(buffer) + done, size - done);
    // Zero means the end of the file, so a result smaller than size is not an error by itself.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes already read are reported rather than the error.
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
    if (n < 0) {
      // A signal broke in before anything was written, so the same piece is tried again.
      if (errno == EINTR) continue;
      if (done > 0) break;  // short: the caller sees fewer bytes than it gave
      return Errno();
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
  if (size == nullptr) return B_BAD_VALUE;
  if (fd_ < 0) return status_;
  struct stat st;
  if (fstat(fd_, &st) != 0) return Errno();
  *size = st.st_size;
  return B_OK;
}

// Goes by the mode given at opening, not by the file's permissions. An unset file is neither
// readable nor writable.
bool BFile::IsReadable() const { return fd_ >= 0 && (mode_ & 3) != B_WRITE_ONLY; }
bool BFile::IsWritable() const { return fd_ >= 0 && (mode_ & 3) != B_READ_ONLY; }
