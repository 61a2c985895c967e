// Path helpers shared by the storage classes. Not for the game.
#pragma once

#include <string>

#include "platform/SupportDefs.h"

namespace platform::detail {

// The status for the current errno.
status_t Errno();
// An absolute path with ".", "..", repeated and trailing slashes taken out, by the text
// alone (symbolic links are not followed). Relative paths start at the current directory.
std::string Normalize(const std::string& path);
// The directory part of a normalized path ("/" for the root and its children).
std::string ParentOf(const std::string& path);
// The leaf of a path, pointing into it.
const char* LeafOf(const std::string& path);
// A name within a directory; an absolute name stands alone.
std::string Join(const std::string& dir, const char* name);

}  // namespace platform::detail
