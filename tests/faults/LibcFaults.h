// Faults injected into the C library's file calls, for the tests that cannot make them
// on a real file system. Linked into the fault tests only: it defines open, openat,
// write, fsync, fchmod, fchown, flock, rename, renameat, renameat2 and unlinkat for the
// whole test program, which pass every call through to the C library unless it touches
// the watched folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace faults {

// One call that touched the watched folder: "open", "write", "fsync" (a file),
// "fsync-folder", "fchmod", "fchown", "flock", "rename", "unlink". `path` is the full path
// (for a rename, the new one); `flags` are an open's flags.
struct Call {
  std::string op;
  std::string path;
  int flags = 0;
};

// From now on the calls on paths and descriptors under `folder` (a full path) are logged,
// and the faults below apply to them. Reset ends it all.
void Watch(const std::string& folder);
void Reset();
std::vector<Call> Calls();

// Every call of `op` (as Call names them) on the watched folder fails with `error`,
// doing nothing.
void Fail(const std::string& op, int error);
// The process is killed (SIGKILL) just after the `count`-th call on the watched folder.
void KillAfterCalls(int count);
// Every write gives 0: nothing written, and no error either.
void WritesReturnZero();
// An fsync of a watched folder fails with `error`.
void FolderSyncsFail(int error);
// `act` runs once, just before the first fsync of a watched file (the save's temporary
// file has been written by then, and is not yet renamed).
void BeforeFirstFileSync(std::function<void()> act);
// `act` runs before each open of a watched path, with that path.
void BeforeOpen(std::function<void(const std::string& path)> act);
// `act` runs once, just before the first flock of a watched file, with its path.
void BeforeFirstLock(std::function<void(const std::string& path)> act);

}  // namespace faults
