/*
 * Writes to a temporary file beside the target, flushes and closes it, then renames it over the
 * target, which swaps the name in one step. The first error is kept in `failure`; once it is set
 * the later steps are skipped, except the close, and the temporary file is unlinked.
 */
#include "cubelib/SafeWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cubelib {

namespace {

// open is variadic, so its own address does not fit the three-parameter pointer in FileCalls.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// Reads errno, so it must run before another call can change it.
std::string Failed(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

const FileCalls& SystemCalls() {
  static const FileCalls calls{OpenFile, ::write, ::fsync, ::close, ::rename, ::unlink};
  return calls;
}

bool WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes, std::string* error,
                     const FileCalls& calls) {
  const size_t slash = path.rfind('/');
  // The slash is kept so that "/x" gives the folder "/" and not an empty name.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    *error = path + " names a folder, not a file";
    return false;
  }

  // A fresh name beside the target; 0666 so that the umask decides, as for any new file.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = (slash == std::string::npos ? "" : folder) + "." + name + ".tesselux-pos-" +
                std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL refuses a name already in use with EEXIST; only that error is worth another number.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    *error = Failed("cannot create a file in", folder);
    return false;
  }

  std::string failure;
  for (size_t done = 0; done < bytes.size() && failure.empty();) {
    const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write has written nothing, so the same range is tried again; a short write
    // moves `done` on and the loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for the message.
      if (n == 0) errno = ENOSPC;
      failure = Failed("cannot write", path);
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (failure.empty() && calls.fsync(fd) != 0) failure = Failed("cannot flush", path);
  if (calls.close(fd) != 0 && failure.empty()) failure = Failed("cannot close", path);
  if (failure.empty() && calls.rename(temporary.c_str(), path.c_str()) != 0)
    failure = Failed("cannot rename the new file to", path);
  if (!failure.empty()) {
    // unlink may change errno, so the value from before it is put back.
    const int saved = errno;
    calls.unlink(temporary.c_str());
    errno = saved;
    *error = failure;
    return false;
  }

  // The rename is done; flushing the folder makes it last. A folder that cannot be
  // flushed (some file systems) still holds the complete new file.
  const int dir = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir >= 0) {
    calls.fsync(dir);
    calls.close(dir);
  }
  return true;
}

}  // namespace cubelib
