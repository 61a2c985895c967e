// Pictures for tests: an RGB image with rows from the top, PNG files, and comparisons
// that tell real differences from the few edge pixels where rasterisation may differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
struct GLImage;
}

namespace testsupport {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Largest channel difference between two colours.
int Distance(Rgb a, Rgb b);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows from the top

  Image() = default;
  Image(int w, int h, Rgb fill = {});
  bool Empty() const { return width == 0 || height == 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rgb At(int x, int y) const;  // y from the top
  void Set(int x, int y, Rgb c);
  bool operator==(const Image&) const = default;
};

// A read-back GL frame (RGBA, bottom-up) as an image seen from the top; alpha is dropped.
Image FromGL(const platform::GLImage& frame);

// PNG files. WritePng makes the missing directories; both return false (ReadPng an
// empty image) and leave a message on stderr when the file cannot be written or read.
bool WritePng(const std::string& path, const Image& image);
Image ReadPng(const std::string& path);

// Where tests leave the images they look at: <build tree>/test-images/<name>.png.
std::string ImagePath(const std::string& name);
// Writes the image there and returns the path (for failure messages).
std::string SaveImage(const std::string& name, const Image& image);

struct Comparison {
  int differing = 0;  // pixels that differ by more than the tolerance
  int inner = 0;      // of those, pixels away from every edge (see below)
  int largest = 0;    // largest channel difference seen
};
// Compares two images of the same size. A differing pixel is an edge pixel when, in each
// of the two images, some pixel of its 3 x 3 neighbourhood has another colour than it:
// an edge moved by a rounding error changes only such pixels. A differing pixel whose
// neighbourhood is all one colour in either image ("inner") is a real difference.
Comparison Compare(const Image& a, const Image& b, int tolerance = 0);

// A picture of the differences: matching pixels dimmed, differing ones magenta.
Image DifferenceImage(const Image& a, const Image& b, int tolerance = 0);

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};
// The smallest box holding every pixel farther than the tolerance from the background.
Box Bounds(const Image& image, Rgb background, int tolerance = 0);

// Pixels within the tolerance of a colour.
int Count(const Image& image, Rgb colour, int tolerance = 0);

}  // namespace testsupport
