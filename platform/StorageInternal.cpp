/*
 * Brings paths to one absolute form by their text and turns errno into a status. Join relies on
 * Normalize, while ParentOf and LeafOf merely cut at the last slash and so expect a path without a
 * trailing one. No state is kept between calls.
 */
#include "platform/StorageInternal.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform::detail {

status_t Errno() { return StatusFromErrno(errno); }

std::string Normalize(const std::string& path) {
  std::string full = path;
  if (full.empty() || full[0] != '/') {
    std::vector<char> cwd(4096);
    // Failure gives an empty string, which callers can tell from the root's "/".
    if (getcwd(cwd.data(), cwd.size()) == nullptr) return {};
    full = std::string(cwd.data()) + "/" + full;
  }
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= full.size()) {
    size_t next = full.find('/', pos);
    if (next == std::string::npos) next = full.size();
    std::string part = full.substr(pos, next - pos);
    if (part == "..") {
      // Extra ".." parts at the root are dropped, so "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    pos = next + 1;
  }
  std::string result;
  for (const auto& p : parts) result += "/" + p;
  return result.empty() ? "/" : result;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

const char* LeafOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

std::string Join(const std::string& dir, const char* name) {
  if (name[0] == '/') return Normalize(name);
  return Normalize(dir + "/" + name);
}

}  // namespace platform::detail
