/*
 * Keeps pictures as packed RGB bytes and finds where two of them differ. GL frames and PNG files
 * are both brought into that one layout, so the comparisons read pixels through At without regard
 * to where a picture came from. Distance is the measure of colour in Compare, DifferenceImage,
 * Bounds and Count, so a tolerance means the same in all four: a distance equal to it still
 * matches.
 */
#include "tests/support/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/gl/GLContext.h"
#include "pngfile/PngFile.h"

namespace testsupport {

// The channels become int before the subtraction, so 0 - 230 is -230 and does not wrap. Grey {230,
// 230, 230} against red {255, 0, 0} gives max(25, 230, 230) = 230.
int Distance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Image::Image(int w, int h, Rgb fill) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {
  for (size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = fill.r;
    rgb[i + 1] = fill.g;
    rgb[i + 2] = fill.b;
  }
}

// The caller keeps x and y inside the image, here and in Set. With a width of 12, pixel (2, 1)
// starts at byte (1 * 12 + 2) * 3 = 42.
Rgb Image::At(int x, int y) const {
  const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  return {p[0], p[1], p[2]};
}

void Image::Set(int x, int y, Rgb c) {
  uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
}

Image FromGL(const platform::GLImage& frame) {
  Image image(frame.width, frame.height);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t* p = frame.PixelFromTop(x, y);
      image.Set(x, y, {p[0], p[1], p[2]});
    }
  return image;
}

bool WritePng(const std::string& path, const Image& image) {
  std::error_code error;
  // A bare file name has an empty parent and needs no directory. The error_code overload keeps a
  // failure from throwing; the result comes from the write alone.
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  const pngfile::Pixels pixels{image.width, image.height, 3, image.rgb};
  std::string why;
  if (!pngfile::Write(path, pixels, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return false;
  }
  return true;
}

Image ReadPng(const std::string& path) {
  pngfile::Pixels pixels;
  std::string why;
  if (!pngfile::Read(path, 3, &pixels, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return {};
  }
  Image image(pixels.width, pixels.height);
  // Read was asked for 3 channels, so its bytes already have the layout that At expects.
  image.rgb = std::move(pixels.data);
  return image;
}

std::string ImagePath(const std::string& name) {
  return std::string(TL_TEST_IMAGE_DIR) + "/" + name + ".png";
}

std::string SaveImage(const std::string& name, const Image& image) {
  const std::string path = ImagePath(name);
  WritePng(path, image);
  return path;
}

namespace {

// Whether the 3 x 3 neighbourhood of (x, y) is all one colour.
bool Uniform(const Image& image, int x, int y) {
  // Neighbours outside the image are skipped, so a corner pixel is judged with three. Colours must
  // match exactly here; Compare's tolerance plays no part.
  const Rgb centre = image.At(x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (image.Contains(x + dx, y + dy) && image.At(x + dx, y + dy) != centre) return false;
  return true;
}

}  // namespace

Comparison Compare(const Image& a, const Image& b, int tolerance) {
  Comparison result;
  if (a.width != b.width || a.height != b.height) {
    // Without a common size no pixels can be paired, so the larger area counts as inner
    // differences: 12 x 10 against 3 x 3 gives 120.
    result.differing = result.inner = std::max(a.width * a.height, b.width * b.height);
    result.largest = 255;
    return result;
  }
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const int d = Distance(a.At(x, y), b.At(x, y));
      if (d <= tolerance) continue;
      ++result.differing;
      result.largest = std::max(result.largest, d);
      // One flat picture is enough. A lone changed pixel is not flat in its own picture but is in
      // the other, so the order of the arguments does not matter.
      if (Uniform(a, x, y) || Uniform(b, x, y)) ++result.inner;
    }
  return result;
}

Image DifferenceImage(const Image& a, const Image& b, int tolerance) {
  Image out(a.width, a.height);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Rgb c = a.At(x, y);
      // Pixels of a that lie outside b count as different. The result has the size of a, so what b
      // holds beyond that does not show.
      const bool same = b.Contains(x, y) && Distance(c, b.At(x, y)) <= tolerance;
      out.Set(x, y,
              same ? Rgb{uint8_t(c.r / 3), uint8_t(c.g / 3), uint8_t(c.b / 3)} : Rgb{255, 0, 255});
    }
  return out;
}

Box Bounds(const Image& image, Rgb background, int tolerance) {
  // The box starts inside out, so the first pixel found sets all four sides. If right is still -1
  // at the end, none was found and the default, empty box is returned.
  Box box{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (Distance(image.At(x, y), background) > tolerance) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  if (box.right < 0) return {};
  return box;
}

int Count(const Image& image, Rgb colour, int tolerance) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (Distance(image.At(x, y), colour) <= tolerance) ++n;
  return n;
}

}  // namespace testsupport
