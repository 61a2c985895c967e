// Entries and entry_refs: an entry works relative to the folder it holds open.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/storage/BDirectory.h"
#include "platform/storage/BEntry.h"
#include "platform/storage/BPath.h"
#include "platform/storage/internal/StorageInternal.h"

using namespace platform::detail;

namespace {

// As many links as the system follows in one path.
constexpr int kLinkLimit = 40;

// O_PATH asks for no read permission on the folder itself. The caller owns the descriptor; on
// failure it is -1 and errno tells why.
int OpenFolder(const std::string& path) {
  return open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// A name that stays within one folder.
bool IsLeaf(const char* name) {
  // "notes.txt" and "..." pass; "a/b", "..", "." and "" do not. The name must not be null.
  return std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
         std::strcmp(name, "..") != 0 && *name != '\0';
}

}  // namespace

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
BEntry::~BEntry() { Unset(); }

status_t BEntry::SetTo(const char* path, bool traverse) {
  Unset();
  if (path == nullptr || *path == '\0') return status_ = B_BAD_VALUE;
  return Place(Resolve(path), traverse);
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse) {
  if (ref == nullptr || ref->path.empty()) {
    Unset();
    return status_ = B_BAD_VALUE;
  }
  return SetTo(ref->path.c_str(), traverse);
}

status_t BEntry::SetTo(const BDirectory* directory, const char* path, bool traverse) {
  // An absolute path needs no directory, so a null or failed one does not matter here.
  if (path != nullptr && path[0] == '/') return SetTo(path, traverse);
  Unset();
  if (directory == nullptr || path == nullptr) return status_ = B_BAD_VALUE;
  if (directory->InitCheck() != B_OK) return status_ = directory->InitCheck();
  // Anything but a plain name goes by the directory's path text, not by its descriptor.
  if (!IsLeaf(path)) return Place(Join(directory->Path(), path), traverse);
  // The entry gets a descriptor of its own, so the BDirectory may be closed or set elsewhere while
  // the entry lives on.
  const int folder = fcntl(directory->FileDescriptor(), F_DUPFD_CLOEXEC, 0);
  if (folder < 0) return status_ = Errno();
  // Only "/" has nothing at index 1, and it gets no second slash: "/" and "etc" give "/etc",
  // "/usr" and "lib" give "/usr/lib".
  const std::string inside = std::string(directory->Path()) + (directory->Path()[1] ? "/" : "");
  return Hold(folder, path, inside + path, traverse);
}

// A resolved full path: its folder is opened by that path.
status_t BEntry::Place(const std::string& path, bool traverse) {
  if (path.empty()) return status_ = B_ENTRY_NOT_FOUND;
  const int folder = OpenFolder(ParentOf(path));
  if (folder < 0) return status_ = Errno();
  // The root has no leaf, so it is held as "." within itself.
  return Hold(folder, path == "/" ? "." : LeafOf(path), path, traverse);
}

// Takes over `folder`, which Unset closes later. The entry must be unset on entry, since folder_
// is overwritten without being closed; the callers see to that. When following links fails, all is
// dropped and only the failure stays, saved first because Unset puts B_NO_INIT in status_.
status_t BEntry::Hold(int folder, std::string name, std::string path, bool traverse) {
  folder_ = folder;
  name_ = std::move(name);
  path_ = std::move(path);
  status_ = B_OK;
  if (traverse && (status_ = Follow()) != B_OK) {
    const status_t failure = status_;
    Unset();
    status_ = failure;
  }
  return status_;
}

// Follows links at the leaf, as many as the system would; a link to a plain name stays
// in the folder held, any other is taken by its path.
status_t BEntry::Follow() {
  for (int hops = 0;; ++hops) {
    struct stat st;
    // A leaf that is missing or cannot be looked at ends the walk with success too, since an entry
    // need not exist.
    if (fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
      return B_OK;
    // Tested only once the leaf has proved to be a link: 40 links may be followed and the 40th may
    // lead to a file, but a 41st link fails.
    if (hops == kLinkLimit) return B_LINK_LIMIT;
    std::vector<char> target(4096);
    // readlinkat writes no terminator, so one byte of the buffer is kept back for it.
    const ssize_t n = readlinkat(folder_, name_.c_str(), target.data(), target.size() - 1);
    if (n < 0) return Errno();
    target[n] = '\0';
    // A relative target counts from the folder of the link, not from the current directory.
    const std::string path = Join(ParentOf(path_), target.data());
    if (IsLeaf(target.data())) {
      name_ = target.data();
      path_ = path;
      continue;
    }
    // The new folder is opened before the old one is closed, so on failure folder_ is still valid
    // for Hold to release.
    const int folder = OpenFolder(ParentOf(path));
    if (folder < 0) return Errno();
    close(folder_);
    folder_ = folder;
    name_ = path == "/" ? "." : LeafOf(path);
    path_ = path;
  }
}

void BEntry::Unset() {
  if (folder_ >= 0) close(folder_);
  folder_ = -1;
  name_.clear();
  path_.clear();
  status_ = B_NO_INIT;
}

status_t BEntry::InitCheck() const { return status_; }

bool BEntry::Exists() const {
  struct stat st;
  // Looks at the leaf without following it: a dangling link exists.
  return status_ == B_OK && fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool BEntry::IsFile() const {
  struct stat st;
  // A link to a regular file is no file here, unless the entry was set with traverse and so
  // already stands at the link's target.
  return status_ == B_OK && fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(st.st_mode);
}

bool BEntry::IsDirectory() const {
  struct stat st;
  return status_ == B_OK && fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISDIR(st.st_mode);
}

status_t BEntry::GetPath(BPath* path) const {
  if (path == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  return path->SetTo(path_.c_str());
}

status_t BEntry::GetRef(entry_ref* ref) const {
  if (ref == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  // The path as last known; it does not change when the held folder is moved.
  ref->path = path_;
  return B_OK;
}

status_t BEntry::GetName(char* buffer) const {
  if (buffer == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  // Taken from path_, because name_ is "." for the root.
  const char* leaf = LeafOf(path_);
  // Cut short, it would name another entry.
  if (std::strlen(leaf) >= B_FILE_NAME_LENGTH) return B_NAME_TOO_LONG;
  std::snprintf(buffer, B_FILE_NAME_LENGTH, "%s", leaf);
  return B_OK;
}

status_t BEntry::GetParent(BEntry* parent) const {
  if (parent == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  if (path_ == "/") return B_ENTRY_NOT_FOUND;
  // Goes by the path and makes the parent an entry within its own folder, unlike the BDirectory
  // overload, which passes on the folder held here.
  return parent->SetTo(ParentOf(path_).c_str());
}

status_t BEntry::GetParent(BDirectory* parent) const {
  if (parent == nullptr) return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  return parent->SetTo(folder_, ParentOf(path_));
}

status_t BEntry::Rename(const char* newName, bool clobber) {
  if (newName == nullptr || *newName == '\0') return B_BAD_VALUE;
  if (status_ != B_OK) return status_;
  const std::string target = Join(ParentOf(path_), newName);
  // Renaming to the same place succeeds without touching the file system, even when the entry does
  // not exist.
  if (target == path_) return B_OK;
  // A new name in the same folder goes by the folder held, whatever its path now is.
  int folder = folder_;
  std::string name = newName;
  if (!IsLeaf(newName)) {
    // From here on `folder` may be a second descriptor; each exit below closes either that one or
    // the one it replaces.
    folder = OpenFolder(ParentOf(target));
    if (folder < 0) return Errno();
    name = target == "/" ? "." : LeafOf(target);
  }
#ifdef RENAME_NOREPLACE
  int result = clobber ? renameat(folder_, name_.c_str(), folder, name.c_str())
                       : renameat2(folder_, name_.c_str(), folder, name.c_str(), RENAME_NOREPLACE);
#else  // the browser build's C library has no renameat2
  // For a rename without clobber, ENOSYS with -1 leads into the fallback below.
  errno = ENOSYS;
  int result = clobber ? renameat(folder_, name_.c_str(), folder, name.c_str()) : -1;
#endif
  if (result != 0 && !clobber && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the no-replace rename: check, then rename.
    struct stat st;
    if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      // Set by hand, since the lookup succeeded and left no error for Errno to report.
      errno = EEXIST;
    } else {
      result = renameat(folder_, name_.c_str(), folder, name.c_str());
    }
  }
  if (result != 0) {
    // Read before close, which may change errno.
    const status_t failure = Errno();
    if (folder != folder_) close(folder);
    return failure;
  }
  // The entry moves with the file: it lets go of the old folder and keeps the one opened above.
  if (folder != folder_) {
    close(folder_);
    folder_ = folder;
  }
  name_ = std::move(name);
  path_ = target;
  return B_OK;
}

status_t BEntry::Remove() {
  if (status_ != B_OK) return status_;
  struct stat st;
  if (fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Errno();
  // A directory needs AT_REMOVEDIR and goes only when empty; a link is removed itself, not its
  // target. The entry stays set afterwards, so it can still be asked whether it exists.
  return unlinkat(folder_, name_.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0 ? B_OK
                                                                                       : Errno();
}
