/*
 * Finds the smaller of the soft limits on address space and data segment, and words it for an
 * error message.
 */
#include "platform/internal/MemoryLimit.h"

#include <sys/resource.h>

#include <algorithm>

namespace platform::detail {

uint64_t MemoryLimit() {
  rlim_t limit = RLIM_INFINITY;
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit r{};
    // RLIM_INFINITY is the largest rlim_t on Linux, so an unset limit loses to a set one.
    if (getrlimit(resource, &r) == 0) limit = std::min(limit, r.rlim_cur);
  }
  return limit == RLIM_INFINITY ? 0 : limit;
}

std::string MemoryLimitNote() {
  const uint64_t limit = MemoryLimit();
  if (limit == 0) return {};
  // Shifting by 20 gives whole megabytes, rounded down.
  return " (it may use " + std::to_string(limit >> 20) + " MB: see ulimit -v and -d)";
}

}  // namespace platform::detail
