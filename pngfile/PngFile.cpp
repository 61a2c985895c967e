/*
 * Converts between 8-bit RGB or RGBA pixels in memory and PNG data, through libpng's simplified
 * API. Encode and Write both start from Header; Read fills the pixels from a file. Failures return
 * false with libpng's message in the error string.
 */
#include "pngfile/PngFile.h"

#include <png.h>

namespace pngfile {

namespace {

png_image Header(const Pixels& pixels) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(pixels.width);
  png.height = static_cast<png_uint_32>(pixels.height);
  png.format = pixels.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  return png;
}

}  // namespace

bool Encode(const Pixels& pixels, std::vector<uint8_t>* out, std::string* error) {
  png_image png = Header(pixels);
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data.data(), 0, nullptr)) {
    *error = png.message;
    return false;
  }
  // Here size is the measured length and tells the second call how much room it has; that call
  // then sets it to the bytes written.
  out->resize(size);
  if (!png_image_write_to_memory(&png, out->data(), &size, 0, pixels.data.data(), 0, nullptr)) {
    *error = png.message;
    return false;
  }
  out->resize(size);
  return true;
}

bool Write(const std::string& path, const Pixels& pixels, std::string* error) {
  png_image png = Header(pixels);
  // A row stride of 0 means rows without padding, so data must hold width * height * channels
  // bytes; libpng is not told its length.
  if (!png_image_write_to_file(&png, path.c_str(), 0, pixels.data.data(), 0, nullptr)) {
    *error = "cannot write " + path + ": " + png.message;
    return false;
  }
  return true;
}

bool Read(const std::string& path, int channels, Pixels* pixels, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    *error = "cannot read " + path + ": " + png.message;
    return false;
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it: 10 by 2 pixels take 60 bytes as RGB, 80 as RGBA.
  png.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  pixels->width = static_cast<int>(png.width);
  pixels->height = static_cast<int>(png.height);
  pixels->channels = channels;
  pixels->data.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, pixels->data.data(), 0, nullptr)) {
    *error = "cannot read " + path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace pngfile
