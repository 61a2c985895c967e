/*
 * Sends standard error to /dev/null on request, while g_lastWords holds a duplicate of the real
 * one for SayLastWords to write to.
 */
#include "platform/internal/LastWords.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace platform::detail {

namespace {
std::atomic<int> g_lastWords{STDERR_FILENO};
}  // namespace

void MuteStandardError() {
  // Already muted: a second pass would save /dev/null as the real standard error.
  if (g_lastWords != STDERR_FILENO) return;
  const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // If a step fails, standard error stays as it was and the descriptors opened here are closed.
  if (kept < 0 || nothing < 0 || dup2(nothing, STDERR_FILENO) < 0) {
    if (kept >= 0) close(kept);
    if (nothing >= 0) close(nothing);
    return;
  }
  close(nothing);
  g_lastWords = kept;
}

void UnmuteStandardError() {
  const int kept = g_lastWords.exchange(STDERR_FILENO);
  if (kept == STDERR_FILENO) return;
  dup2(kept, STDERR_FILENO);
  close(kept);
}

int LastWordsDescriptor() { return g_lastWords; }

void SayLastWords(const char* line, size_t length) {
  [[maybe_unused]] const ssize_t written = write(g_lastWords, line, length);
}

}  // namespace platform::detail
