/*
 * Turns paths into absolute, normalised text by walking them part by part against the file system,
 * and cuts such text into folder and leaf. Resolve keeps a queue of parts still to walk beside the
 * text done so far, and a followed link puts its target's parts at the front of that queue. Join
 * goes through Resolve, while ParentOf and LeafOf only cut at the last slash and so expect a
 * resolved path.
 */
#include "platform/storage/internal/StorageInternal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <vector>

namespace platform::detail {

namespace {

// As many links as the system follows in one path.
constexpr int kLinkLimit = 40;

void PushParts(const std::string& path, std::deque<std::string>* parts) {
  std::vector<std::string> found;
  size_t pos = 0;
  // The "<=" keeps the empty part after a trailing slash: "/a/" gives "", "a", "". Resolve skips
  // empty parts, but one still queued behind a link makes it follow that link.
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    found.push_back(path.substr(pos, next - pos));
    pos = next + 1;
  }
  parts->insert(parts->begin(), found.begin(), found.end());
}

}  // namespace

status_t Errno() { return StatusFromErrno(errno); }

std::string Resolve(const std::string& path) {
  std::string start = path;
  if (start.empty() || start[0] != '/') {
    std::vector<char> cwd(4096);
    // With no current directory to start from, the result is an empty string, which no successful
    // call returns.
    if (getcwd(cwd.data(), cwd.size()) == nullptr) return {};
    start = std::string(cwd.data()) + "/" + start;
  }
  std::deque<std::string> parts;
  PushParts(start, &parts);
  std::string done;  // resolved so far; "" is the root
  int links = 0;
  while (!parts.empty()) {
    std::string part = std::move(parts.front());
    parts.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Cuts the last part off: "/a/b" becomes "/a", "/a" becomes "", and the root stays the root.
      done.resize(done.empty() ? 0 : done.rfind('/'));
      continue;
    }
    std::string next = done + "/" + part;
    // A link on the way is followed; a leaf is not, unless a "/" or "." comes after it.
    struct stat st;
    // Only links count towards the limit; one beyond it is kept as a plain name, so a cycle of
    // links still ends.
    if (!parts.empty() && lstat(next.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ++links <= kLinkLimit) {
      std::vector<char> target(4096);
      const ssize_t n = readlink(next.c_str(), target.data(), target.size() - 1);
      if (n > 0) {
        // A relative target continues from the link's own folder, which `done` still holds.
        if (target[0] == '/') done.clear();
        PushParts(std::string(target.data(), static_cast<size_t>(n)), &parts);
        continue;
      }
    }
    done = std::move(next);
  }
  return done.empty() ? "/" : done;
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
  if (name[0] == '/') return Resolve(name);
  return Resolve(dir + "/" + name);
}

}  // namespace platform::detail
