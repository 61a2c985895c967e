// Saving a file whole: a new file beside the old one, renamed over it once it is complete.
#include "platform/storage/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// A save holds its new file locked for as long as it runs, and the lock goes with the
// process: a new file that can be locked is one whose save was killed. Folders that
// cannot be listed, and file systems without locks, keep theirs.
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
  for (const std::string& name : names) {
    // Open for writing where it may be: where locks are byte ranges (NFS), an exclusive
    // one needs it.
    constexpr int kHow = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = openat(folder, name.c_str(), O_WRONLY | kHow);
    if (fd < 0) fd = openat(folder, name.c_str(), O_RDONLY | kHow);
    if (fd < 0) continue;
    struct stat held, named;
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
      unlinkat(folder, name.c_str(), 0);
    close(fd);
  }
}

// Locks the new file just made as `name`; false if the name no longer holds it (another
// save found it unlocked in the moment between, and removed it). A file system without
// locks leaves it unlocked: no save there can tell it from an abandoned one, so none
// removes it.
bool Lock(const BFile& file, int folder, const std::string& name) {
  struct stat held, named;
  flock(file.FileDescriptor(), LOCK_EX);
  return fstat(file.FileDescriptor(), &held) == 0 &&
         fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named);
}

// Where a file system keeps no permissions (FAT), setting them fails; that is no reason to
// refuse the save.
bool KeptNoPermissions(status_t status) {
  return status == B_NOT_ALLOWED || status == StatusFromErrno(ENOSYS) ||
         status == StatusFromErrno(EOPNOTSUPP);
}

// The new file's permissions, owner and group become the old one's. Owner and group
// change where the process may change them (root, or a group of its own); a group that
// stays another gets none of the old group's rights.
status_t CarryOver(const BFile& old, BFile* file) {
  mode_t permissions = 0;
  uid_t owner = 0;
  gid_t group = 0, now = 0;
  status_t status = old.GetPermissions(&permissions);
  if (status == B_OK) status = old.GetOwner(&owner);
  if (status == B_OK) status = old.GetGroup(&group);
  if (status != B_OK) return status;
  file->SetOwner(owner);
  if (file->SetGroup(group) != B_OK && (file->GetGroup(&now) != B_OK || now != group))
    permissions &= ~mode_t(S_IRWXG | S_ISGID);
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
    status = file->SetTo(&folder, temporary.c_str(), B_WRITE_ONLY | B_FAIL_IF_EXISTS);
    if (status == B_OK && !Lock(*file, folder.FileDescriptor(), temporary)) {
      file->Unset();  // the name is not ours any more: leave it
      status = B_FILE_EXISTS;
    }
  }
  if (status != B_OK) return {SaveStep::kCreate, status};

  SaveResult result;
  if (old.InitCheck() == B_OK && (status = CarryOver(old, file)) != B_OK)
    result = {SaveStep::kCarryOver, status};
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

}  // namespace platform
