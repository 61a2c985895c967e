// Saving a file whole: a new file beside the old one, renamed over it once it is complete.
#include "platform/storage/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/BDirectory.h"
#include "platform/storage/BEntry.h"
#include "platform/storage/BFile.h"

namespace platform {

namespace {

// The new file's name while it is written: the same short length for every target, so
// that any name the file system takes can be saved, and a dot-file, so that file panels
// do not show it.
constexpr std::string_view kPrefix = ".tesselux-";
constexpr std::string_view kSuffix = ".tmp";
constexpr size_t kDigits = 16;

std::string NewName() {
  static std::random_device random;
  const uint64 bits = uint64(random()) << 32 | random();
  char digits[kDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(bits));
  return std::string(kPrefix) + digits + std::string(kSuffix);
}

bool IsNewFileName(std::string_view name) {
  if (name.size() != kPrefix.size() + kDigits + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix))
    return false;
  for (char c : name.substr(kPrefix.size(), kDigits))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The inode numbers that some lock or lease holds (flock, fcntl and open file
// description locks, leases), as the kernel lists them; none if the list cannot be read.
// Devices are left out: some file systems show the kernel another number than stat does.
std::optional<std::vector<ino_t>> HeldInodes() {
  FILE* list = std::fopen("/proc/locks", "re");
  if (list == nullptr) return std::nullopt;
  std::vector<ino_t> held;
  char line[512];
  while (std::fgets(line, sizeof line, list)) {
    // "1: POSIX  ADVISORY  WRITE 1234 08:02:131073 0 EOF", or "1: -> FLOCK ..." for a waiter
    char* rest = nullptr;  // strtok_r: two threads may save at once (the game, the tool)
    for (char* word = strtok_r(line, " \t\n", &rest); word;
         word = strtok_r(nullptr, " \t\n", &rest)) {
      unsigned major, minor;
      unsigned long long inode;
      char end;
      if (std::sscanf(word, "%x:%x:%llu%c", &major, &minor, &inode, &end) == 3) {
        held.push_back(static_cast<ino_t>(inode));
        break;
      }
    }
  }
  std::fclose(list);
  return held;
}

// No fcntl lock (a process's or an open file description's) on any part of the file.
bool NoRecordLock(int fd) {
  struct flock query {};
  query.l_type = F_WRLCK;
  query.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_GETLK, &query) == 0 && query.l_type == F_UNLCK;
}

// A save holds its new file locked for as long as it runs, and the lock goes with the
// process: a new file of ours that no one holds by any lock is one whose save was killed.
// Only such a file is opened, and only once it is known to be a regular file of this user
// (through a path descriptor, which opens nothing: a FIFO planted under such a name is not
// woken, a device not started); the open does not wait (a lease). Folders that cannot be
// listed, systems that do not list their locks, and file systems without locks keep theirs.
void RemoveAbandoned(int folder) {
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = fdopendir(listing);
  if (dir == nullptr) {
    close(listing);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir))
    if (IsNewFileName(entry->d_name)) names.emplace_back(entry->d_name);
  closedir(dir);
  if (names.empty()) return;
  const std::optional<std::vector<ino_t>> held = HeldInodes();
  if (!held) return;
  const uid_t me = geteuid();
  auto ours = [&](const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == me &&
           std::find(held->begin(), held->end(), st.st_ino) == held->end();
  };
  for (const std::string& name : names) {
    struct stat named, seen;
    if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !ours(named)) continue;
    const int path = openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (path < 0) continue;
    int fd = -1;
    if (fstat(path, &seen) == 0 && SameFile(seen, named) && ours(seen)) {
      // Open for writing where it may be: where locks are byte ranges (NFS), an exclusive
      // one needs it.
      const std::string self = "/proc/self/fd/" + std::to_string(path);
      constexpr int kHow = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
      fd = open(self.c_str(), O_WRONLY | kHow);
      if (fd < 0) fd = open(self.c_str(), O_RDONLY | kHow);
    }
    close(path);
    if (fd < 0) continue;
    if (fstat(fd, &seen) == 0 && SameFile(seen, named) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        NoRecordLock(fd) && fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(seen, named))
      unlinkat(folder, name.c_str(), 0);
    close(fd);
  }
}

// Locks the new file just made as `name`, without waiting; false if it is not ours to
// write: another process holds it (it took the name's file in the moment between, as a
// cleaner does), or the name no longer holds it. A file system without locks leaves it
// unlocked: no save there can tell it from an abandoned one, so none removes it.
bool Lock(const BFile& file, int folder, const std::string& name) {
  struct stat held, named;
  if (flock(file.FileDescriptor(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  return fstat(file.FileDescriptor(), &held) == 0 &&
         fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named);
}

// The permissions that a file made now gets, 0666 less the umask: only /proc tells the
// umask without setting it for the whole process meanwhile.
mode_t NewFilePermissions() {
  unsigned mask = 022;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    std::fclose(status);
  }
  return 0666 & ~mode_t(mask);
}

// Where a file system keeps no permissions (FAT), setting them fails; that is no reason to
// refuse the save.
bool KeptNoPermissions(status_t status) {
  return status == B_NOT_ALLOWED || status == StatusFromErrno(ENOSYS) ||
         status == StatusFromErrno(EOPNOTSUPP);
}

// The new file's permissions, owner and group become the old one's (a brand-new file's,
// those a file made now gets). Owner and group change where the process may change them
// (root, or a group of its own); a group that stays another gets none of the old group's
// rights.
status_t CarryOver(const BFile& old, BFile* file) {
  mode_t permissions = 0;
  uid_t owner = 0;
  gid_t group = 0, now = 0;
  status_t status = B_OK;
  if (old.InitCheck() != B_OK) {
    permissions = NewFilePermissions();
  } else {
    status = old.GetPermissions(&permissions);
    if (status == B_OK) status = old.GetOwner(&owner);
    if (status == B_OK) status = old.GetGroup(&group);
    if (status != B_OK) return status;
    file->SetOwner(owner);
    if (file->SetGroup(group) != B_OK && (file->GetGroup(&now) != B_OK || now != group))
      permissions &= ~mode_t(S_IRWXG | S_ISGID);
  }
  // After the owner: changing it may clear the set-user-ID and set-group-ID bits.
  status = file->SetPermissions(permissions);
  return KeptNoPermissions(status) ? B_OK : status;
}

}  // namespace

SaveResult SaveWhole(const BDirectory& chosen, const char* name, const void* bytes, size_t size,
                     BFile* file) {
  file->Unset();
  BEntry target(&chosen, name, true);
  BDirectory folder;
  char leaf[B_FILE_NAME_LENGTH];
  status_t status = target.InitCheck();
  if (status == B_OK) status = target.GetParent(&folder);
  if (status == B_OK) status = target.GetName(leaf);
  // A file that is there is replaced only where it could have been opened for writing.
  BFile old;
  if (status == B_OK && target.Exists()) status = old.SetTo(&target, B_WRITE_ONLY);
  if (status != B_OK) return {SaveStep::kOpenTarget, status};

  RemoveAbandoned(folder.FileDescriptor());
  std::string temporary;
  status = B_FILE_EXISTS;
  for (int attempt = 0; attempt < 16 && status == B_FILE_EXISTS; ++attempt) {
    temporary = NewName();
    // Made for this user alone: no one whom the old file's permissions would refuse can
    // open it, to read its bytes or to lock it, before it has its final permissions.
    status = file->SetTo(&folder, temporary.c_str(), B_WRITE_ONLY | B_FAIL_IF_EXISTS, 0600);
    if (status == B_OK && !Lock(*file, folder.FileDescriptor(), temporary)) {
      file->Unset();  // the file is not ours any more: leave it
      status = B_FILE_EXISTS;
    }
  }
  if (status != B_OK) return {SaveStep::kCreate, status};

  SaveResult result;
  if ((status = CarryOver(old, file)) != B_OK) result = {SaveStep::kCarryOver, status};
  for (size_t written = 0; result && written < size;) {
    const ssize_t n = file->Write(static_cast<const char*>(bytes) + written, size - written);
    if (n <= 0) {
      result = {SaveStep::kWrite, n < 0 ? static_cast<status_t>(n) : B_IO_ERROR};
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (result && (status = file->Sync()) != B_OK) result = {SaveStep::kSyncFile, status};
  if (result) {
    BEntry entry(&folder, temporary.c_str());
    if ((status = entry.Rename(leaf, true)) != B_OK) {
      result = {SaveStep::kRename, status};
    } else {
      temporary.clear();
      // The new name is on the device only once the folder is.
      if ((status = folder.Sync()) != B_OK) result = {SaveStep::kSyncFolder, status};
    }
  }
  // Removed while still locked, so that no other save takes it for abandoned meanwhile.
  if (!temporary.empty()) BEntry(&folder, temporary.c_str()).Remove();
  file->Unset();
  return result;
}

SaveResult SaveWhole(const char* path, const void* bytes, size_t size, BFile* file) {
  BEntry entry(path);
  BDirectory folder;
  char leaf[B_FILE_NAME_LENGTH];
  status_t status = entry.InitCheck();
  if (status == B_OK) status = entry.GetParent(&folder);
  if (status == B_OK) status = entry.GetName(leaf);
  if (status != B_OK) return {SaveStep::kOpenTarget, status};
  return SaveWhole(folder, leaf, bytes, size, file);
}

SaveResult SaveWhole(const char* path, const void* bytes, size_t size) {
  BFile file;
  return SaveWhole(path, bytes, size, &file);
}

}  // namespace platform
