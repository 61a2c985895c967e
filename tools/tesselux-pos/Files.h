// The tool's files are read and saved as the game reads and saves its own, through the
// storage kit: only regular files are opened, and a save replaces a file whole
// (platform::SaveWhole).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace postool {

// The first 325 bytes of a regular file (fewer if it is shorter) and its whole size; false
// with one line in *error otherwise.
bool ReadFileStart(const std::string& path, std::vector<uint8_t>* bytes, size_t* size,
                   std::string* error);

// Replaces (or makes) `path` with `bytes`; false with one line in *error on failure,
// which leaves the old file whole.
bool SaveFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error);

// Writes `bytes` into `path` itself, emptied first (made if it is not there): for a caller
// that holds the file open and reads it back through its own descriptor, as tumbler does
// with a thumbnail, where a file renamed over the name would go unread.
bool WriteInPlace(const std::string& path, std::span<const uint8_t> bytes, std::string* error);

}  // namespace postool
