/*
 * Lets mkdtemp choose and create a unique folder, and on destruction restores the owner's
 * permissions from the top down before removing the tree.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix) {
  std::string pattern = (fs::temp_directory_path() / prefix).string() + "-XXXXXX";
  // mkdtemp overwrites the six X's in place, so it needs a writable buffer with a closing null.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  path_ = buffer.data();
}

TempFolder::~TempFolder() {
  // A test may leave folders it made read-only, which keeps their entries from going.
  std::error_code ignored;
  chmod(path_.c_str(), 0700);
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // This runs before increment descends into the folder. chmod follows links, so links are
    // skipped: their targets may lie outside.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0700);
  }
  fs::remove_all(path_, ignored);
}

std::string TempFolder::operator/(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

}  // namespace testsupport
