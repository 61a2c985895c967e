// Writing a file so that no failure leaves a partial one: the bytes go to a new file in
// the same folder, which is flushed to disk and then renamed over the target; the
// folder is flushed too, so that the new name survives a crash.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

namespace cubelib {

// The system calls a write makes; tests put failing ones in their place.
struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};
const FileCalls& SystemCalls();

// Replaces (or creates) `path` with `bytes`. On failure returns false with one line in
// *error and leaves the target as it was and no temporary file behind.
bool WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes, std::string* error,
                     const FileCalls& calls = SystemCalls());

}  // namespace cubelib
