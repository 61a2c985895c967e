// Path helpers shared by the storage classes. Not for the game.
#pragma once

#include <string>

#include "platform/support/SupportDefs.h"

namespace platform::detail {

// The status for the current errno.
status_t Errno();
// An absolute path without ".", "..", repeated or trailing slashes, found as the file
// system finds it: each folder on the way that is a symbolic link is followed, so ".."
// is the parent of where the link leads. The leaf is kept as named (an entry may be a
// link, or not be there at all); from the first part that does not exist on, the rest is
// taken as text. Relative paths start at the current directory.
std::string Resolve(const std::string& path);
// The directory part of a resolved path ("/" for the root and its children).
std::string ParentOf(const std::string& path);
// The leaf of a path, pointing into it.
const char* LeafOf(const std::string& path);
// A name within a directory, resolved; an absolute name stands alone.
std::string Join(const std::string& dir, const char* name);

}  // namespace platform::detail
