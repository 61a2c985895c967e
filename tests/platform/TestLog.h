// A thread-safe list of what test hooks saw, in order.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Collects lines under a mutex; Lines returns a copy, so a test can compare it while a window's
// thread goes on adding.
class TestLog {
 public:
  void Add(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Zero bytes are left out, so the three-letter 'Mnw', 0x004d6e77, reads "Mnw".
inline std::string Code(uint32_t what) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((what >> shift) & 0xff);
    if (c != 0) s += c;
  }
  return s;
}
