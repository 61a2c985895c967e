// PNG pictures through libpng: 8-bit RGB or RGBA pixels, rows from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngfile {

struct Pixels {
  int width = 0;
  int height = 0;
  int channels = 3;           // 3: RGB, 4: RGBA
  std::vector<uint8_t> data;  // width * height * channels bytes, rows from the top
};

// The PNG file's bytes for the pixels; false with libpng's reason in *error.
bool Encode(const Pixels& pixels, std::vector<uint8_t>* png, std::string* error);
// Writes the file as it is, without a temporary file.
bool Write(const std::string& path, const Pixels& pixels, std::string* error);
// Reads a PNG file as `channels` channels (3 or 4).
bool Read(const std::string& path, int channels, Pixels* pixels, std::string* error);

}  // namespace pngfile
