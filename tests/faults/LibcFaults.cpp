// The C library's file calls, wrapped: each looks up the real one with RTLD_NEXT (the C
// library, or a sanitizer's wrapper of it) and calls it, unless a fault applies.
#include "tests/faults/LibcFaults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace faults {
namespace {

// Puts itself between the test program and the C library's file calls, so that calls on one
// watched folder can be logged, failed, preceded by a test's act or ended by a kill. A wrapper
// asks Fast first, then finds the full path; Guard takes the lock and checks the folder, Logged
// records the call and picks its failure, and Counted follows the real call. This state is shared
// with the control functions under its mutex, while `watching` and the per-thread `inShim` are
// read without it. The mutex is not recursive, so it is released before a real call, an act or
// Counted.
struct State {
  std::mutex mutex;
  std::string folder;
  std::vector<Call> calls;
  std::map<std::string, int> failing;  // op -> errno
  int killAfter = 0;                   // 0: never
  bool writesReturnZero = false;
  std::function<void()> beforeFileSync;
  std::function<void(const std::string&)> beforeOpen;
  std::function<void(const std::string&)> beforeFirstLock;
};

State& TheState() {
  static State* state = new State;  // never destroyed: calls come until the very end
  return *state;
}

std::atomic<bool> watching{false};
// Set while the shim itself works, so that its own calls pass straight through.
thread_local bool inShim = false;

// RTLD_NEXT searches the objects after this one, so a wrapper gets the next definition and not
// itself. Callers keep the pointer in a static, so the lookup runs once for each.
template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// readlink adds no terminating zero, so the length comes from `n`. A failure gives an empty path,
// which Watched refuses.
std::string PathOf(int fd) {
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// Joins text only, resolving neither links nor "..": a folder open as /t/a and the name "keep"
// give /t/a/keep. An absolute name ignores `dirFd`, as the real calls do.
std::string PathAt(int dirFd, const char* name) {
  if (name == nullptr) return {};
  if (name[0] == '/' || dirFd == AT_FDCWD) {
    if (name[0] == '/') return name;
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + name : std::string(name);
  }
  return PathOf(dirFd) + "/" + name;
}

// The watched folder itself or a path below it.
bool Watched(const std::string& path, const std::string& folder) {
  // With the folder /t/a, the path /t/a/keep passes because a slash follows the prefix, and /t/ab
  // does not. The folder must therefore come without a trailing slash. An empty one, as Reset
  // leaves it, matches nothing.
  return !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

// True, with the state locked, when a call on `path` is to be looked at.
class Guard {
 public:
  explicit Guard(const std::string& path) {
    // Without a lock taken here, the guard tests false and the call goes straight to the real
    // function.
    if (!watching || inShim) return;
    lock_ = std::unique_lock(TheState().mutex);
    if (!Watched(path, TheState().folder)) lock_.unlock();
  }
  explicit operator bool() const { return lock_.owns_lock(); }
  void Unlock() { lock_.unlock(); }

 private:
  std::unique_lock<std::mutex> lock_;
};

// Logs a call that the guard let through; true when it is to fail (errno set).
bool Logged(const Guard&, Call call) {
  State& s = TheState();
  // Looked up before the call is moved into the log, which may leave `call.op` empty. A call that
  // is to fail is logged too.
  const auto failing = s.failing.find(call.op);
  s.calls.push_back(std::move(call));
  if (failing == s.failing.end()) return false;
  errno = failing->second;
  return true;
}

// After a logged call has run: the kill, once its count is reached.
void Counted() {
  std::lock_guard lock(TheState().mutex);
  const State& s = TheState();
  // Failed calls add to the log but never get here, hence >= and not ==: with a count of 3 and a
  // failed third call, the kill comes after the next call that really runs.
  if (s.killAfter > 0 && static_cast<int>(s.calls.size()) >= s.killAfter) raise(SIGKILL);
}

// Runs a test's act without the lock, its own calls unwatched.
template <typename Act, typename... Args>
void RunAct(Guard& guard, Act act, Args&&... args) {
  // Released even when there is no act, since the callers go on to take the mutex again.
  guard.Unlock();
  if (!act) return;
  inShim = true;
  act(std::forward<Args>(args)...);
  inShim = false;
}

bool Fast() { return !watching || inShim; }

int OpenWatched(int dirFd, const char* name, int flags, mode_t mode) {
  static auto real = Real<int (*)(int, const char*, int, ...)>("openat");
  if (!Fast()) {
    inShim = true;
    const std::string path = PathAt(dirFd, name);
    inShim = false;
    Guard guard(path);
    if (guard) {
      if (Logged(guard, {"open", path, flags})) return -1;
      // The act is copied into the parameter while the lock is still held. It stays set, so it
      // runs again at the next watched open.
      RunAct(guard, TheState().beforeOpen, path);
      const int fd = real(dirFd, name, flags, mode);
      Counted();
      return fd;
    }
  }
  return real(dirFd, name, flags, mode);
}

mode_t ModeArgument(int flags, va_list args) {
  // Reading an argument that the caller did not pass is undefined, so the mode is read only for
  // flags that require one. O_TMPFILE shares bits with O_DIRECTORY, so the whole mask is compared.
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

// Runs the call `real` on `path` unless a fault stands in for it, logging and counting it
// when the path is watched.
template <typename Real>
auto Run(const char* op, const std::string& path, Real real) -> decltype(real()) {
  Guard guard(path);
  if (!guard) return real();
  if (Logged(guard, {op, path, 0})) return -1;
  // A real call may block, as flock can, and must not keep other threads from the state meanwhile.
  guard.Unlock();
  const auto result = real();
  Counted();
  return result;
}

// The path of a descriptor or of a name in a folder, found without the shim looking.
std::string Quietly(std::string (*find)(int), int fd) {
  // Callers have already passed Fast, so the flag was false and can simply be cleared afterwards.
  inShim = true;
  std::string path = find(fd);
  inShim = false;
  return path;
}
std::string QuietlyAt(int dirFd, const char* name) {
  inShim = true;
  std::string path = PathAt(dirFd, name);
  inShim = false;
  return path;
}

}  // namespace

void Watch(const std::string& folder) {
  std::lock_guard lock(TheState().mutex);
  TheState().folder = folder;
  watching = true;
}

void Reset() {
  // Turned off first, so that new calls pass through; a thread already waiting in Guard then finds
  // an empty folder and lets its call go.
  watching = false;
  std::lock_guard lock(TheState().mutex);
  State& s = TheState();
  s.folder.clear();
  s.calls.clear();
  s.failing.clear();
  s.killAfter = 0;
  s.writesReturnZero = false;
  // Dropping the acts matters because they may refer to locals of the test that set them.
  s.beforeFileSync = nullptr;
  s.beforeOpen = nullptr;
  s.beforeFirstLock = nullptr;
}

std::vector<Call> Calls() {
  // Gives a copy, so a test can walk it while further calls are logged.
  std::lock_guard lock(TheState().mutex);
  return TheState().calls;
}

void Fail(const std::string& op, int error) {
  std::lock_guard lock(TheState().mutex);
  TheState().failing[op] = error;
}

void KillAfterCalls(int count) {
  std::lock_guard lock(TheState().mutex);
  // Compared with the whole log since the last Reset, so calls logged before this one count as
  // well.
  TheState().killAfter = count;
}

void WritesReturnZero() {
  std::lock_guard lock(TheState().mutex);
  TheState().writesReturnZero = true;
}

void FolderSyncsFail(int error) { Fail("fsync-folder", error); }

void BeforeFirstFileSync(std::function<void()> act) {
  std::lock_guard lock(TheState().mutex);
  TheState().beforeFileSync = std::move(act);
}

void BeforeOpen(std::function<void(const std::string&)> act) {
  std::lock_guard lock(TheState().mutex);
  TheState().beforeOpen = std::move(act);
}

void BeforeFirstLock(std::function<void(const std::string&)> act) {
  std::lock_guard lock(TheState().mutex);
  TheState().beforeFirstLock = std::move(act);
}

}  // namespace faults

using namespace faults;

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenWatched(AT_FDCWD, path, flags, mode);
}

int openat(int dirFd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenWatched(dirFd, path, flags, mode);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  if (Fast()) return real(fd, buffer, size);
  const std::string path = Quietly(PathOf, fd);
  {
    Guard guard(path);
    // Checked ahead of Run, so it wins over a failure set for "write", and such a write does not
    // reach Counted. The block ends the guard before Run locks again.
    if (guard && TheState().writesReturnZero) {
      TheState().calls.push_back({"write", path, 0});
      return 0;
    }
  }
  return Run("write", path, [&] { return real(fd, buffer, size); });
}

int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  if (Fast()) return real(fd);
  inShim = true;
  const std::string path = PathOf(fd);
  struct stat st {};
  // If fstat fails, the descriptor is treated as a file.
  const bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  inShim = false;
  if (!folder) {
    Guard guard(path);
    // The exchange empties the slot under the lock, so only one fsync gets the act. `path` was
    // found earlier, so a folder that the act moves is still logged under its old name.
    if (guard) RunAct(guard, std::exchange(TheState().beforeFileSync, nullptr));
  }
  return Run(folder ? "fsync-folder" : "fsync", path, [&] { return real(fd); });
}

int fchmod(int fd, mode_t mode) {
  static auto real = Real<int (*)(int, mode_t)>("fchmod");
  if (Fast()) return real(fd, mode);
  return Run("fchmod", Quietly(PathOf, fd), [&] { return real(fd, mode); });
}

int fchown(int fd, uid_t owner, gid_t group) {
  static auto real = Real<int (*)(int, uid_t, gid_t)>("fchown");
  if (Fast()) return real(fd, owner, group);
  return Run("fchown", Quietly(PathOf, fd), [&] { return real(fd, owner, group); });
}

int flock(int fd, int operation) {
  static auto real = Real<int (*)(int, int)>("flock");
  if (Fast()) return real(fd, operation);
  const std::string path = Quietly(PathOf, fd);
  {
    Guard guard(path);
    if (guard) RunAct(guard, std::exchange(TheState().beforeFirstLock, nullptr), path);
  }
  return Run("flock", path, [&] { return real(fd, operation); });
}

int rename(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  if (Fast()) return real(from, to);
  // Only the new path decides whether a rename is watched. The three rename wrappers share one op
  // name, so a single Fail covers them all.
  return Run("rename", QuietlyAt(AT_FDCWD, to), [&] { return real(from, to); });
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
  if (Fast()) return real(fromDir, from, toDir, to);
  return Run("rename", QuietlyAt(toDir, to), [&] { return real(fromDir, from, toDir, to); });
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  static auto real = Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  if (Fast()) return real(fromDir, from, toDir, to, flags);
  return Run("rename", QuietlyAt(toDir, to), [&] { return real(fromDir, from, toDir, to, flags); });
}

int unlinkat(int dirFd, const char* name, int flags) {
  static auto real = Real<int (*)(int, const char*, int)>("unlinkat");
  if (Fast()) return real(dirFd, name, flags);
  return Run("unlink", QuietlyAt(dirFd, name), [&] { return real(dirFd, name, flags); });
}

}  // extern "C"
