#include "platform/internal/NewThread.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/internal/LastWords.h"
#include "platform/internal/MemoryLimit.h"
#include "platform/internal/ProgramName.h"

namespace platform::detail {

std::thread NewThread(std::function<void()> body) {
  try {
    return std::thread(std::move(body));
  } catch (const std::system_error& error) {
    EndForWantOfAThread(error);
  }
}

void EndForWantOfAThread(const std::system_error& error) {
  // The usual cause is the limit on a user's processes (ulimit -u), which threads count
  // against; under a memory limit, the room for the thread's stack.
  char line[512];
  const int length =
      std::snprintf(line, sizeof line, "%s: cannot start a thread: %s (see ulimit -u)%s\n",
                    ProgramName(), error.code().message().c_str(), MemoryLimitNote().c_str());
  std::fflush(nullptr);
  if (length > 0) SayLastWords(line, std::min<size_t>(length, sizeof line - 1));
  std::_Exit(1);
}

}  // namespace platform::detail
