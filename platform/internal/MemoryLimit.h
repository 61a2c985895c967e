// The memory the process may use, as the shell's ulimit set it. Internal to the platform.
#pragma once

#include <cstdint>
#include <string>

namespace platform::detail {

// The smaller of the limits on the address space (ulimit -v) and on the data segment
// (ulimit -d), in bytes; 0 when neither is set.
uint64_t MemoryLimit();

// " (it may use N MB: see ulimit -v and -d)" under a limit, for the message that ends a
// program which could not have what it needed; empty without one.
std::string MemoryLimitNote();

}  // namespace platform::detail
