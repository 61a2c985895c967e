/*
 * Looks up the user's home folder by real user id, and tests whether a folder can be written to by
 * effective id.
 */
#include "platform/storage/FindDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/storage/BPath.h"

status_t find_directory(directory_which which, BPath* path) {
  if (path == nullptr || which != B_USER_DIRECTORY) return B_BAD_VALUE;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 where it knows no limit.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
  if (found == nullptr) return error != 0 ? StatusFromErrno(error) : B_ENTRY_NOT_FOUND;
  // pw_dir points into buffer, so it is used before that goes.
  return path->SetTo(entry.pw_dir);
}

bool is_writable_directory(const char* path) {
  // Making a file needs write and search permission on the folder.
  return path != nullptr && *path != '\0' &&
         faccessat(AT_FDCWD, path, W_OK | X_OK, AT_EACCESS) == 0;
}
