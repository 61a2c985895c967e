// The tool's files are saved as the game saves its own (platform::SaveWhole).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace postool {

// Replaces (or makes) `path` with `bytes`; false with one line in *error on failure,
// which leaves the old file whole.
bool SaveFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error);

}  // namespace postool
